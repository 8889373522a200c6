#pragma once

namespace engine {
class CanvasGroup;
struct Vector2;
}  // namespace engine
class AchievementViewer;

/// Builds the end screen's list of the goals a match reached into its
/// group: a small title, the rows' container below it (room for a few
/// compact rows, and a "+N more" note), and the row template.
class AchievementListBuilder {
 public:
  /// top: where the list's title starts, in the group's coordinates.
  static AchievementViewer* Build(engine::CanvasGroup& screen, const engine::Vector2& top);
};
