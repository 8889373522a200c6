#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine {

// The pointer events an interface component can take. Each is its own small
// interface so that an event bubbles up to the nearest object that handles
// that event: a button inside a scroll list takes the click while the list
// takes the drag.

/// The pointer went down on this element.
class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& data) = 0;
};

/// The pointer that went down on this element came up (anywhere).
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& data) = 0;
};

/// The pointer went down and came up on this element.
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& data) = 0;
};

/// The pointer came over this element.
class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEventData& data) = 0;
};

/// The pointer left this element.
class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData& data) = 0;
};

/// The pressed pointer moves: begin, every move, end.
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& data) = 0;
  virtual void OnDrag(PointerEventData& data) = 0;
  virtual void OnEndDrag(PointerEventData& data) = 0;
};

/// This element was selected (a text field in focus) and something else was pressed.
class IDeselectHandler {
 public:
  virtual ~IDeselectHandler() = default;
  virtual void OnDeselect() = 0;
};

}  // namespace engine
