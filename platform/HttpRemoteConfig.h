#pragma once

#include <memory>
#include <string>

#include "platform/RemoteConfigService.h"

namespace platform {

/// The desktop remote configuration: a JSON object of key → value fetched
/// from an address (http://, https:// or file://) on a worker thread with
/// libcurl. The fetched document and the activated values are kept in
/// <data>/remoteconfig/, so the next start answers with what was active last.
class HttpRemoteConfig : public RemoteConfigService {
 public:
  /// The largest document taken; a bigger answer fails the fetch.
  static constexpr std::size_t MaxDocumentBytes = 1 << 20;
  /// The network wait when the caller sets no time-out.
  static constexpr double LongestWaitSeconds = 120.0;

  HttpRemoteConfig();
  ~HttpRemoteConfig() override;

  /// The address from the configuration asset.
  void SetAddress(const std::string& url);
  /// The address fetched from: the command line's when given, else the asset's.
  std::string Address() const;
  /// The address given on the command line (--remote-config); empty clears it.
  static void SetAddressOverride(const std::string& url);
  /// Lockstep (scripted and replayed runs): a fetch is made on the calling
  /// thread and its answer given before FetchAsync returns, so the answer
  /// reaches the game in the same frame however long the fetch took. Real
  /// play fetches on a worker. The browser always does: its fetch needs the
  /// page's thread free.
  static void SetLockstep(bool lockstep);
  /// Forgets what was loaded, so the next call reads the data folder again. For tests.
  void ReloadFromDisk();

  void SetDeveloperMode(bool enabled) override;
  bool DeveloperMode() const override;
  void SetDefaults(const std::map<std::string, std::string>& defaults) override;
  void FetchAsync(TimeSpan cacheExpiration, double timeoutSeconds, FetchCallback done) override;
  bool ActivateFetched() override;
  std::vector<std::string> Keys() const override;
  std::optional<std::string> GetValue(const std::string& key) const override;
  void GetInstanceToken(std::function<void(std::optional<std::string>)> done) override;

  /// The folder of the stored documents, inside the data folder.
  static constexpr const char* FolderName = "remoteconfig";
  /// Its path.
  static std::string Folder();
  /// Turns a fetched JSON object into text values; nothing when it is not an object.
  static std::optional<std::map<std::string, std::string>> ParseDocument(const std::string& body);

  struct State;

 private:
  std::shared_ptr<State> state_;
};

}  // namespace platform
