/*
 * Checks which UI element receives pointer input and in what order its events arrive. The tests
 * place probed images on canvases, drive them through script(), step frames so that the input is
 * handled, and compare the shared journal with the expected entries; others ask RaycastTopmost
 * directly. Positions on a screen canvas are offsets from its centre, so an element at {300, 0} is
 * pressed at {540 + 300, 960}.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderBackend.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerHandlers.h"

using namespace engine;

namespace {

// Writes every pointer event it gets into a shared journal.
class Probe : public Behaviour,
              public IPointerDownHandler,
              public IPointerUpHandler,
              public IPointerClickHandler,
              public IPointerEnterHandler,
              public IPointerExitHandler {
 public:
  Probe(std::vector<std::string>* journal, std::string tag) : journal_(journal), tag_(std::move(tag)) {}
  void OnPointerDown(PointerEventData&) override { journal_->push_back(tag_ + ".down"); }
  void OnPointerUp(PointerEventData&) override { journal_->push_back(tag_ + ".up"); }
  void OnPointerClick(PointerEventData&) override { journal_->push_back(tag_ + ".click"); }
  void OnPointerEnter(PointerEventData&) override { journal_->push_back(tag_ + ".enter"); }
  void OnPointerExit(PointerEventData&) override { journal_->push_back(tag_ + ".exit"); }

 private:
  // Not owned, and must outlive the probe. All probes of a test share it, so entries from
  // different elements keep their order relative to each other.
  std::vector<std::string>* journal_;
  std::string tag_;
};

}  // namespace

class PointerRoutingTest : public UiTest {
 protected:
  Image* Probed(const std::string& tag, Transform* parent, Vector2 pos, Vector2 size) {
    Image* img = Target(tag, parent, pos, size);
    img->gameObject().AddComponent<Probe>(&journal, tag);
    return img;
  }
  std::vector<std::string> journal;
  static constexpr Vector2 kCentre{540, 960};
};

TEST_F(PointerRoutingTest, TheTopmostTargetTakesTheWholeClick) {
  RectTransform* canvas = MakeCanvas();
  Probed("back", canvas, {0, 0}, {600, 600});
  Probed("front", canvas, {0, 0}, {200, 200});  // later sibling: drawn on top
  script().Tap(kCentre);
  Step(2);
  EXPECT_EQ(journal, (std::vector<std::string>{"front.enter", "front.down", "front.up", "front.click"}));
  journal.clear();
  // x is 790, 250 right of the centre: beyond the front's half width of 100 but within the back's
  // 300.
  script().Tap({540 + 250, 960});  // only the back one is there
  Step(2);
  // Lifting the finger did not end the hover, so front's exit is written only now, when the second
  // tap lands elsewhere.
  EXPECT_EQ(journal, (std::vector<std::string>{"front.exit", "back.enter", "back.down", "back.up", "back.click"}));
}

TEST_F(PointerRoutingTest, AGroupThatDoesNotBlockLetsThePointerThrough) {
  RectTransform* canvas = MakeCanvas();
  Probed("back", canvas, {0, 0}, {600, 600});
  Image* front = Probed("front", canvas, {0, 0}, {200, 200});
  // The group sits on front itself, so the raycast passes through that image and lands on back.
  front->gameObject().AddComponent<CanvasGroup>()->blocksRaycasts = false;
  EXPECT_EQ(events().RaycastTopmost(kCentre), GameObject::Find("back"));
  front->raycastTarget = true;
  front->gameObject().GetComponent<CanvasGroup>()->blocksRaycasts = true;
  EXPECT_EQ(events().RaycastTopmost(kCentre), &front->gameObject());
  // The group blocks again here, so the image's own flag alone has to take it out of the raycast.
  front->raycastTarget = false;
  EXPECT_EQ(events().RaycastTopmost(kCentre), GameObject::Find("back"));
}

TEST_F(PointerRoutingTest, ReleasingElsewhereIsNoClick) {
  RectTransform* canvas = MakeCanvas();
  Probed("a", canvas, {-300, 0}, {200, 200});
  Probed("b", canvas, {300, 0}, {200, 200});
  script().Press({540 - 300, 960});
  script().Move({540 + 300, 960});
  script().Release();
  Step(3);
  // a covers x 140 to 340 and b 740 to 940, so the press at 240 and the release at 840 hit
  // different elements. The up still goes to a, where the press began, and after b's enter;
  // neither gets a click.
  EXPECT_EQ(journal, (std::vector<std::string>{"a.enter", "a.down", "a.exit", "b.enter", "a.up"}));
}

// A held, still finger: the element under it goes away, the finger moves
// onto another, and one more slides under it before it lifts.
TEST_F(PointerRoutingTest, AStillFingerFollowsWhatChangesUnderIt) {
  RectTransform* canvas = MakeCanvas();
  Image* a = Probed("a", canvas, {0, 0}, {200, 200});
  Probed("b", canvas, {300, 0}, {200, 200});
  script().Press(kCentre);
  Step(2);
  EXPECT_TRUE(events().IsPointerOverGameObject());
  // No pointer movement follows, so the hover has to be worked out again from the scene rather
  // than from input.
  a->gameObject().SetActive(false);
  Step(2);
  EXPECT_FALSE(events().IsPointerOverGameObject());
  journal.clear();
  script().Move({540 + 300, 960});
  Step(2);
  EXPECT_EQ(journal, (std::vector<std::string>{"b.enter"}));
  journal.clear();
  Probed("c", canvas, {300, 0}, {200, 200});  // on top of b
  script().Release();
  Step(2);
  // The finger has not moved since it reached b; c simply appeared on top. Neither of them
  // received the press, so the release gives them no up and no click.
  EXPECT_EQ(journal, (std::vector<std::string>{"b.exit", "c.enter"}));
}

TEST_F(PointerRoutingTest, HigherCanvasesAndOverlaysComeFirst) {
  // Low is created first but has the higher order, 5 against 1, so a raycast that went by creation
  // order would pick the wrong one.
  RectTransform* low = MakeCanvas("Low", 5);
  RectTransform* high = MakeCanvas("High", 1);
  Probed("low", low, {0, 0}, {200, 200});
  Probed("high", high, {0, 0}, {200, 200});
  EXPECT_EQ(events().RaycastTopmost(kCentre), GameObject::Find("low")) << "sorting order beats creation order";
  int id = RenderBackend::Current()->overlay().Add([](OverlayPainter&) {}, true);
  script().Tap(kCentre);
  Step(2);
  // Not even an enter is written, so the overlay stops hovering as well as clicks.
  EXPECT_TRUE(journal.empty()) << "a blocking overlay keeps the pointer";
  RenderBackend::Current()->overlay().Remove(id);
  script().Tap(kCentre);
  Step(2);
  EXPECT_EQ(journal.back(), "low.click");
}

TEST_F(PointerRoutingTest, WorldSpaceCanvasesTakePartThroughTheCamera) {
  GameObject* cam = GameObject::Create("Camera");
  cam->SetTag("MainCamera");
  cam->transform().SetPosition({0, 0, -10});
  cam->AddComponent<Camera>();
  GameObject* board = GameObject::CreateWith<RectTransform>("Board");
  auto* canvas = board->AddComponent<Canvas>();
  canvas->SetRenderMode(RenderMode::WorldSpace);
  RectOf(board)->SetSizeDelta({4, 4});
  // The sign covers x 0.5 to 1.5 on a board at the origin, so a ray through the screen's centre,
  // at x 0, passes beside it.
  Probed("sign", &board->transform(), {1, 0}, {1, 1});
  EXPECT_EQ(events().RaycastTopmost(kCentre), nullptr) << "the centre misses the sign";
  // Projecting the sign's centre through the same camera gives the screen point that must hit it.
  Vector3 s = cam->GetComponent<Camera>()->WorldToScreenPoint({1, 0, 0});
  EXPECT_EQ(events().RaycastTopmost({s.x, s.y}), GameObject::Find("sign")) << s.x << "," << s.y;
  script().Tap({s.x, s.y});
  Step(2);
  ASSERT_FALSE(journal.empty());
  EXPECT_EQ(journal.back(), "sign.click");
  // A screen canvas covers the world board.
  RectTransform* screen = MakeCanvas();
  Probed("hud", screen, {0, 0}, {1080, 1920});
  EXPECT_EQ(events().RaycastTopmost({s.x, s.y}), GameObject::Find("hud"));
}

TEST_F(PointerRoutingTest, ButtonsClickOnlyWhileInteractable) {
  RectTransform* canvas = MakeCanvas();
  Image* face = Target("OkButton", canvas, {100, -400}, {300, 120});
  auto* button = face->gameObject().AddComponent<Button>();
  int clicks = 0;
  button->onClick.Add([&] { ++clicks; });
  ASSERT_TRUE(script().TapButton("OkButton"));
  EXPECT_FALSE(script().TapButton("NoSuchButton"));
  Step(2);
  EXPECT_EQ(clicks, 1);
  auto* group = canvas->gameObject().AddComponent<CanvasGroup>();
  // The group is on the canvas, not the button, so the setting has to reach the button through its
  // parent.
  group->interactable = false;
  script().TapButton("OkButton");
  Step(2);
  EXPECT_EQ(clicks, 1) << "the group switched input off";
  EXPECT_EQ(face->tint(), button->disabledColor);
  group->interactable = true;
  // The group is switched on again first, so only the button's own flag can hold back the next
  // click.
  button->SetInteractable(false);
  script().TapButton("OkButton");
  Step(2);
  EXPECT_EQ(clicks, 1);
  // With the button interactable again, an unchanged count can only come from the emptied listener
  // list.
  button->SetInteractable(true);
  button->onClick.RemoveAll();
  script().TapButton("OkButton");
  Step(2);
  EXPECT_EQ(clicks, 1) << "no listeners left";
}

TEST_F(PointerRoutingTest, PressedButtonTintsWhileHeld) {
  RectTransform* canvas = MakeCanvas();
  Image* face = Target("B", canvas, {0, 0}, {300, 120});
  auto* button = face->gameObject().AddComponent<Button>();
  // Press and release are sent separately, with a frame between them, so that the held state can
  // be observed.
  script().Press(kCentre);
  Step(1);
  EXPECT_TRUE(button->isPressed());
  EXPECT_EQ(face->tint(), button->pressedColor);
  script().Release();
  Step(1);
  EXPECT_FALSE(button->isPressed());
}
