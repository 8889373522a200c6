#pragma once

#include <set>
#include <string>

namespace Orvane {

/// Reports gains and spending of items and currency to analytics, except
/// for the item types listed as omitted.
class InGameItemLogger {
 public:
  /// The id of the unnamed currency.
  static constexpr const char* DefaultCoinType = "default";

  /// The shared logger.
  static InGameItemLogger& Instance();
  /// Item types whose gains are not reported.
  std::set<std::string>& LogOmmitTypeForGet() { return logOmmitTypeForGet; }
  /// Item types whose spending is not reported.
  std::set<std::string>& LogOmmitTypeForConsume() { return logOmmitTypeForConsume; }

  /// Reports a gain (count > 0) or a spending (count < 0); 0 reports nothing.
  void GetItem(const std::string& itemType, const std::string& itemId, int count = 1);
  /// Reports a spending of count items.
  void ConsumeItem(const std::string& itemType, const std::string& itemId, int count = 1);
  /// Reports a skin gained.
  void GetSkin(const std::string& skinId);
  /// Reports coins of the default currency gained.
  void GetVirtualCoin(int coin);
  /// Reports coins of a named currency gained (negative: spent).
  void GetVirtualCoin(const std::string& coinType, int coin);
  /// Reports coins of the default currency spent.
  void ConsumeVirtualCoin(int coin);
  /// Reports coins of a named currency spent.
  void ConsumeVirtualCoin(const std::string& coinType, int coin);

 private:
  std::set<std::string> logOmmitTypeForGet;
  std::set<std::string> logOmmitTypeForConsume;
};

}  // namespace Orvane
