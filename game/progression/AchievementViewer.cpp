/*
 * Builds the list of goal rows, slides them in and handles closing. Init replaces the rows and
 * sets the scroll position. Open calls it only while nothing has been built, whereas OpenWith
 * calls it every time and starts the slide a frame later. The slide reads each row's resting place
 * from the layout, so the layout must run before it and stay off until the last row has landed.
 */
#include "game/progression/AchievementViewer.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "framework/user/AchievementManager.h"
#include "game/match/CanvasGroupExtensions.h"
#include "game/match/LerpUtil.h"
#include "game/progression/AchievementRow.h"
#include "game/progression/SoundManager.h"

namespace {
constexpr float kFirstDelay = 0.3f;
constexpr float kStagger = 0.2f;
constexpr float kSlide = 0.5f;
}  // namespace

void AchievementViewer::Open() {
  if (!inited) Init(Orvane::AchievementManager::Instance().achievements);
  if (canvasGroup) CanvasGroupExtensions::AnimShow(*canvasGroup, *this);
}

void AchievementViewer::OpenWith(const std::vector<std::shared_ptr<Orvane::AchievementBase>>& achievements,
                                 std::function<void()> complete) {
  onComplete = std::move(complete);
  Init(achievements);
  if (canvasGroup) CanvasGroupExtensions::AnimShow(*canvasGroup, *this);
  // The delayed call holds a Ref and tests it, since this component may be gone by the next frame.
  engine::Ref<AchievementViewer> self(this);
  LerpUtil::Delay1FrameStart(*this, [self] {
    if (self) self->StartInsertAnimation();
  });
}

void AchievementViewer::StartInsertAnimation() {
  if (!content) return;
  auto* layout = content->gameObject().GetComponent<engine::VerticalLayoutGroup>();
  if (layout) {
    // Rows hold their places while they slide; the layout would snap them back.
    layout->LayoutNow();
    layout->SetEnabled(false);
  }
  float delay = kFirstDelay;
  for (int i = 0; i < content->childCount(); ++i) {
    auto* child = dynamic_cast<engine::RectTransform*>(content->GetChild(i));
    // A child that is skipped takes no slot in the stagger.
    if (!child) continue;
    StartSequence(AnimInsert(child, delay));
    delay += kStagger;
  }
  engine::Ref<engine::VerticalLayoutGroup> ref(layout);
  // With three rows the delay ends at 0.9, the last row starts at 0.7 and lands at 1.2, which is
  // 0.9 + 0.5 - 0.2.
  LerpUtil::DelayStart(*this, delay + kSlide - kStagger, [ref] {
    if (ref) ref->SetEnabled(true);
  });
}

engine::Sequence AchievementViewer::AnimInsert(engine::Ref<engine::RectTransform> child, float delay) {
  if (!child) co_return;
  const float width = child->rect().width;
  const engine::Vector2 at = child->anchoredPosition();
  const float to = at.x, from = to + 1.2f * width, y = at.y;
  // Moved aside before the wait, so the row doesn't show at its resting place during its delay.
  child->SetAnchoredPosition({from, y});
  co_await engine::Seconds{delay};
  if (SoundManager* sound = SoundManager::Find()) SoundManager::Play(sound->Achievement);
  co_await LerpUtil::LerpSineOut(kSlide, [child, from, to, y](float p) {
    if (child) child->SetAnchoredPosition({from + (to - from) * p, y});
  });
}

void AchievementViewer::Init(const std::vector<std::shared_ptr<Orvane::AchievementBase>>& achievements) {
  inited = true;
  if (!content) return;
  // Runs backwards because unparenting a row shortens the child list.
  for (int i = content->childCount() - 1; i >= 0; --i) {
    engine::GameObject& row = content->GetChild(i)->gameObject();
    // Out of the list at once, so the new rows are the only children.
    row.transform().SetParent(nullptr, false);
    engine::Object::Destroy(&row);
  }
  const size_t shown = maxRows > 0 ? std::min(achievements.size(), static_cast<size_t>(maxRows)) : achievements.size();
  // With 7 goals, maxRows 5 and visibleRows 3, five rows are built and the text reads "+2 more";
  // goals cut by maxRows are not counted.
  const size_t fit = visibleRows > 0 ? std::min(shown, static_cast<size_t>(visibleRows)) : shown;
  if (moreText) {
    const size_t below = shown - fit;
    moreText->gameObject().SetActive(below > 0);
    moreText->SetText("+" + std::to_string(below) + " more");
  }
  if (!rowTemplate) return;
  for (size_t i = 0; i < shown; ++i) {
    if (AchievementRow* row = rowTemplate(*content)) row->Init(achievements[i]);
  }
  // The content grows with its rows, so the window scrolls over all of them.
  if (auto* layout = content->gameObject().GetComponent<engine::VerticalLayoutGroup>()) layout->LayoutNow();
  if (scroll) scroll->SetVerticalNormalizedPosition(1.0f);
}

void AchievementViewer::Close() {
  if (onComplete) {
    onComplete();
    return;
  }
  if (canvasGroup) CanvasGroupExtensions::Hide(*canvasGroup);
}
