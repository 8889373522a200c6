#pragma once

#include "engine/core/Component.h"

namespace engine {

/// Clips everything below this element to its rectangle, for drawing and
/// for pointer hits (the viewport of a scroll list).
class RectMask2D : public Behaviour {};

}  // namespace engine
