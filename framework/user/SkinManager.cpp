/*
 * Keeps the selected and worn flags of the catalogue's skins in step with a stored record of full
 * names. Init brings the achievements up to date, sets the defaults and then applies the record;
 * later choices go through SelectSkin, which changes the flags, tells listeners and saves. The
 * flags on the skins are the working state, and the record is rebuilt from them at each save. Full
 * names join the two, so renaming a part or an asset cuts a skin off from its stored state.
 */
#include "framework/user/SkinManager.h"

#include "framework/analytics/AnalyticsManager.h"
#include "framework/analytics/DefaultEventKeys.h"
#include "framework/storage/EncryptedPrefs.h"
#include "framework/user/AchievementManager.h"

namespace Orvane {
namespace {
using Prefs = IOUtility::EncryptedPrefs;
}  // namespace

Skin::ObjectSource& SkinManager::Source() {
  // Built on first use, so a source can be set before the manager is loaded.
  static Skin::ObjectSource source;
  return source;
}

void SkinManager::SetObjectSource(Skin::ObjectSource source) {
  Source() = std::move(source);
  // Until then keeping the source is enough, since InitCatalogue resolves the skins with it.
  if (!IsLoaded()) return;
  for (const auto& group : Instance().skinGroups) {
    for (const auto& skin : group->Skins) skin->ResolveObject(Source());
  }
}

void SkinManager::ReadSettings(SettingsReader& reader) {
  std::vector<SkinGroup> read;
  reader.ObjectList("skinGroups", read);
  skinGroups.clear();
  for (SkinGroup& group : read) skinGroups.push_back(std::make_shared<SkinGroup>(std::move(group)));
}

void SkinManager::Init() {
  if (IsInitialized()) return;
  // Set before the work, so that a call to Init from within it returns at once.
  SetIsInitialized(true);
  auto& achievements = AchievementManager::Instance();
  achievements.Init();
  // The egg skins' achievements live outside the set; bring them up to date
  // from the record too, or every hatched skin would read as locked here.
  std::vector<std::shared_ptr<AchievementBase>> tied;
  for (const auto& group : skinGroups) {
    for (const auto& skin : group->Skins) {
      if (skin->Achievement) tied.push_back(skin->Achievement);
    }
  }
  achievements.ManualInit(tied);
  // The order matters: LoadData finds skins by the full names set here and overrides the default
  // flags, which would wipe the stored choice if they were set afterwards. It also asks for
  // availability, so the achievements come first.
  InitCatalogue();
  LoadData();
}

void SkinManager::InitCatalogue() {
  for (const auto& group : skinGroups) {
    for (size_t i = 0; i < group->Skins.size(); ++i) {
      Skin& skin = *group->Skins[i];
      skin.ResolveObject(Source());
      // Needs the asset resolved just above, whose name it takes.
      skin.SetFullName(group->Part);
      skin.IsSelected = i == 0;
      // The default counts as worn from the start, so it never shows as new.
      skin.IsUsed = i == 0;
    }
  }
}

void SkinManager::SetSkinGroups(std::vector<std::shared_ptr<SkinGroup>> groups) {
  skinGroups = std::move(groups);
  // Only the defaults are set; the stored choice takes effect again through LoadData.
  InitCatalogue();
}

std::shared_ptr<SkinGroup> SkinManager::GetSkinGroup(const std::string& part) const {
  for (const auto& group : skinGroups) {
    if (group->Part == part) return group;
  }
  return nullptr;
}

std::shared_ptr<Skin> SkinManager::CurrentSelectingSkin() const {
  for (const auto& group : skinGroups) {
    for (const auto& skin : group->Skins) {
      if (skin->IsSelected) return skin;
    }
  }
  return nullptr;
}

std::shared_ptr<Skin> SkinManager::GetSelectedSkin(const std::string& part) const {
  const auto group = GetSkinGroup(part);
  if (!group) return nullptr;
  for (const auto& skin : group->Skins) {
    if (skin->IsSelected) return skin;
  }
  return group->Skins.empty() ? nullptr : group->Skins.front();
}

bool SkinManager::ContainsNew() const {
  for (const auto& group : skinGroups) {
    if (group->ContainsNew()) return true;
  }
  return false;
}

bool SkinManager::SelectSkin(const std::shared_ptr<Skin>& skin) {
  if (!skin || !skin->IsAvailable()) return false;
  // Read before the flags change; it decides whether this is a real change to report.
  const bool wasSelected = skin->IsSelected;
  if (const auto group = GetSkinGroup(skin->Part)) {
    for (const auto& other : group->Skins) other->IsSelected = other == skin;
  }
  skin->IsSelected = true;
  skin->IsUsed = true;
  if (!wasSelected) {
    Analytics::AnalyticsManager::Instance().SendEvent(Analytics::DefaultEventKeys::ChangeSkinKey(), skin->FullName);
    // Listeners see the new flags but run before the choice is saved. Selecting the skin already
    // worn skips the event and still saves.
    onChangeSkin.Invoke(skin);
  }
  SaveData();
  return true;
}

std::vector<std::shared_ptr<Skin>> SkinManager::GetSkinsWithAchievement(const AchievementBase* achievement) const {
  std::vector<std::shared_ptr<Skin>> found;
  for (const auto& group : skinGroups) {
    for (const auto& skin : group->Skins) {
      // Compares by identity, not by key. The first test keeps a null argument from matching the
      // default skins.
      if (skin->Achievement && skin->Achievement.get() == achievement) found.push_back(skin);
    }
  }
  return found;
}

std::shared_ptr<Skin> SkinManager::FindByFullName(const std::string& fullName) const {
  // The text before the first slash picks the group, so "Hat/Red" is sought in "Hat" only. A
  // part's name must therefore hold no slash itself.
  const auto group = GetSkinGroup(Skin::GetPart(fullName));
  if (!group) return nullptr;
  for (const auto& skin : group->Skins) {
    if (skin->FullName == fullName) return skin;
  }
  return nullptr;
}

void SkinManager::LoadData() {
  auto stored = Prefs::LoadEncryptedObject<SkinData>(SkinDataKey);
  if (!stored) {
    // With nothing stored the record is emptied and the flags stay as they are, after Init the
    // defaults.
    data = SkinData{};
    return;
  }
  data = std::move(*stored);
  for (const auto& name : data.Selected) {
    // A name whose group left the catalogue since it was stored is passed over.
    const auto group = GetSkinGroup(Skin::GetPart(name));
    if (!group) continue;
    // Exactly the named skin stays selected. If the group no longer has it, none is, and
    // GetSelectedSkin falls back to the first.
    for (const auto& skin : group->Skins) skin->IsSelected = skin->FullName == name;
    // A stored choice that is no longer available (its record was lost)
    // gives way to the group's default.
    for (const auto& skin : group->Skins) {
      if (skin->IsSelected && !skin->IsAvailable() && !group->Skins.empty()) {
        skin->IsSelected = false;
        group->Skins.front()->IsSelected = true;
      }
    }
  }
  for (const auto& name : data.Used) {
    if (const auto skin = FindByFullName(name)) skin->IsUsed = true;
  }
}

void SkinManager::SaveData() {
  // Rebuilt from the flags, so stored names that match no skin in the catalogue drop out at this
  // save.
  data.Selected.clear();
  data.Used.clear();
  for (const auto& group : skinGroups) {
    for (const auto& skin : group->Skins) {
      if (skin->IsSelected) data.Selected.push_back(skin->FullName);
      if (skin->IsUsed) data.Used.push_back(skin->FullName);
    }
  }
  Prefs::SaveEncryptedObject(SkinDataKey, data);
}

// As the flags remain, a later SaveData writes the current choice back.
void SkinManager::ResetData() {
  Prefs::DeleteEncryptedKey(SkinDataKey);
  data = SkinData{};
}

}  // namespace Orvane
