/*
 * Links a catalogue entry to its asset and its achievement. ReadSettings keeps only the asset's
 * name; ResolveObject must then supply the asset before SetFullName, which otherwise builds the
 * name from "NULL".
 */
#include "framework/user/Skin.h"

#include "framework/core/SettingsReader.h"
#include "framework/user/AchievementAssets.h"

namespace Orvane {

void Skin::ReadSettings(SettingsReader& reader) {
  reader.Field("Obj", objName);
  std::string achievementName;
  reader.Field("Achievement", achievementName);
  if (!achievementName.empty()) Achievement = AchievementAssets::Find(achievementName);
}

void Skin::ResolveObject(const ObjectSource& source) {
  // Without a configured name, the asset already set supplies it.
  if (objName.empty()) {
    if (Obj) objName = Obj->Name();
    else return;
  }
  std::shared_ptr<const SkinObject> found = source ? source(objName) : nullptr;
  Obj = found ? std::move(found) : std::make_shared<SkinObject>(objName);
  Thumbnail = Obj->thumbnail;
}

void Skin::SetFullName(const std::string& part) {
  Part = part;
  Name = Obj ? Obj->Name() : "NULL";
  FullName = Part + "/" + Name;
}

// Without a slash find gives npos, so the whole name is returned.
std::string Skin::GetPart(const std::string& name) { return name.substr(0, name.find('/')); }

std::string Skin::GetAchievementText() const { return Achievement ? Achievement->GetDescription() : ""; }

}  // namespace Orvane
