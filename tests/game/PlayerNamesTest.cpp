/*
 * Checks the table of bot names and the random draw from it, which must not use a table entry
 * twice.
 */
#include <gtest/gtest.h>

#include <set>

#include "game/opponents/PlayerNames.h"
#include "support/EngineFixture.h"

namespace {

class PlayerNamesTest : public EngineTest {};

TEST_F(PlayerNamesTest, TableHoldsItsNamesWithAFewRepeats) {
  const auto& names = PlayerNames::nameList();
  ASSERT_EQ(names.size(), 694u);
  const std::vector<std::string> first = {"Patches", "Vamos", "Senpai", "FireKeep",
                                          "Chantal", "Nicole", "Wendy",  "Jooooo"};
  EXPECT_TRUE(std::equal(first.begin(), first.end(), names.begin()));
  std::set<std::string> distinct(names.begin(), names.end());
  // Together the two bounds allow between 1 and 43 repeated entries among the 694.
  EXPECT_LT(distinct.size(), names.size());
  EXPECT_GT(distinct.size(), 650u);
}

TEST_F(PlayerNamesTest, DrawsDistinctEntries) {
  EXPECT_TRUE(PlayerNames::GetRandomNames(0).empty());
  EXPECT_EQ(PlayerNames::GetRandomNames(15).size(), 15u);
  // Has to exist before the draw to catch the warning logged when 700 is cut down to 694.
  LogCapture warnings(engine::LogLevel::Warning);
  auto all = PlayerNames::GetRandomNames(700);  // more than the table: clamped, not an endless loop
  EXPECT_EQ(all.size(), 694u);
  EXPECT_EQ(warnings.lines.size(), 1u);
  // Multisets ignore the order but keep repeats. Plain sets would miss a repeated name drawn too
  // often or too seldom.
  std::multiset<std::string> drawn(all.begin(), all.end());
  std::multiset<std::string> table(PlayerNames::nameList().begin(), PlayerNames::nameList().end());
  EXPECT_EQ(drawn, table) << "every entry exactly once";
}

}  // namespace
