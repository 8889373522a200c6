/*
 * These tests build small widget trees on a fresh canvas, feed them pointer, key and text input,
 * and check the widgets or the polled Input state. Input is only queued when a test asks for it,
 * and Step runs the frames that deliver it, so the checks on its effects come after a Step. Layout
 * groups likewise place their children during a Step, while scroll positions and text measurements
 * are read straight after they are set. Events from script() can spread over several frames,
 * whereas those queued on InputModule before one Step share its frame.
 */
#include <gtest/gtest.h>

#include <string>

#include "UiFixture.h"
#include "engine/input/Input.h"
#include "engine/input/InputModule.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace engine;

class WidgetTest : public UiTest {
 protected:
  // The box's Image takes the pointer hits, and its object name is what TapButton looks up, so
  // renaming it breaks the tests that focus the field. The label's anchors span the whole box, so
  // its zero size delta means "as large as the parent", here 600 x 100.
  InputField* MakeField(RectTransform* canvas) {
    Image* box = Target("NameField", canvas, {0, 300}, {600, 100});
    auto* field = box->gameObject().AddComponent<InputField>();
    RectTransform* label = Box("Text", &box->transform(), {0, 0}, {0, 0});
    label->SetAnchors({0, 0}, {1, 1});
    field->textComponent = label->gameObject().AddComponent<Text>();
    return field;
  }
};

TEST_F(WidgetTest, InputFieldEditsAndReportsTheEndOfAnEdit) {
  RectTransform* canvas = MakeCanvas();
  InputField* field = MakeField(canvas);
  // The typing below gives "Rexé", then "Rex" after the backspace, then "Rexy the great", of which
  // the first eight characters "Rexy the" remain.
  field->characterLimit = 8;
  std::string ended;
  int ends = 0;
  field->onEndEdit.Add([&](const std::string& s) {
    ended = s;
    ++ends;
  });
  script().TapButton("NameField");
  Step(2);
  EXPECT_TRUE(field->isFocused());
  script().Type("Rexé");
  script().PressKey(KeyCode::Backspace);
  script().Type("y the great");
  Step(4);
  EXPECT_EQ(field->text(), "Rexy the") << "cut at eight characters, the accent erased whole";
  EXPECT_EQ(field->textComponent->text(), "Rexy the");
  script().PressKey(KeyCode::Return);
  Step(1);
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(ended, "Rexy the");
  // A press elsewhere ends an edit too.
  script().TapButton("NameField");
  Step(2);
  // The field is centred 300 above the middle of the screen, covering x 240 to 840, so this point
  // misses it. The text has not changed since the first edit, yet the end is still reported.
  script().Tap({50, 50});
  Step(2);
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ends, 2);
}

// A fast typist: every key of "P, backspace, R, e, x, backspace, x" and a
// second backspace arrives within a single frame.
TEST_F(WidgetTest, KeysAndTextTypedInOneFrameApplyInTheirOrder) {
  RectTransform* canvas = MakeCanvas();
  InputField* field = MakeField(canvas);
  field->SetText("Pl");
  script().TapButton("NameField");
  Step(2);
  ASSERT_TRUE(field->isFocused());
  InputModule& input = *InputModule::Current();
  // Traced in order, "Pl" becomes "P", then empty, "Rex", "Re" and "Rex" again. Applying all the
  // keys before the text would give "Rexx", and all the text before the keys "PlR".
  input.QueueKeyDown(KeyCode::Backspace);
  input.QueueKeyUp(KeyCode::Backspace);
  input.QueueKeyDown(KeyCode::Backspace);
  input.QueueText("R");
  input.QueueText("e");
  input.QueueText("x");
  input.QueueKeyUp(KeyCode::Backspace);
  input.QueueKeyDown(KeyCode::Backspace);
  input.QueueText("x");
  Step(1);
  EXPECT_EQ(field->text(), "Rex") << "each backspace counts, and none eats a letter typed after it";
  EXPECT_TRUE(field->isFocused());
}

TEST_F(WidgetTest, VerticalLayoutStacksActiveChildrenAndCanBeSwitchedOff) {
  RectTransform* canvas = MakeCanvas();
  RectTransform* list = Box("List", canvas, {0, 0}, {400, 1000});
  auto* layout = list->gameObject().AddComponent<VerticalLayoutGroup>();
  // The values are left, right, top and bottom. Width is 400 - 10 - 10 = 380, A starts 20 below
  // the list's top, and B at 20 + 100 + 5 = 125.
  layout->padding = {10, 10, 20, 0};
  layout->spacing = 5;
  RectTransform* a = Box("A", list, {0, 0}, {50, 100});
  RectTransform* hidden = Box("Hidden", list, {0, 0}, {50, 300});
  hidden->gameObject().SetActive(false);
  RectTransform* b = Box("B", list, {0, 0}, {50, 40});
  Step(1);
  // Corner 1 is the top left and corner 0 the bottom left. The offset is negative below the list's
  // top edge.
  auto top = [&](RectTransform* rt) { return rt->GetWorldCorners()[1].y - list->GetWorldCorners()[1].y; };
  EXPECT_NEAR(top(a), -20, 1e-3f);
  EXPECT_NEAR(top(b), -125, 1e-3f) << "after A's 100 and 5 of spacing; the hidden one takes no room";
  EXPECT_NEAR(a->rect().width, 380, 1e-3f) << "widths stretch inside the padding";
  EXPECT_NEAR(a->GetWorldCorners()[0].x - list->GetWorldCorners()[0].x, 10, 1e-3f);
  EXPECT_NEAR(layout->preferredHeight(), 20 + 100 + 5 + 40, 1e-3f);
  // The layout must be off before B moves, or the next frame would stack it again. Enabling it
  // later is enough to restore the stacking.
  layout->SetEnabled(false);
  b->SetAnchoredPosition({0, 0});
  Step(1);
  EXPECT_EQ(b->anchoredPosition(), Vector2(0, 0)) << "switched off, it leaves children alone";
  layout->SetEnabled(true);
  Step(1);
  EXPECT_NEAR(top(b), -125, 1e-3f);
}

TEST_F(WidgetTest, ScrollRectMapsNormalisedPositionsAndDrags) {
  RectTransform* canvas = MakeCanvas();
  RectTransform* view = Box("View", canvas, {0, 0}, {400, 400});
  auto* scroll = view->gameObject().AddComponent<ScrollRect>();
  // Without a graphic to hit, the view would not receive the drags below.
  view->gameObject().AddComponent<Image>();
  RectTransform* content = Box("Content", view, {0, 0}, {0, 1000});
  // Anchors and pivot at the top edge make the anchored y the distance scrolled down. The range is
  // 1000 - 400 = 600, so position 1 gives 0, 0.5 gives 300 and 0 gives 600.
  content->SetAnchors({0, 1}, {1, 1});
  content->SetPivot({0.5f, 1});
  content->SetAnchoredPosition({0, 0});
  scroll->content = content;
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-5f) << "starts at the top";
  scroll->SetVerticalNormalizedPosition(0);
  EXPECT_NEAR(content->anchoredPosition().y, 600, 1e-3f);
  scroll->SetVerticalNormalizedPosition(0.5f);
  EXPECT_NEAR(content->anchoredPosition().y, 300, 1e-3f);
  script().Drag({540, 900}, {540, 1000}, 4);
  Step(6);
  EXPECT_NEAR(content->anchoredPosition().y, 400, 1e-2f) << "dragged up by 100 pixels";
  // The press lands inside the view, which spans y 760 to 1160, and the drag goes on beyond it.
  // Unclamped, the content would reach 400 + 900 = 1300, well past 600.
  script().Drag({540, 900}, {540, 1800}, 4);
  Step(6);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.0f, 1e-5f) << "clamped at the bottom";
}

TEST_F(WidgetTest, TextMeasuresWithoutAWindow) {
  Vector2 wide = TextLayout::Measure("WWWW", FontStyle::Normal, 40);
  Vector2 thin = TextLayout::Measure("iiii", FontStyle::Normal, 40);
  EXPECT_GT(wide.x, thin.x * 2);
  EXPECT_NEAR(TextLayout::Measure("WWWW", FontStyle::Normal, 80).x, wide.x * 2, wide.x * 0.1f);
  Vector2 bold = TextLayout::Measure("Chomp", FontStyle::Bold, 40);
  EXPECT_GT(bold.x, TextLayout::Measure("Chomp", FontStyle::Normal, 40).x);
  EXPECT_GT(wide.y, 40) << "one line is taller than its em";
  EXPECT_LT(wide.y, 60);

  RectTransform* canvas = MakeCanvas();
  RectTransform* box = Box("Label", canvas, {0, 0}, {300, 100});
  auto* text = box->gameObject().AddComponent<Text>();
  text->fontSize = 40;
  text->SetText("The quick brown dinosaur eats the lazy crowd");
  EXPECT_GT(text->preferredWidth(), 300);
  float wrapped = text->preferredHeight();
  EXPECT_GT(wrapped, wide.y * 2.5f) << "wrapped to several lines";
  // Without wrapping the width no longer matters, so the height falls back to that of a single
  // line, with no Step needed.
  text->horizontalOverflow = HorizontalWrapMode::Overflow;
  EXPECT_NEAR(text->preferredHeight(), wide.y, 1e-3f);
  TextLayoutResult r = text->LayoutNow();
  EXPECT_EQ(r.lineCount, 1);
  text->SetColor(Color::red());
  EXPECT_EQ(text->color(), Color::red());
}

TEST_F(WidgetTest, ScriptedPointerReadsLikeAMouseAndATouch) {
  // The three calls are made together but play out one per frame, so each Step below sees one
  // phase of the touch.
  script().Press({100, 200});
  script().Move({150, 200});
  script().Release();
  Step(1);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::mousePosition().x, 100);
  Step(1);
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition.x, 50);
  Step(1);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  // The ended touch stays listed for the frame of its release, though the button already reads as
  // not held, and is gone a frame later.
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  Step(1);
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

TEST_F(WidgetTest, SecondFingerAndTheBackKey) {
  InputModule& in = *InputModule::Current();
  // 3 and 4 are finger ids, while GetTouch takes an index into the current touches.
  in.QueuePointerDown(3, {10, 10});
  in.QueuePointerDown(4, {20, 20});
  in.QueueKeyDown(KeyCode::Escape);
  Step(1);
  EXPECT_EQ(Input::touchCount(), 2);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  Input::SetMultiTouchEnabled(false);
  EXPECT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 3) << "the first finger is the primary one";
  // Finger 4 is still down, but the mouse button follows the first finger, so lifting that one
  // reads as a button release.
  in.QueuePointerUp(3, {10, 10});
  Step(1);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
}
