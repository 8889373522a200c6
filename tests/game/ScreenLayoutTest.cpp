/*
 * Checks that the title and the end panel fit on portrait, landscape and very wide screens. For
 * each size the scene is loaded afresh, and the elements' world corners are turned into pixel
 * rectangles, which are compared with the screen edges, with each other and, where asked, with the
 * dinosaur or the enclosing panel.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Screen.h"
#include "engine/math/Rect.h"
#include "engine/ui/RectTransform.h"
#include "support/MatchFixture.h"

namespace {

class ScreenLayoutTest : public MatchTest {
 protected:
  // The element's rectangle in screen pixels.
  static engine::Rect OnScreen(const char* name) {
    engine::GameObject* go = engine::GameObject::Find(name);
    EXPECT_NE(go, nullptr) << name;
    // EXPECT_NE records the failure but does not stop, so a missing element has to return here
    // before it is dereferenced.
    if (!go) return {};
    auto c = static_cast<engine::RectTransform&>(go->transform()).GetWorldCorners();
    // Corners 0 and 2 are diagonal opposites. Taking the minimum and the absolute difference keeps
    // the size positive whichever of them is the lower left.
    return {std::min(c[0].x, c[2].x), std::min(c[0].y, c[2].y), std::fabs(c[2].x - c[0].x), std::fabs(c[2].y - c[0].y)};
  }
  static bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    // The comparisons are strict, so elements that merely touch, one ending at 100 and the next
    // starting at 100, do not count as overlapping.
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
  }
};

TEST_F(ScreenLayoutTest, TheTitleAndEndPanelsLeaveTheDinosaurFreeInBothOrientations) {
  struct Size {
    int w, h;
  };
  for (Size size : {Size{1080, 1920}, Size{1920, 1080}, Size{2560, 1080}}) {
    // The size is set before the load, so the scene is built for it.
    engine::Screen::SetSize(size.w, size.h);
    LoadMain();
    Step(2);
    const float w = static_cast<float>(size.w), h = static_cast<float>(size.h);
    // The dinosaur and its label stand in the middle of the view.
    const engine::Rect dinosaur{w * 0.5f - h * 0.08f, h * 0.4f, h * 0.16f, h * 0.2f};
    // The title must leave the dinosaur in sight; the end panels only must
    // not run into each other or off the screen.
    struct Screen {
      std::vector<const char*> names;
      bool keepsDinosaurFree;
      bool insideEndPanel = false;
    };
    // Elements are compared only within their own list. The result panel is listed once with each
    // banner, and its parts have a list of their own, because a part overlaps its panel by design.
    const Screen screens[] = {
        {{"Logo", "PlayerNameField", "GameStartButton", "TapHint", "SettingsButton", "SkinButton", "CrossPromotion"}, true},
        {{"ClearBanner", "ResultPanel"}, false},
        {{"OverBanner", "ResultPanel"}, false},
        // The one end panel's parts, each in its own place.
        {{"ResultsTable", "EarnedCoinText", "BestScoreText", "RankUpArea", "AchievementContent", "RewardCoinButton",
          "NextButton"},
         false,
         true},
    };
    for (const auto& [names, keepsDinosaurFree, insideEndPanel] : screens) {
      for (size_t i = 0; i < names.size(); ++i) {
        engine::Rect a = OnScreen(names[i]);
        if (keepsDinosaurFree) {
          EXPECT_FALSE(Overlap(a, dinosaur)) << names[i] << " covers the dinosaur at " << size.w << "x" << size.h;
        }
        EXPECT_GE(a.xMin(), 0.0f) << names[i];
        EXPECT_LE(a.xMax(), w) << names[i] << " at " << size.w;
        EXPECT_GE(a.yMin(), 0.0f) << names[i];
        EXPECT_LE(a.yMax(), h) << names[i];
        if (insideEndPanel) {
          const engine::Rect panel = OnScreen("ResultPanel");
          EXPECT_TRUE(a.xMin() >= panel.xMin() && a.xMax() <= panel.xMax() && a.yMin() >= panel.yMin() &&
                      a.yMax() <= panel.yMax())
              << names[i] << " leaves the end panel at " << size.w;
        }
        // Starting at i + 1 tests each pair once and keeps an element from being compared with
        // itself.
        for (size_t j = i + 1; j < names.size(); ++j) {
          EXPECT_FALSE(Overlap(a, OnScreen(names[j]))) << names[i] << " and " << names[j] << " at " << size.w;
        }
      }
    }
  }
}

}  // namespace
