#pragma once

namespace engine {
class Transform;
}
class HumanGroup;

/// Builds crowds: a handful of figures moving as one body with one collider
/// on the layer "Human". Several ordinary kinds differ in size and dress;
/// the rare crowd is made of rainbow figures.
class CrowdTemplate {
 public:
  /// Number of ordinary kinds.
  static constexpr int KindCount = 4;
  /// An ordinary crowd of the given kind (3 to 7 figures), inactive, under parent.
  static HumanGroup* Build(int kind, engine::Transform& parent);
  /// The rare rainbow crowd, inactive, under parent.
  static HumanGroup* BuildRare(engine::Transform& parent);
};
