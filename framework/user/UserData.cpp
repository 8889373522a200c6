/*
 * Keeps the player's lasting record in memory and converts it to and from JSON. Each named value
 * is spread over two lists joined only by index, so the code that reads or extends them stays
 * within the length both share. Dates are held as text and parsed again on every read. Reserve
 * stocks empty names with room in them, which AddValue later uses up when it appends. Loading goes
 * through from_json, which refuses lists of different lengths.
 */
#include "framework/user/UserData.h"

#include <climits>
#include "engine/core/Log.h"
#include "framework/storage/RecordJson.h"

namespace Orvane {
namespace {
void WriteLists(JsonTextWriter& out, const UserData& d) {
  out.Key("ExtensionValueKeys");
  out.BeginArray();
  for (const auto& key : d.ExtensionValueKeys) out.String(key);
  out.EndArray();
  out.Key("ExtensionValues");
  out.BeginArray();
  for (const auto& value : d.ExtensionValues) WriteJson(out, value);
  out.EndArray();
  out.Key("VirtualCoins");
  out.BeginArray();
  // An empty slot holds no coin to keep (dereferencing it was the old writer's crash).
  for (const auto& coin : d.VirtualCoins) {
    if (coin) WriteJson(out, *coin);
  }
  out.EndArray();
}
}  // namespace

// The last date copies the first, which works because firstLongDateString is declared earlier in
// the class and so is built earlier.
UserData::UserData()
    : firstLongDateString(platform::LocalDateTime::MinValue().ToIsoString()),
      lastLongDateString(firstLongDateString) {}

platform::LocalDateTime UserData::ReadDate(const std::string& text, const char* member) {
  // The stored text is left as it is when it does not parse, so every later read warns again until
  // a setter replaces it.
  if (auto date = platform::LocalDateTime::Parse(text)) return *date;
  engine::Log::Warning(std::string("UserData: ") + member + " is not a date; the minimum date is used.");
  return platform::LocalDateTime::MinValue();
}

platform::LocalDateTime UserData::FirstLoginDate() const { return ReadDate(firstLongDateString, "firstLongDateString"); }
void UserData::SetFirstLoginDate(const platform::LocalDateTime& date) { firstLongDateString = date.ToIsoString(); }
platform::LocalDateTime UserData::LastLoginDate() const { return ReadDate(lastLongDateString, "lastLongDateString"); }
void UserData::SetLastLoginDate(const platform::LocalDateTime& date) { lastLongDateString = date.ToIsoString(); }

int UserData::IndexOf(const std::string& key) const {
  // The shorter length bounds the search, so a returned index is valid in both lists: with 3 names
  // and 2 values the third name counts as not registered. Among duplicate names the first wins.
  const size_t n = std::min(ExtensionValueKeys.size(), ExtensionValues.size());
  for (size_t i = 0; i < n; ++i) {
    if (ExtensionValueKeys[i] == key) return static_cast<int>(i);
  }
  return -1;
}

int UserData::GetBest(const std::string& key, int defaultValue) const {
  const int i = IndexOf(key);
  return i < 0 ? defaultValue : ExtensionValues[static_cast<size_t>(i)].Best;
}

int UserData::GetTotal(const std::string& key, int defaultValue) const {
  const int i = IndexOf(key);
  return i < 0 ? defaultValue : ExtensionValues[static_cast<size_t>(i)].Total;
}

void UserData::AddValue(const std::string& key, const ExtensionValue& value) {
  const int i = IndexOf(key);
  if (i >= 0) {
    ExtensionValues[static_cast<size_t>(i)] = value;
    return;
  }
  // Names and values are kept in step; a record that lost step is trimmed first.
  ExtensionValueKeys.resize(std::min(ExtensionValueKeys.size(), ExtensionValues.size()));
  ExtensionValues.resize(ExtensionValueKeys.size());
  // A spare is taken only if the whole name fits its capacity, so assign can reuse that buffer;
  // otherwise the name is copied and the spare stays for a shorter one. The spare must be moved
  // out before pop_back destroys it.
  if (!spareKeys_.empty() && spareKeys_.back().capacity() >= key.size()) {
    std::string& name = ExtensionValueKeys.emplace_back(std::move(spareKeys_.back()));
    spareKeys_.pop_back();
    name.assign(key);
  } else {
    ExtensionValueKeys.push_back(key);
  }
  ExtensionValues.push_back(value);
}

void UserData::Reserve(size_t n) {
  // Counter names are short words; longer ones still work, from the heap.
  constexpr size_t kNameRoom = 40;
  ExtensionValueKeys.reserve(n);
  ExtensionValues.reserve(n);
  // n is the total wanted, not an addition: with 4 names present, n = 10 calls for 6 spares. The
  // comparison comes first because the unsigned subtraction would wrap when n is smaller than the
  // list.
  const size_t wanted = n > ExtensionValueKeys.size() ? n - ExtensionValueKeys.size() : 0;
  spareKeys_.reserve(wanted);
  while (spareKeys_.size() < wanted) spareKeys_.emplace_back().reserve(kNameRoom);
}

// The pointer leads into ExtensionValues, so it must not be kept across an AddValue that appends,
// which may move the list.
ExtensionValue* UserData::Find(const std::string& key) {
  const int i = IndexOf(key);
  return i < 0 ? nullptr : &ExtensionValues[static_cast<size_t>(i)];
}

std::map<std::string, ExtensionValue> UserData::KeyToValue() const {
  std::map<std::string, ExtensionValue> map;
  const size_t n = std::min(ExtensionValueKeys.size(), ExtensionValues.size());
  // emplace ignores a name already in the map, so a duplicate keeps its first value, the same one
  // IndexOf finds.
  for (size_t i = 0; i < n; ++i) map.emplace(ExtensionValueKeys[i], ExtensionValues[i]);
  return map;
}

void WriteJson(JsonTextWriter& out, const UserData& d) {
  out.BeginObject();
  out.Member("TotalGames", d.TotalGames);
  out.Member("TotalLoginDays", d.TotalLoginDays);
  out.Member("ContinuousLoginDays", d.ContinuousLoginDays);
  out.Member("firstLongDateString", d.firstLongDateString);
  out.Member("lastLongDateString", d.lastLongDateString);
  out.Member("BestScore", d.BestScore);
  out.Member("TotalScore", d.TotalScore);
  out.Member("TotalContinues", d.TotalContinues);
  WriteLists(out, d);
  out.EndObject();
}

void from_json(const nlohmann::ordered_json& json, UserData& d) {
  // Counters only ever grow from 0; a negative one is damage.
  RecordJson::Member(json, "TotalGames", d.TotalGames, 0, INT_MAX);
  RecordJson::Member(json, "TotalLoginDays", d.TotalLoginDays, 0, INT_MAX);
  RecordJson::Member(json, "ContinuousLoginDays", d.ContinuousLoginDays, 0, INT_MAX);
  RecordJson::Member(json, "firstLongDateString", d.firstLongDateString);
  RecordJson::Member(json, "lastLongDateString", d.lastLongDateString);
  RecordJson::Member(json, "BestScore", d.BestScore);
  RecordJson::Member(json, "TotalScore", d.TotalScore);
  RecordJson::Member(json, "TotalContinues", d.TotalContinues, 0, INT_MAX);
  // An absent list keeps what d held. Read into a fresh record, 2 names without any values compare
  // as 2 to 0 and throw. The members read before that stay changed in d, so a caller that catches
  // the error should not go on using d.
  RecordJson::Member(json, "ExtensionValueKeys", d.ExtensionValueKeys);
  RecordJson::Member(json, "ExtensionValues", d.ExtensionValues);
  // The keys and values are two lists read in step; lists of different
  // lengths cannot say which value is whose.
  if (d.ExtensionValueKeys.size() != d.ExtensionValues.size()) throw StorageFormatError("has more extension keys than values");
  if (auto it = json.find("VirtualCoins"); it != json.end()) {
    // Coins are gathered aside, so an item that fails to read, or a member that is not an array
    // (get_ref throws), leaves the old coins in place.
    std::vector<std::shared_ptr<VirtualCoin>> coins;
    for (const auto& item : it->get_ref<const nlohmann::ordered_json::array_t&>()) {
      coins.push_back(std::make_shared<VirtualCoin>(item.get<VirtualCoin>()));
    }
    // The loaded coins are new objects; a pointer obtained earlier still refers to the old coin,
    // whose changes no longer reach this record.
    d.VirtualCoins = std::move(coins);
  }
}

}  // namespace Orvane
