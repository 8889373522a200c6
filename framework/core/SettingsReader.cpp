/*
 * Fills a class's fields from a JSON object, with one overload per field type. Each overload looks
 * its member up through Find, returns if it is absent, checks the type and only then writes the
 * caller's variable, so the value already there serves as the default. Failed checks go through
 * WrongType, which logs and counts them.
 */
#include "framework/core/SettingsReader.h"

#include "engine/core/Log.h"

namespace Orvane {

// The document is held by reference, not copied, so it must outlive the reader.
SettingsReader::SettingsReader(const nlohmann::json& document, std::string fileName)
    : document_(document), fileName_(std::move(fileName)) {}

// A document that is not an object yields null for each name, so the defaults stay and no error is
// logged. A member set to null is still found, and then fails its type check.
const nlohmann::json* SettingsReader::Find(const char* name) const {
  if (!document_.is_object()) return nullptr;
  auto it = document_.find(name);
  return it == document_.end() ? nullptr : &*it;
}

void SettingsReader::WrongType(const char* name, const char* expected) {
  ++errors_;
  engine::Log::Error("Settings file " + fileName_ + ": member '" + name + "' is not " + expected +
                     "; the default value is used.");
}

void SettingsReader::Field(const char* name, bool& value) {
  const nlohmann::json* m = Find(name);
  if (!m) return;
  if (!m->is_boolean()) return WrongType(name, "a boolean");
  value = m->get<bool>();
}

void SettingsReader::Field(const char* name, int& value) {
  const nlohmann::json* m = Find(name);
  if (!m) return;
  // The JSON library holds 3.0 as a floating-point value, so it is refused here, while the float
  // and double overloads take both 3 and 3.0.
  if (!m->is_number_integer()) return WrongType(name, "a whole number");
  value = m->get<int>();
}

void SettingsReader::Field(const char* name, float& value) {
  const nlohmann::json* m = Find(name);
  if (!m) return;
  if (!m->is_number()) return WrongType(name, "a number");
  value = m->get<float>();
}

void SettingsReader::Field(const char* name, double& value) {
  const nlohmann::json* m = Find(name);
  if (!m) return;
  if (!m->is_number()) return WrongType(name, "a number");
  value = m->get<double>();
}

void SettingsReader::Field(const char* name, std::string& value) {
  const nlohmann::json* m = Find(name);
  if (!m) return;
  if (!m->is_string()) return WrongType(name, "a string");
  value = m->get<std::string>();
}

void SettingsReader::Field(const char* name, std::vector<std::string>& value) {
  const nlohmann::json* m = Find(name);
  if (!m) return;
  if (!m->is_array()) return WrongType(name, "a list of strings");
  // Items gather in a local list so that a bad one midway leaves the caller's list untouched:
  // ["a", 5] logs one error and changes nothing. A good list replaces the default as a whole, and
  // an empty one clears it.
  std::vector<std::string> out;
  for (const auto& item : *m) {
    if (!item.is_string()) return WrongType(name, "a list of strings");
    out.push_back(item.get<std::string>());
  }
  value = std::move(out);
}

void SettingsReader::Field(const char* name, std::vector<int>& value) {
  const nlohmann::json* m = Find(name);
  if (!m) return;
  if (!m->is_array()) return WrongType(name, "a list of whole numbers");
  std::vector<int> out;
  for (const auto& item : *m) {
    if (!item.is_number_integer()) return WrongType(name, "a list of whole numbers");
    out.push_back(item.get<int>());
  }
  value = std::move(out);
}

void SettingsReader::Field(const char* name, std::vector<float>& value) {
  const nlohmann::json* m = Find(name);
  if (!m) return;
  if (!m->is_array()) return WrongType(name, "a list of numbers");
  std::vector<float> out;
  for (const auto& item : *m) {
    if (!item.is_number()) return WrongType(name, "a list of numbers");
    out.push_back(item.get<float>());
  }
  value = std::move(out);
}

void SettingsReader::Field(const char* name, std::map<std::string, std::string>& value) {
  const nlohmann::json* m = Find(name);
  if (!m) return;
  if (!m->is_object()) return WrongType(name, "an object of strings");
  // Built aside for the same reason as the lists; the default map is replaced, not merged key by
  // key.
  std::map<std::string, std::string> out;
  for (auto it = m->begin(); it != m->end(); ++it) {
    if (!it.value().is_string()) return WrongType(name, "an object of strings");
    out[it.key()] = it.value().get<std::string>();
  }
  value = std::move(out);
}

}  // namespace Orvane
