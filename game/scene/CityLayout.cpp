/*
 * Turns a JSON scene file into the lists of pieces a city is built from. Load parses the text and
 * hands its objects to an EntryReader, which overwrites a default only when the member is there
 * and has the right type. ReadList does the same for the elements of one array and keeps the
 * values whose reader stayed ok. Bad data is logged rather than thrown, so the caller gets a
 * layout back either way, with defaults where the data was absent.
 */
#include "game/scene/CityLayout.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace {

using nlohmann::json;

// Reads the members of one entry, remembering the first bad one.
class EntryReader {
 public:
  // The entry and the file name are held by reference, so both must outlive the reader; the
  // description of the place is a copy, used only in the error text.
  EntryReader(const json& entry, const std::string& file, std::string where)
      : entry_(entry), file_(file), where_(std::move(where)) {}

  bool ok() const { return ok_; }

  void String(const char* name, std::string& out) {
    const json* m = Member(name);
    if (!m) return;
    if (!m->is_string()) return Bad(name);
    out = m->get<std::string>();
  }
  void Float(const char* name, float& out) {
    const json* m = Member(name);
    if (!m) return;
    if (!m->is_number()) return Bad(name);
    out = m->get<float>();
  }
  void Vector3(const char* name, engine::Vector3& out) {
    const json* m = Member(name);
    if (!m) return;
    if (!IsNumbers(*m, 3)) return Bad(name);
    out = {(*m)[0].get<float>(), (*m)[1].get<float>(), (*m)[2].get<float>()};
  }
  void Vector2(const char* name, engine::Vector2& out) {
    const json* m = Member(name);
    if (!m) return;
    if (!IsNumbers(*m, 2)) return Bad(name);
    out = {(*m)[0].get<float>(), (*m)[1].get<float>()};
  }
  void Color(const char* name, engine::Color& out) {
    const json* m = Member(name);
    if (!m) return;
    // A value that is not a string becomes an empty optional, so a wrong type and text that
    // ParseHex refuses take the same way out.
    std::optional<engine::Color> c = m->is_string() ? engine::Color::ParseHex(m->get<std::string>()) : std::nullopt;
    if (!c) return Bad(name);
    out = *c;
  }

 private:
  // Null means "nothing to read": the member is absent, or an earlier one was bad. The second case
  // makes the later reads of a failed entry do nothing, so each entry logs one error at most.
  const json* Member(const char* name) {
    if (!ok_ || !entry_.is_object()) return nullptr;
    auto it = entry_.find(name);
    return it == entry_.end() ? nullptr : &*it;
  }
  // The length must match exactly: for a Vector3, [1, 2] and [1, 2, 3, 4] are both refused.
  static bool IsNumbers(const json& m, size_t n) {
    if (!m.is_array() || m.size() != n) return false;
    for (const auto& v : m) {
      if (!v.is_number()) return false;
    }
    return true;
  }
  void Bad(const char* name) {
    ok_ = false;
    engine::Log::Error("Scene layout " + file_ + ": member '" + name + "' of " + where_ +
                       " has the wrong type; the entry is left out.");
  }

  const json& entry_;
  const std::string& file_;
  std::string where_;
  bool ok_ = true;
};

CityPiece ReadPiece(EntryReader& r) {
  CityPiece p;
  r.String("name", p.name);
  r.String("kind", p.kind);
  r.Vector3("position", p.position);
  r.Vector3("size", p.size);
  r.Float("yaw", p.yaw);
  r.Color("color", p.color);
  return p;
}

// A list absent from the document is no error and leaves the output as it was.
template <class T, class Read>
void ReadList(const json& doc, const char* member, const std::string& file, std::vector<T>& out, Read read) {
  auto it = doc.find(member);
  if (it == doc.end()) return;
  if (!it->is_array()) {
    engine::Log::Error("Scene layout " + file + ": member '" + member + "' is not a list; it is left out.");
    return;
  }
  for (size_t i = 0; i < it->size(); ++i) {
    // The place is spelled out for the log with a zero-based index: the second car is cars[1].
    EntryReader r((*it)[i], file, std::string(member) + "[" + std::to_string(i) + "]");
    T value = read(r);
    // Dropping a bad entry closes the gap, so with entry 1 refused, entry 2 of the file lands at
    // index 1 of the vector.
    if (r.ok()) out.push_back(std::move(value));
  }
}

}  // namespace

CityLayout CityLayout::Load(const std::string& path) {
  CityLayout layout;
  std::string file = std::filesystem::path(path).filename().string();
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    engine::Log::Error("Scene layout " + file + " cannot be read; the city is empty.");
    return layout;
  }
  std::stringstream buffer;
  buffer << in.rdbuf();
  // With exceptions switched off by the last argument, broken text comes back as a discarded
  // value, which the next check catches.
  json doc = json::parse(buffer.str(), nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    engine::Log::Error("Scene layout " + file + " is not a valid JSON object; the city is empty.");
    return layout;
  }
  // This reader's ok() is not consulted: a bad halfExtent is logged, keeps its default, and the
  // rest still loads.
  EntryReader top(doc, file, "the layout");
  top.Float("halfExtent", layout.halfExtent);
  if (auto g = doc.find("ground"); g != doc.end()) {
    EntryReader ground(*g, file, "ground");
    // Size is read before color, so a bad size also leaves the color at its default, while a bad
    // color keeps the size already read.
    ground.Float("size", layout.groundSize);
    ground.Color("color", layout.groundColor);
  }
  ReadList(doc, "roads", file, layout.roads, [](EntryReader& r) {
    CityRoad road;
    r.Vector2("position", road.position);
    r.Vector2("size", road.size);
    return road;
  });
  ReadList(doc, "buildings", file, layout.buildings, ReadPiece);
  ReadList(doc, "cars", file, layout.cars, ReadPiece);
  ReadList(doc, "obstacles", file, layout.obstacles, ReadPiece);
  ReadList(doc, "props", file, layout.props, [](EntryReader& r) {
    CityProp prop;
    r.String("kind", prop.kind);
    r.Vector3("position", prop.position);
    r.Float("scale", prop.scale);
    return prop;
  });
  return layout;
}

CityLayout CityLayout::LoadMain() {
  return Load((std::filesystem::path(engine::Application::assetsPath()) / "scenes" / "Main.json").string());
}
