/*
 * Turns the design data into achievement objects, one per name, kept in a process-wide table. The
 * first Find or Register reads the document; each member is read into a plain Definition, and
 * Build makes the concrete object from it. A bad entry is logged and skipped without stopping the
 * others.
 */
#include "framework/user/AchievementAssets.h"

#include "engine/core/Log.h"
#include "framework/core/SettingsAsset.h"
#include "framework/core/SettingsReader.h"
#include "framework/user/Achievement.h"
#include "framework/user/PayCoinAchievement.h"

namespace Orvane {
namespace {
bool gLoaded = false;

// One definition of the design data; absent members keep the class defaults.
struct Definition {
  // With these defaults an entry that holds just a value of 10 becomes the goal "Play 10 times".
  std::string kind = "Achievement";
  std::string type = "TotalGames";
  std::string compare = "GreaterThanOrEqualTo";
  std::string paramName;
  std::string howToUnlockText;
  std::string itemName;
  int value = 0;
  int earnGold = 0;
  bool isUnlocked = false;

  void ReadSettings(SettingsReader& r) {
    r.Field("kind", kind);
    r.Field("type", type);
    r.Field("compare", compare);
    r.Field("paramName", paramName);
    r.Field("howToUnlockText", howToUnlockText);
    r.Field("itemName", itemName);
    r.Field("value", value);
    r.Field("earnGold", earnGold);
    r.Field("isUnlocked", isUnlocked);
  }
};

std::shared_ptr<AchievementBase> Build(const std::string& name, const Definition& d) {
  std::shared_ptr<AchievementBase> built;
  // A shop entry takes no type, comparison or coin reward, so those texts are not even parsed for
  // it.
  if (d.kind == "PayCoinAchievement") {
    auto item = std::make_shared<PayCoinAchievement>();
    item->SetItemName(d.itemName);
    built = item;
  } else {
    AchievementType type{};
    Calculator::CompareOperation compare{};
    if (d.kind != "Achievement" || !TryParseAchievementType(d.type, type) || !Calculator::TryParse(d.compare, compare)) {
      engine::Log::Error("Achievement " + name + " has an unknown kind, type or comparison; it is left out.");
      return nullptr;
    }
    built = std::make_shared<Achievement>(type, d.paramName, compare, d.value, d.earnGold);
  }
  // Set through the base class for both kinds, and before anything asks for the key, which is
  // cached from these values.
  built->SetParamName(d.paramName);
  built->SetValue(d.value);
  built->SetHowToUnlockText(d.howToUnlockText);
  if (d.isUnlocked) built->Unlock();
  return built;
}
}  // namespace

std::map<std::string, std::shared_ptr<AchievementBase>>& AchievementAssets::Table() {
  static std::map<std::string, std::shared_ptr<AchievementBase>> table;
  return table;
}

void AchievementAssets::LoadOnce() {
  if (gLoaded) return;
  // Raised before reading, so a document that cannot be read is tried once and not again at each
  // lookup.
  gLoaded = true;
  const auto document = SettingsAsset::Read(ResourcesPath);
  if (!document) return;
  for (const auto& [name, member] : document->items()) {
    if (!member.is_object()) {
      engine::Log::Error("Achievement " + name + " is not an object; it is left out.");
      continue;
    }
    Definition d;
    SettingsReader reader(member, std::string(ResourcesPath) + ".json:" + name);
    d.ReadSettings(reader);
    if (auto built = Build(name, d)) Table().emplace(name, std::move(built));
  }
}

std::shared_ptr<AchievementBase> AchievementAssets::Find(const std::string& name) {
  LoadOnce();
  const auto it = Table().find(name);
  if (it != Table().end()) return it->second;
  engine::Log::Error("No achievement named " + name + " in " + ResourcesPath + ".json.");
  return nullptr;
}

std::string AchievementAssets::NameOf(const AchievementBase* achievement) {
  // Compares addresses, so an equal goal held in another object gives the empty text. It does not
  // trigger loading.
  for (const auto& [name, object] : Table()) {
    if (object.get() == achievement) return name;
  }
  return "";
}

void AchievementAssets::Register(const std::string& name, std::shared_ptr<AchievementBase> achievement) {
  LoadOnce();
  // Replaces an entry of the same name; holders of the earlier object keep that one.
  Table()[name] = std::move(achievement);
}

void AchievementAssets::ResetForTests() {
  // Objects still held elsewhere live on, but later lookups return new ones.
  Table().clear();
  gLoaded = false;
}

}  // namespace Orvane
