#pragma once

namespace engine {
class CanvasGroup;
}
class AchievementViewer;

/// Builds the results list of achievements into its screen: a panel with a
/// title, the rows' container and the close button, and the row template.
class AchievementListBuilder {
 public:
  static AchievementViewer* Build(engine::CanvasGroup& screen);
};
