/*
 * Feeds lists of offers and a balance to the shopping choice and compares the pick, where nullopt
 * means buy nothing. A price equal to the balance is affordable, 199 against 200 is not, and an
 * offer without a price or with a false flag is passed over.
 */
#include <gtest/gtest.h>

#include "game/autopilot/ShoppingPolicy.h"

namespace {

TEST(ShoppingPolicy, BuysTheCheapestAffordableOfferFirstInPanelOrderOnATie) {
  struct Case {
    std::vector<ShopOffer> offers;
    int64_t balance;
    std::optional<std::string> choice;
  };
  const std::vector<Case> cases = {
      {{{"Power", 400, true}, {"Speed", 200, true}, {"Growth", 300, true}}, 1000, "Speed"},
      {{{"Power", 200, true}, {"Speed", 200, true}, {"Growth", 300, true}}, 200, "Power"},
      {{{"Power", 400, true}, {"Speed", 200, false}, {"Growth", 300, true}}, 350, "Growth"},
      {{{"Power", std::nullopt, true}, {"Speed", 600, true}}, 500, std::nullopt},
      {{{"Power", 200, true}}, 199, std::nullopt},
      {{}, 5000, std::nullopt}};
  for (size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(ShoppingPolicy::Choose(cases[i].offers, cases[i].balance), cases[i].choice) << "case " << i;
  }
}

}  // namespace
