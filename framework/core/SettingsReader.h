#pragma once

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Orvane {

/// Reads the members of a configuration asset into a class's fields. A
/// member that is absent keeps the field's default; a member of the wrong
/// type logs one error naming the file and the member, and keeps the default.
class SettingsReader {
 public:
  SettingsReader(const nlohmann::json& document, std::string fileName);

  void Field(const char* name, bool& value);
  void Field(const char* name, int& value);
  void Field(const char* name, float& value);
  void Field(const char* name, double& value);
  void Field(const char* name, std::string& value);
  void Field(const char* name, std::vector<std::string>& value);
  void Field(const char* name, std::vector<int>& value);
  void Field(const char* name, std::vector<float>& value);
  void Field(const char* name, std::map<std::string, std::string>& value);
  /// A nested record: T has ReadSettings(SettingsReader&).
  template <class T>
  void Object(const char* name, T& value) {
    const nlohmann::json* member = Find(name);
    if (!member) return;
    if (!member->is_object()) return WrongType(name, "an object");
    SettingsReader nested(*member, fileName_ + ":" + name);
    value.ReadSettings(nested);
  }
  /// A list of nested records.
  template <class T>
  void ObjectList(const char* name, std::vector<T>& values) {
    const nlohmann::json* member = Find(name);
    if (!member) return;
    if (!member->is_array()) return WrongType(name, "a list");
    std::vector<T> out;
    for (size_t i = 0; i < member->size(); ++i) {
      if (!(*member)[i].is_object()) return WrongType(name, "a list of objects");
      T item{};
      SettingsReader nested((*member)[i], fileName_ + ":" + name + "[" + std::to_string(i) + "]");
      item.ReadSettings(nested);
      out.push_back(std::move(item));
    }
    values = std::move(out);
  }
  /// The raw member, or null when absent.
  const nlohmann::json* Find(const char* name) const;
  /// Number of type errors met so far.
  int ErrorCount() const { return errors_; }
  const std::string& fileName() const { return fileName_; }

 private:
  void WrongType(const char* name, const char* expected);
  const nlohmann::json& document_;
  std::string fileName_;
  int errors_ = 0;
};

}  // namespace Orvane
