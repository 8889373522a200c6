/*
 * Answers configuration keys from two layers: values activated from a fetched JSON document, then
 * the defaults the game supplies. FetchAsync stores a new document as fetched, but lookups don't
 * change until ActivateFetched copies it into the active map. Both maps are saved to disk, and
 * LoadLocked reads them back on the first call that needs them. One mutex in the shared state
 * guards all of this, and helpers ending in Locked expect it to be held already.
 */
#include "platform/HttpRemoteConfig.h"

#include <atomic>
#include <iomanip>
#include <mutex>
#include <random>
#include <set>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "platform/AsideName.h"
#include "platform/DataDirectory.h"
#include "platform/FileCaps.h"
#include "platform/FileSystem.h"
#include "platform/HttpClient.h"
#include "platform/OutsideJson.h"

namespace platform {

struct HttpRemoteConfig::State {
  mutable std::mutex mutex;
  bool loaded = false;
  bool developerMode = false;
  std::string address;
  std::map<std::string, std::string> defaults;
  std::map<std::string, std::string> active;
  // Empty means there is no document at all, which differs from a fetched document with no values;
  // only the latter can be activated.
  std::optional<std::map<std::string, std::string>> fetched;
  double fetchedAt = 0;  // seconds since the clock's epoch
  // Saved with the document, so a restart doesn't activate the same fetch twice.
  bool fetchedActivated = false;
};

namespace {
// Guards only gOverride. Address takes this lock and the state's one after the other, never both
// at once, so there is no lock order to keep.
std::mutex gOverrideMutex;
std::string gOverride;
std::atomic<bool> gLockstep{false};

bool InLockstep() {
#ifdef __EMSCRIPTEN__
  return false;
#else
  return gLockstep.load();
#endif
}

constexpr const char* kActivatedFile = "activated.json";
constexpr const char* kFetchedFile = "fetched.json";

double Seconds(DateTime t) { return std::chrono::duration<double>(t.time_since_epoch()).count(); }

std::string PathOf(const char* name) { return FileSystem::Join(HttpRemoteConfig::Folder(), name); }

std::map<std::string, std::string> ValuesOf(const nlohmann::json& j) {
  std::map<std::string, std::string> out;
  if (!j.is_object()) return out;
  for (const auto& [k, v] : j.items()) {
    if (v.is_string()) out[k] = v.get<std::string>();
  }
  return out;
}

// A cached document that cannot be ours (not a file, too large, not JSON, a
// member of the wrong type) is damage like any other stored file: it is kept
// aside with one line, and the run goes on with what the defaults give.
void KeepAside(const std::string& path, const std::string& problem) {
  const std::string aside = AsideName::For(path);
  const bool moved = FileSystem::Current().Rename(path, aside);
  engine::Log::Error("Remote configuration cache " + FileSystem::BaseName(path) + " " + problem + "; " +
                     (moved ? "kept it aside as " + FileSystem::BaseName(aside) : std::string("could not move it aside")) +
                     " and used the defaults.");
}

std::optional<nlohmann::json> ReadJson(const char* name) {
  const std::string path = PathOf(name);
  const FileRead read = FileSystem::Current().Read(path, FileCaps::RemoteConfigCache);
  // No file yet is normal before the first save, so it passes silently; any other failure goes
  // through KeepAside below.
  if (read.outcome == FileRead::Outcome::Missing) return std::nullopt;
  std::optional<nlohmann::json> j;
  if (read.Ok()) j = OutsideJson::ParseObject(read.bytes);
  if (!j) KeepAside(path, read.Ok() ? "is not a JSON object" : read.Problem());
  return j;
}

void WriteJson(const char* name, const nlohmann::json& j) {
  FileSystem::Current().CreateDirectories(HttpRemoteConfig::Folder());
  FileSystem::Current().WriteAtomic(PathOf(name), j.dump(2) + "\n");
}

bool HasValues(const nlohmann::json& j) {
  const auto it = j.find("values");
  return it != j.end() && it->is_object();
}

// Caller holds the lock.
void LoadLocked(HttpRemoteConfig::State& s) {
  if (s.loaded) return;
  // Set before reading, so a missing or damaged file is dealt with once and not on each lookup,
  // until ReloadFromDisk clears it.
  s.loaded = true;
  if (auto activated = ReadJson(kActivatedFile)) {
    if (HasValues(*activated)) s.active = ValuesOf((*activated)["values"]);
    else KeepAside(PathOf(kActivatedFile), "has no values object");
  }
  if (auto fetched = ReadJson(kFetchedFile)) {
    const auto at = fetched->find("fetchedAt");
    const auto activated = fetched->find("activated");
    // The end checks come before the dereferences, so a missing member counts as damage too. The
    // active values loaded above stay in use.
    if (!HasValues(*fetched) || at == fetched->end() || !at->is_number() || activated == fetched->end() ||
        !activated->is_boolean()) {
      KeepAside(PathOf(kFetchedFile), "has a member of the wrong type");
      return;
    }
    s.fetched = ValuesOf((*fetched)["values"]);
    s.fetchedAt = at->get<double>();
    s.fetchedActivated = activated->get<bool>();
  }
}

void SaveFetchedLocked(const HttpRemoteConfig::State& s) {
  if (!s.fetched) return;
  WriteJson(kFetchedFile, {{"fetchedAt", s.fetchedAt}, {"activated", s.fetchedActivated}, {"values", *s.fetched}});
}

// The lock is taken only to store the result, not during the slow request, so lookups go on
// meanwhile. A failed request or an unreadable body leaves the previous fetched document and its
// age untouched.
void RunFetch(std::shared_ptr<HttpRemoteConfig::State> state, HttpClient& http, std::string url,
              double timeoutSeconds, double now, RemoteConfigService::FetchCallback done) {
  HttpResponse response = http.Get(url, timeoutSeconds, HttpRemoteConfig::MaxDocumentBytes);
  std::optional<std::map<std::string, std::string>> values;
  if (response.ok) values = HttpRemoteConfig::ParseDocument(response.body);
  if (values) {
    std::lock_guard lock(state->mutex);
    // Moving out of an optional leaves it holding a moved-from map, so the test of values after
    // this block still sees success.
    state->fetched = std::move(values);
    state->fetchedAt = now;
    state->fetchedActivated = false;
    SaveFetchedLocked(*state);
  }
  // Runs after the lock is released, so the callback can call ActivateFetched or GetValue, which
  // take the same mutex.
  if (done) done(values ? RemoteFetchStatus::Completed : RemoteFetchStatus::Faulted);
}
}  // namespace

HttpRemoteConfig::HttpRemoteConfig() : state_(std::make_shared<State>()) {}

HttpRemoteConfig::~HttpRemoteConfig() = default;

std::string HttpRemoteConfig::Folder() { return FileSystem::Join(DataDirectory::Path(), FolderName); }

void HttpRemoteConfig::SetAddress(const std::string& url) {
  std::lock_guard lock(state_->mutex);
  state_->address = url;
}

std::string HttpRemoteConfig::Address() const {
  {
    std::lock_guard lock(gOverrideMutex);
    if (!gOverride.empty()) return gOverride;
  }
  std::lock_guard lock(state_->mutex);
  return state_->address;
}

void HttpRemoteConfig::SetAddressOverride(const std::string& url) {
  std::lock_guard lock(gOverrideMutex);
  gOverride = url;
}

void HttpRemoteConfig::SetLockstep(bool lockstep) { gLockstep = lockstep; }

// Defaults, address and developer mode are kept, since they come from the caller and not from
// disk.
void HttpRemoteConfig::ReloadFromDisk() {
  std::lock_guard lock(state_->mutex);
  state_->loaded = false;
  state_->active.clear();
  state_->fetched.reset();
  state_->fetchedAt = 0;
  state_->fetchedActivated = false;
}

void HttpRemoteConfig::SetDeveloperMode(bool enabled) {
  std::lock_guard lock(state_->mutex);
  state_->developerMode = enabled;
}

bool HttpRemoteConfig::DeveloperMode() const {
  std::lock_guard lock(state_->mutex);
  return state_->developerMode;
}

void HttpRemoteConfig::SetDefaults(const std::map<std::string, std::string>& defaults) {
  std::lock_guard lock(state_->mutex);
  state_->defaults = defaults;
}

// Text is taken without its quotes and other values are printed as JSON: {"a": "x", "b": 5, "c":
// [1, 2]} gives x, 5 and [1,2]. Null members are left out, so GetValue falls back to their
// defaults once the document is active.
std::optional<std::map<std::string, std::string>> HttpRemoteConfig::ParseDocument(const std::string& body) {
  // Refused when nested too deep: printing a value back to text recurses per level.
  const std::optional<nlohmann::json> j = OutsideJson::ParseObject(body);
  if (!j) return std::nullopt;
  std::map<std::string, std::string> out;
  for (const auto& [k, v] : j->items()) {
    if (v.is_null()) continue;
    out[k] = v.is_string() ? v.get<std::string>() : v.dump();
  }
  return out;
}

void HttpRemoteConfig::FetchAsync(TimeSpan cacheExpiration, double timeoutSeconds, FetchCallback done) {
  const double now = Seconds(Clock::Current().Now());
  // Read before the lock below, because Address locks the same non-recursive mutex.
  const std::string url = Address();
  {
    std::lock_guard lock(state_->mutex);
    LoadLocked(*state_);
    // With an expiration count of 3600 and fetchedAt 1000, a call at 4000 is fresh and one at 4600
    // is not. A call at 900 means the clock went back, and the last test then forces a new fetch.
    const bool fresh = state_->fetched && now - state_->fetchedAt < cacheExpiration.count() && now >= state_->fetchedAt;
    if (fresh || url.empty()) {
      // Young enough values are answered from the cache, and without an
      // address there is nothing to ask; both still answer on another
      // thread, as a real fetch would.
      const auto status = fresh ? RemoteFetchStatus::Completed : RemoteFetchStatus::Faulted;
      if (InLockstep()) {
        if (done) done(status);
        return;
      }
      std::thread([done, status] {
        if (done) done(status);
      }).detach();
      return;
    }
  }
  const double wait = timeoutSeconds > 0 ? timeoutSeconds : LongestWaitSeconds;
  if (InLockstep()) {
    RunFetch(state_, HttpClient::Current(), url, wait, now, std::move(done));
    return;
  }
  // Detached on purpose: a hanging server must never hold up quitting. The
  // thread owns a share of the state, so nothing it touches goes away first.
  std::thread(RunFetch, state_, std::ref(HttpClient::Current()), url, wait, now, std::move(done)).detach();
}

// False means nothing new: no document, or one already activated. The whole active map is
// replaced, so a key the new document lacks falls back to its default.
bool HttpRemoteConfig::ActivateFetched() {
  std::lock_guard lock(state_->mutex);
  LoadLocked(*state_);
  if (!state_->fetched || state_->fetchedActivated) return false;
  state_->active = *state_->fetched;
  state_->fetchedActivated = true;
  // The values are saved before the flag. If the run stops between the two writes, the next start
  // still finds the document not activated and can activate the same values again.
  WriteJson(kActivatedFile, {{"values", state_->active}});
  SaveFetchedLocked(*state_);
  return true;
}

std::vector<std::string> HttpRemoteConfig::Keys() const {
  std::lock_guard lock(state_->mutex);
  LoadLocked(*state_);
  std::set<std::string> keys;
  for (const auto& [k, v] : state_->active) keys.insert(k);
  for (const auto& [k, v] : state_->defaults) keys.insert(k);
  return {keys.begin(), keys.end()};
}

std::optional<std::string> HttpRemoteConfig::GetValue(const std::string& key) const {
  std::lock_guard lock(state_->mutex);
  LoadLocked(*state_);
  if (auto it = state_->active.find(key); it != state_->active.end()) return it->second;
  if (auto it = state_->defaults.find(key); it != state_->defaults.end()) return it->second;
  return std::nullopt;
}

void HttpRemoteConfig::GetInstanceToken(std::function<void(std::optional<std::string>)> done) {
  // The token names this run to the service; it decides nothing in play, so
  // it need not follow the game's seed, and it is never stored.
  static const std::string token = [] {
    std::random_device device;
    std::ostringstream hex;
    // Four draws of eight hex digits give 32 characters where a draw has 32 bits. setw lasts for
    // one insertion, so it is repeated, and the fill keeps leading zeros: 0x1f becomes 0000001f.
    for (int i = 0; i < 4; ++i) hex << std::hex << std::setw(8) << std::setfill('0') << device();
    return hex.str();
  }();
  if (done) done(token);
}

}  // namespace platform
