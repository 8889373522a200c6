#include "platform/OrderedJsonParser.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

namespace platform {
namespace {

using Json = nlohmann::ordered_json;
using Members = Json::object_t::Container;

// Below this many members a search is cheaper than keeping an index.
constexpr size_t kIndexFrom = 16;

// The members of one object, by position; hashed and compared by their keys,
// so the index holds no second copy of any key.
struct KeyHash {
  const Members* members;
  size_t operator()(size_t at) const { return std::hash<std::string>{}((*members)[at].first); }
};
struct KeyEqual {
  const Members* members;
  bool operator()(size_t a, size_t b) const { return (*members)[a].first == (*members)[b].first; }
};
using MemberIndex = std::unordered_set<size_t, KeyHash, KeyEqual>;

// An array or object being filled. The value it points to does not move
// while it is open: only the innermost open value grows.
class OpenValue {
 public:
  explicit OpenValue(Json& value) : value_(&value) {}
  Json& value() const { return *value_; }

  // The place of the member named key: a new one at the end, or the one
  // already of that name.
  Json& Member(std::string&& key) {
    Members& members = static_cast<Members&>(value_->get_ref<Json::object_t&>());
    if (!index_) {
      for (auto& [name, member] : members) {
        if (name == key) return member;
      }
      members.emplace_back(std::move(key), nullptr);
      if (members.size() >= kIndexFrom) IndexAll(members);
      return members.back().second;
    }
    members.emplace_back(std::move(key), nullptr);
    const auto [at, added] = index_->insert(members.size() - 1);
    if (added) return members.back().second;
    members.pop_back();
    return members[*at].second;
  }

 private:
  void IndexAll(const Members& members) {
    index_ = std::make_unique<MemberIndex>(members.size() * 2, KeyHash{&members}, KeyEqual{&members});
    for (size_t at = 0; at < members.size(); ++at) index_->insert(at);
  }

  Json* value_;
  std::unique_ptr<MemberIndex> index_;
};

// nlohmann's event interface: each value the text holds, in order.
class Builder {
 public:
  using number_integer_t = Json::number_integer_t;
  using number_unsigned_t = Json::number_unsigned_t;
  using number_float_t = Json::number_float_t;
  using string_t = Json::string_t;
  using binary_t = Json::binary_t;

  bool null() { return Put(nullptr); }
  bool boolean(bool value) { return Put(value); }
  bool number_integer(number_integer_t value) { return Put(value); }
  bool number_unsigned(number_unsigned_t value) { return Put(value); }
  bool number_float(number_float_t value, const string_t&) { return Put(value); }
  bool string(string_t& value) { return Put(std::move(value)); }
  bool binary(binary_t& value) { return Put(Json::binary(std::move(value))); }
  bool start_object(std::size_t) { return Open(Json::object()); }
  bool start_array(std::size_t) { return Open(Json::array()); }
  bool key(string_t& name) {
    member_ = &open_.back().Member(std::move(name));
    return true;
  }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::json::exception&) { return false; }

  Json Take() { return std::move(root_); }

 private:
  // Where the next value goes: the root, the end of the open array, or the
  // member whose key came last.
  Json& Place(Json&& value) {
    if (open_.empty()) return root_ = std::move(value);
    Json& container = open_.back().value();
    if (container.is_array()) {
      auto& items = container.get_ref<Json::array_t&>();
      items.push_back(std::move(value));
      return items.back();
    }
    return *member_ = std::move(value);
  }
  bool Put(Json&& value) {
    Place(std::move(value));
    return true;
  }
  bool Open(Json&& empty) {
    open_.emplace_back(Place(std::move(empty)));
    return true;
  }
  bool Close() {
    open_.pop_back();
    return true;
  }

  Json root_;
  std::vector<OpenValue> open_;
  Json* member_ = nullptr;
};

}  // namespace

nlohmann::ordered_json OrderedJsonParser::Parse(std::string_view text) {
  Builder builder;
  if (!Json::sax_parse(text.data(), text.data() + text.size(), &builder)) return Json(Json::value_t::discarded);
  return builder.Take();
}

}  // namespace platform
