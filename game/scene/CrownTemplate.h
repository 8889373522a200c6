#pragma once

namespace engine {
class Transform;
}

/// Builds the leader's crown: a gold band with five points, a gem set under
/// each point and a pearl on each tip, one mesh in one draw. It is drawn over
/// the city so the leader is found at a glance. The object starts inactive.
class CrownTemplate {
 public:
  static engine::Transform* Build();
};
