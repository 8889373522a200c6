#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace Orvane {
class AchievementBase;
}
class AchievementRow;

/// The sliding list of goals on the end screen: one row per goal reached
/// this match (and the challenge goal), each sliding in from the right a
/// little after the one above.
class AchievementViewer : public engine::Behaviour {
 public:
  /// Makes one row under the given parent.
  using RowTemplate = std::function<AchievementRow*(engine::Transform& parent)>;

  engine::Ref<engine::CanvasGroup> canvasGroup;
  /// The rows' container; its vertical layout places them.
  engine::Ref<engine::RectTransform> content;
  RowTemplate rowTemplate;
  /// Rows kept at most (0: every goal).
  int maxRows = 0;
  /// Rows the list's window shows at once; the rest scroll into it.
  int visibleRows = 0;
  /// The window the rows scroll in (optional); back at the top for every new list.
  engine::Ref<engine::ScrollRect> scroll;
  /// Says how many rows wait below the window ("+2 more"); hidden when all fit (optional).
  engine::Ref<engine::Text> moreText;

  /// Shows the whole achievement set (built once).
  void Open();
  /// Shows these goals, slides them in, and remembers what closing runs.
  void OpenWith(const std::vector<std::shared_ptr<Orvane::AchievementBase>>& achievements,
                std::function<void()> onComplete);
  /// Runs the completion when there is one (the list stays up); otherwise hides at once.
  void Close();
  /// Replaces the rows with one per goal.
  void Init(const std::vector<std::shared_ptr<Orvane::AchievementBase>>& achievements);
  /// Slides one row in from the right after the delay.
  static engine::Sequence AnimInsert(engine::Ref<engine::RectTransform> child, float delay);

  /// True once rows were built.
  bool IsInited() const { return inited; }

 private:
  void StartInsertAnimation();
  std::function<void()> onComplete;
  bool inited = false;
};
