/*
 * Reads the look catalogue from JSON and builds the materials and thumbnails it describes. Shared
 * runs Read once on first use, and Find and the skin source installed for the SkinManager then
 * search the finished list. An entry with a "pattern" becomes a body look and any other becomes an
 * ornament look. Both kinds go into the full list, while bodies are also kept in a list of their
 * own, which is never left empty.
 */
#include "game/scene/DinosaurLooks.h"

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureGenerator.h"
#include "framework/user/SkinManager.h"
#include "game/scene/SkinThumbnail.h"

using engine::Color;
using nlohmann::json;

namespace {

// A missing member, a non-array or fewer than three elements gives the fallback. Numbers wrap to a
// byte instead of clamping, so 300 becomes 44.
Color ColorOf(const json& look, const char* member, const Color& fallback) {
  const auto it = look.find(member);
  if (it == look.end() || !it->is_array() || it->size() < 3) return fallback;
  auto byte = [&](size_t i) { return static_cast<uint8_t>((*it)[i].get<int>() & 0xFF); };
  return Color::FromBytes(byte(0), byte(1), byte(2));
}

engine::SkinPattern PatternOf(const std::string& name) {
  if (name == "Stripes") return engine::SkinPattern::Stripes;
  if (name == "Scales") return engine::SkinPattern::Scales;
  if (name == "Plain") return engine::SkinPattern::Plain;
  return engine::SkinPattern::Spots;
}

// Compares against OrnamentName, so the names live in one place; an unknown name gives None.
Ornament OrnamentOf(const std::string& name) {
  for (Ornament o : {Ornament::Horns, Ornament::Crest, Ornament::Spikes, Ornament::Frill}) {
    if (name == OrnamentName(o)) return o;
  }
  return Ornament::None;
}

}  // namespace

const DinosaurLooks& DinosaurLooks::Shared() {
  static const DinosaurLooks looks = [] {
    DinosaurLooks l;
    l.Read((std::filesystem::path(engine::Application::assetsPath()) / "skins" / "Looks.json").string());
    return l;
  }();
  return looks;
}

void DinosaurLooks::Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // Parsing with exceptions off turns a missing or malformed file into a discarded value, which is
  // then treated as an empty list.
  const json document = json::parse(in, nullptr, false);
  if (document.is_discarded() || !document.contains("looks") || !document["looks"].is_array()) {
    engine::Log::Error("The look catalogue " + path + " cannot be read; dinosaurs wear plain green.");
  }
  const json looks = document.is_discarded() ? json::array() : document.value("looks", json::array());
  // The default body's texture also dresses the pictures of the ornaments.
  std::shared_ptr<engine::Texture> firstBody;
  // Only body looks advance the seed, so inserting a body changes the seed of the bodies after it,
  // while ornaments do not matter.
  uint32_t seed = 1;
  for (const json& entry : looks) {
    if (!entry.is_object() || !entry.contains("name")) continue;
    auto look = std::make_shared<DinosaurLook>(entry.value("name", ""));
    if (entry.contains("pattern")) {
      auto texture = engine::TextureGenerator::Skin(PatternOf(entry.value("pattern", "")),
                                                    ColorOf(entry, "base", Color::white()),
                                                    ColorOf(entry, "accent", Color::gray()), seed++);
      look->material = engine::Material::Create(Color::white(), texture);
      look->material->name = look->Name();
      look->ringColor = ColorOf(entry, "ring", Color::white());
      if (!firstBody) firstBody = texture;
      look->thumbnail = engine::Sprite::Create(SkinThumbnail::Paint(texture, Ornament::None, Color::white()));
      bodies.push_back(look);
    } else {
      look->ornament = OrnamentOf(entry.value("ornament", ""));
      const Color color = ColorOf(entry, "color", Color::white());
      look->ornamentMaterial = engine::Material::Create(color);
      // Only a body listed earlier in the file can dress this picture; an ornament that comes
      // before every body is painted on plain white.
      std::shared_ptr<const engine::Texture> skin = firstBody ? firstBody : engine::Texture::White();
      look->thumbnail = engine::Sprite::Create(SkinThumbnail::Paint(skin, look->ornament, color));
    }
    all.push_back(look);
  }
  // DinosaurTemplate takes the skin index modulo the number of bodies, so at least one must exist.
  if (bodies.empty()) {
    auto plain = std::make_shared<DinosaurLook>("Green");
    plain->material = engine::Material::Create(Color::FromBytes(96, 186, 84));
    bodies.push_back(plain);
    all.push_back(plain);
  }
}

// When two looks share a name, the first in file order wins.
std::shared_ptr<const DinosaurLook> DinosaurLooks::Find(const std::string& name) const {
  for (const auto& look : all) {
    if (look->Name() == name) return look;
  }
  return nullptr;
}

void DinosaurLooks::InstallAsSkinSource() {
  Orvane::SkinManager::SetObjectSource(
      [](const std::string& name) -> std::shared_ptr<const Orvane::SkinObject> { return Shared().Find(name); });
}
