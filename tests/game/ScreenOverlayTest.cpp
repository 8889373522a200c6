/*
 * Checks what is drawn over the city and the menus: rival markers, name labels, the goal list and
 * the egg dialog. The tests place rivals or open panels, step frames so that the overlays are laid
 * out, then compare positions on screen. Markers and labels must keep clear of each other and of
 * the score, and must vanish while a panel is open. The label placement rule is also tested alone,
 * on plain boxes and without a scene.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Screen.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "framework/user/AchievementManager.h"
#include "game/opponents/EnemyIcon.h"
#include "game/opponents/EnemyIconViewer.h"
#include "game/presentation/LabelLayout.h"
#include "game/presentation/ModalPanel.h"
#include "game/progression/AchievementRow.h"
#include "game/progression/AchievementViewer.h"
#include "game/progression/ProgressManager.h"
#include "game/progression/Settings.h"
#include "game/progression/UnlockSkinDialog.h"
#include "support/MatchFixture.h"

namespace {

using engine::Vector3;

class ScreenOverlayTest : public MatchTest {
 protected:
  EnemyIconViewer& viewer() { return *engine::FindObjectOfType<EnemyIconViewer>(); }
  // Collects the icons shown in the current frame, skipping empty entries. The pointers are for
  // immediate use, since a later step may show a different set.
  std::vector<EnemyIcon*> ShownIcons() {
    std::vector<EnemyIcon*> out;
    for (const auto& icon : viewer().enemyIcons) {
      if (icon && icon->IsShown()) out.push_back(icon.Get());
    }
    return out;
  }
  // Moves the rigidbody together with the transform, so that the two do not disagree about the
  // position at the next step.
  void Put(Dinosaur& d, const Vector3& p) {
    d.transform().SetPosition(p);
    if (d.rigid) d.rigid->SetPosition(p);
  }
  Settings& settings() { return *engine::FindObjectOfType<Settings>(true); }
};

TEST_F(ScreenOverlayTest, MarkersShowTheNearestRivalsAndEveryThreatOnlyInPlay) {
  LoadMain();
  Step(20);
  EXPECT_TRUE(ShownIcons().empty()) << "no markers on the title";
  StartMatch();
  // The list of dinosaurs includes the player, who is not a rival.
  const int rivals = static_cast<int>(DinosaurManager::Instance()->Dinosaurs.size()) - 1;
  ASSERT_GE(rivals, 8);
  // Every rival off the right edge, in nearly one direction, further and further away.
  const Vector3 at = player().transform().position();
  // Equal levels make none of them a threat yet. The distances start at 70 and grow by 12, with a
  // sideways shift of just 1 each, so the markers would pile up at one spot on the edge if nothing
  // spread them.
  for (int i = 0; i < rivals; ++i) {
    bot(i).Level = player().Level;
    Put(bot(i), at + Vector3{70.0f + 12.0f * static_cast<float>(i), 0, 1.0f * static_cast<float>(i)});
  }
  // Two far-off rivals that can eat the player.
  bot(rivals - 1).Level = player().Level + 3;
  bot(rivals - 2).Level = player().Level + 1;
  Step(1);
  std::vector<EnemyIcon*> shown = ShownIcons();
  ASSERT_EQ(static_cast<int>(shown.size()), viewer().nearestShown + 2);
  for (EnemyIcon* icon : shown) {
    // Naming bots 0 to 2 assumes that nearestShown is 3. If that number is raised, this list has
    // to grow with it.
    const bool nearest = icon->dinosaur.Get() == &bot(0) || icon->dinosaur.Get() == &bot(1) ||
                         icon->dinosaur.Get() == &bot(2);
    EXPECT_TRUE(nearest || icon->dinosaur->Level > player().Level) << icon->dinosaur->PlayerName();
    // Screen y grows upwards and the margin is a share of the height: a margin of 0.1 on a screen
    // 1000 pixels high would put the limit at 900.
    const float top = static_cast<float>(engine::Screen::height()) * (1.0f - icon->verticalMargin.y);
    EXPECT_LE(icon->transform().position().y, top + 0.5f) << "kept under the score and the clock";
  }
  for (size_t i = 0; i < shown.size(); ++i) {
    for (size_t j = i + 1; j < shown.size(); ++j) {
      const Vector3 a = shown[i]->transform().position(), b = shown[j]->transform().position();
      // Being apart along one axis is enough. The distance asked for is 99% of the smaller
      // footprint, which leaves room for rounding.
      const float gap = 0.99f * std::min(shown[i]->Footprint(), shown[j]->Footprint());
      EXPECT_TRUE(std::fabs(a.x - b.x) >= gap || std::fabs(a.y - b.y) >= gap) << "markers " << i << " and " << j;
    }
  }
  settings().Show();
  Step(1);
  EXPECT_TRUE(ModalPanel::AnyShown());
  EXPECT_TRUE(ShownIcons().empty()) << "a panel over the city hides every marker";
}

TEST_F(ScreenOverlayTest, ARivalsLabelStandsUprightAndSizedWhateverItsBodyDoes) {
  LoadMain();
  StartMatch();
  Dinosaur& rival = bot(0);
  Put(rival, player().transform().position() + Vector3{0, 0, 8});
  // The scale, the tilt and the impact are what a label would pick up if it simply followed its
  // body, so each is set to a value that would be plain to see.
  rival.transform().SetLocalScale({7, 7, 7});
  rival.transform().SetRotation(engine::Quaternion::Euler(70, 130, 40));  // tumbling from a kick
  rival.ImpactMove({0.3f, 0, 0});
  Step(1);
  engine::TextMesh& label = *rival.dinosaurLevel;
  const engine::Camera& cam = *engine::Camera::main();
  // The dot product of two unit vectors is the cosine of the angle between them, so 0.999 allows
  // about 2.6 degrees.
  EXPECT_GT(Vector3::Dot(label.transform().up(), cam.transform().up()), 0.999f) << "upright on screen";
  EXPECT_GT(Vector3::Dot(label.transform().forward(), cam.transform().forward()), 0.999f) << "facing the camera";
  // Its em on screen stays inside the band however big the rival is.
  const Vector3 a = cam.WorldToScreenPoint(label.transform().position());
  // The second point lies one em above the first along the camera's up direction, so the pixel
  // distance between the two projections is the size of the text on screen.
  const Vector3 b = cam.WorldToScreenPoint(label.transform().position() + cam.transform().up() *
                                           (label.fontSize * 0.1f * label.transform().lossyScale().y));
  // The limit is a share of the shorter side, so it means the same in portrait and landscape. The
  // factor 1.01 below absorbs rounding.
  const float shorter = static_cast<float>(std::min(engine::Screen::width(), engine::Screen::height()));
  const LabelLayout& layout = *engine::FindObjectOfType<LabelLayout>();
  EXPECT_LE(std::hypot(b.x - a.x, b.y - a.y), layout.maxEm * shorter * 1.01f);

  settings().Show();
  Step(1);
  EXPECT_FALSE(label.enabled()) << "no name shows through a panel";
  settings().Hide();
  Step(10);
  EXPECT_TRUE(label.enabled());
}

TEST(LabelLayoutResolve, ALabelMovesClearOfTheOthersAndUnderTheTopBand) {
  using Box = LabelLayout::Box;
  // A box is given by its centre and size, so these two cover y 80 to 120 and 120 to 160, a stack
  // without a gap. The new label is 40 high and clears it with its centre at 160 + 20 = 180.
  const std::vector<Box> placed{{100, 100, 80, 40}, {100, 140, 80, 40}};
  const Box moved = LabelLayout::Resolve({110, 105, 80, 40}, placed, 1000, 0);
  for (const Box& p : placed) EXPECT_FALSE(moved.Overlaps(p));
  EXPECT_NEAR(moved.y, 180.0f, 0.01f) << "lifted just above the stack";
  // The third argument is the upper limit for the top edge: with a height of 40, the centre may
  // not pass 940.
  const Box capped = LabelLayout::Resolve({110, 990, 80, 40}, {}, 960, 0);
  EXPECT_LE(capped.y + capped.h * 0.5f, 960.0f) << "kept under the score and the clock";
  // Moving up would need a centre of 970 and a top edge of 990, over the limit of 960, so the
  // label goes down to 930 - 40 = 890.
  const Box under = LabelLayout::Resolve({100, 930, 80, 40}, {{100, 930, 80, 40}}, 960, 0);
  EXPECT_NEAR(under.y, 890.0f, 0.01f) << "no room above: it goes below";
  // The last argument is the lower limit for the bottom edge, which puts the centre at 55 + 20 =
  // 75.
  const Box lifted = LabelLayout::Resolve({100, 20, 80, 40}, {}, 960, 55);
  EXPECT_NEAR(lifted.y, 75.0f, 0.01f) << "kept over the banner";
}

TEST_F(ScreenOverlayTest, ALongGoalListScrollsInsideItsWindowAboveTheButtons) {
  LoadMain();
  Step(2);
  AchievementViewer& list = *ProgressManager::Instance()->viewer;
  const auto& all = Orvane::AchievementManager::Instance().achievements;
  // The list must be longer than its window, or there would be nothing to scroll and the checks
  // below would say nothing.
  ASSERT_GT(static_cast<int>(all.size()), list.visibleRows);
  list.Init(all);
  Step(2);
  ASSERT_EQ(list.content->childCount(), static_cast<int>(all.size())) << "every goal has a row";
  auto* window = static_cast<engine::RectTransform*>(list.scroll->viewport.Get());
  const auto view = window->GetWorldCorners();
  // Corner 0 is at the bottom left and corner 1 at the top left, so their y values are the lower
  // and upper edges.
  const float viewBottom = view[0].y;
  for (const char* name : {"NextButton", "RewardCoinButton"}) {
    auto* button = engine::GameObject::Find(name);
    ASSERT_NE(button, nullptr) << name;
    const auto corners = static_cast<engine::RectTransform&>(button->transform()).GetWorldCorners();
    EXPECT_LT(corners[1].y, viewBottom) << name << " stays below the list's window";
  }
  const auto content = list.content->GetWorldCorners();
  EXPECT_GT(content[1].y - content[0].y, view[1].y - view[0].y) << "the rows overflow the window";
  const float top = content[1].y;
  // Position 0 is the end of the list. Reaching it moves the content upwards, so its top edge must
  // rise above where it was.
  list.scroll->SetVerticalNormalizedPosition(0.0f);
  EXPECT_GT(list.content->GetWorldCorners()[1].y, top) << "the list scrolls up to its last rows";
  auto* row = list.content->GetChild(0)->gameObject().GetComponent<AchievementRow>();
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->ratioText->horizontalOverflow, engine::HorizontalWrapMode::Overflow) << "numbers never wrap";
}

TEST_F(ScreenOverlayTest, TappingTheEggItselfOpensIt) {
  LoadMain();
  Step(2);
  ProgressManager& progress = *ProgressManager::Instance();
  UnlockSkinDialog* dialog = progress.unlockSkinDialog(*progress.dialogParent);
  ASSERT_NE(dialog, nullptr);
  // The skin is null here, since the test looks only at how the egg opens. It ends on okButton,
  // unlike the purchase test, which waits for useButton.
  dialog->Show(nullptr, [] {});
  Step(10);
  engine::Transform* area = dialog->transform().Find("EggStage/EggTapArea");
  ASSERT_NE(area, nullptr);
  auto* tap = area->gameObject().GetComponent<engine::Button>();
  ASSERT_NE(tap, nullptr);
  EXPECT_TRUE(dialog->openEggLabelImage->activeSelf()) << "TAP TO OPEN shows";
  tap->onClick.Invoke();
  // The repeated call comes in the same frame, before any step, so the dialog must already know
  // that the egg is breaking.
  tap->onClick.Invoke();  // a second tap while it breaks changes nothing
  EXPECT_FALSE(dialog->openEggLabelImage->activeSelf()) << "the egg starts to break";
  EXPECT_FALSE(dialog->openButton->gameObject().activeSelf());
  Step(90);
  EXPECT_TRUE(dialog->okButton->gameObject().activeSelf()) << "and shows what was inside";
}

}  // namespace
