#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "StorageFixture.h"
#include "framework/storage/StorageableObject.h"

namespace {

// A record that keeps whatever members it was given, in their order.
class FreeRecord : public Orvane::StorageableObject {
 public:
  nlohmann::ordered_json members = nlohmann::ordered_json::object();

 protected:
  nlohmann::ordered_json ToJson() const override { return members; }
  void FromJson(const nlohmann::ordered_json& json) override { members = json; }
};

// A stored record of a couple of hundred thousand members (well within the
// file cap) reads back with every member in its place, through the same
// enciphered file the game writes.
TEST_F(StorageTest, ARecordOfVeryManyMembersReadsBackInItsOrder) {
  constexpr int kMembers = 200000;
  FreeRecord written;
  auto& members = written.members.get_ref<nlohmann::ordered_json::object_t&>();
  // Neither sorted nor reverse-sorted, so no map order could pass for it.
  for (int i = 0; i < kMembers; ++i) {
    const int n = static_cast<int>((static_cast<long long>(i) * 7919) % kMembers);
    static_cast<nlohmann::ordered_json::object_t::Container&>(members).emplace_back("k" + std::to_string(n), n);
  }
  written.Save();
  FreeRecord read;
  read.Load();
  ASSERT_EQ(read.members.size(), static_cast<size_t>(kMembers));
  EXPECT_EQ(read.members.dump(), written.members.dump());
}

}  // namespace
