#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/storage/JsonTextWriter.h"
#include "framework/user/ExtensionValue.h"
#include "framework/user/VirtualCoin.h"
#include "platform/LocalDateTime.h"

namespace Orvane {

/// The lasting record of the player, stored whole as the enciphered
/// preference entry "UserData". Dates are kept as invariant ISO 8601 local
/// date-time texts.
class UserData {
 public:
  /// A fresh record: counters 0, both dates the minimum date, no lists.
  UserData();

  int TotalGames = 0;
  int TotalLoginDays = 0;
  int ContinuousLoginDays = 0;
  std::string firstLongDateString;
  std::string lastLongDateString;
  int BestScore = 0;
  int TotalScore = 0;
  int TotalContinues = 0;
  std::vector<std::string> ExtensionValueKeys;
  std::vector<ExtensionValue> ExtensionValues;
  std::vector<std::shared_ptr<VirtualCoin>> VirtualCoins;

  /// The first start; the minimum date (with a warning) when the text does not read.
  platform::LocalDateTime FirstLoginDate() const;
  /// Stores the first start's text.
  void SetFirstLoginDate(const platform::LocalDateTime& date);
  /// The last login; the minimum date (with a warning) when the text does not read.
  platform::LocalDateTime LastLoginDate() const;
  /// Stores the last login's text.
  void SetLastLoginDate(const platform::LocalDateTime& date);

  /// Best of a named value, or the default when the name is not registered.
  int GetBest(const std::string& key, int defaultValue = 0) const;
  /// Total of a named value, or the default when the name is not registered.
  int GetTotal(const std::string& key, int defaultValue = 0) const;
  /// True when the name is registered.
  bool HasKey(const std::string& key) const { return IndexOf(key) >= 0; }
  /// Puts a value under a name, replacing the old one in place or appending.
  void AddValue(const std::string& key, const ExtensionValue& value);
  /// The value of a name, or null.
  ExtensionValue* Find(const std::string& key);
  /// Every named value.
  std::map<std::string, ExtensionValue> KeyToValue() const;
  /// Room for n named values, names included, so that adding them later
  /// (a first meal of a kind, mid-match) takes nothing from the heap.
  void Reserve(size_t n);

  /// Serialisation, members in declaration order.
  friend void WriteJson(JsonTextWriter& out, const UserData& data);
  /// Deserialisation; absent members keep their values.
  friend void from_json(const nlohmann::ordered_json& json, UserData& data);

 private:
  int IndexOf(const std::string& key) const;
  // Empty names with room in them, taken by AddValue; never stored.
  std::vector<std::string> spareKeys_;
  static platform::LocalDateTime ReadDate(const std::string& text, const char* member);
};

}  // namespace Orvane
