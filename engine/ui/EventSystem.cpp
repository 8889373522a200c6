/*
 * Finds what lies under the primary pointer and turns its movement and presses into handler calls.
 * Process drives each round: PointerHit yields the object under the pointer, then Hover, Press,
 * Drag and Release run in that order as the input calls for them, sharing the press state. A
 * raycast gathers hits from the active root canvases through CanvasTraversal and sorts them front
 * to back. Handlers are then found by climbing from the hit object through its parents.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <functional>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/FastCast.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputModule.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderBackend.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasTraversal.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// The nearest object at or above 'from' with an enabled component taking H.
template <class H>
GameObject* FindHandler(GameObject* from) {
  for (GameObject* go = from; go; go = go->ParentObject()) {
    for (const auto& c : go->components()) {
      if (FastCast<H>(c.get()) && c->isActiveAndEnabled()) return go;
    }
  }
  return nullptr;
}

// Calls f on the enabled H components of go itself, not of its parents; a null go does nothing.
// The targets are gathered first because a handler may change the component list, and one whose
// Ref has gone null by its turn is skipped.
template <class H, class F>
void Execute(GameObject* go, F f) {
  if (!go) return;
  std::vector<Ref<Component>> targets;
  for (const auto& c : go->components()) {
    if (dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled()) targets.emplace_back(c.get());
  }
  for (auto& ref : targets) {
    if (Component* c = ref.Get()) f(*dynamic_cast<H*>(c));
  }
}

// Where a screen point lands on a graphic's plane, in its local units, and
// how far along the ray that is (0 for screen canvases).
bool LocalPoint(const Graphic& g, const Canvas& root, const Vector2& screen, Vector2& local, float& distance) {
  const Transform& t = g.transform();
  if (root.renderMode() == RenderMode::ScreenSpaceOverlay) {
    // Overlay world units are screen pixels, so the point only needs the graphic's own depth to
    // lie on its plane.
    Vector3 p = t.InverseTransformPoint({screen.x, screen.y, t.position().z});
    local = {p.x, p.y};
    distance = 0;
    return true;
  }
  const Camera* cam = root.eventCamera();
  if (!cam) return false;
  Vector3 origin, dir;
  cam->ScreenPointToRay(screen, origin, dir);
  // In local space the graphic's plane is z = 0, so the ray meets it where lo.z + s * ld.z = 0.
  // With lo.z = -10 and ld.z = 2, s is 5. A ray almost parallel to the plane, or a plane behind
  // the origin, gives no hit.
  Vector3 lo = t.InverseTransformPoint(origin), ld = t.InverseTransformPoint(origin + dir) - lo;
  if (std::fabs(ld.z) < 1e-8f) return false;
  float s = -lo.z / ld.z;
  if (s < 0) return false;
  Vector3 hit = lo + ld * s;
  local = {hit.x, hit.y};
  // Measured in world space, since local lengths change with each graphic's scale and could not be
  // compared between canvases.
  distance = Vector3::Distance(origin, t.TransformPoint(hit));
  return true;
}

// Masks clip pointer hits on screen canvases as they clip the drawing.
bool InsideMasks(const GraphicVisit& v, const Canvas& root, const Vector2& screen) {
  if (root.renderMode() != RenderMode::ScreenSpaceOverlay) return true;
  for (const RectTransform* m : *v.masks) {
    Vector3 p = m->InverseTransformPoint({screen.x, screen.y, m->position().z});
    Rect r = m->rect();
    // Points on the edge count as inside; being outside a single mask is enough to lose the hit.
    if (p.x < r.xMin() || p.x > r.xMax() || p.y < r.yMin() || p.y > r.yMax()) return false;
  }
  return true;
}

// A graphic under the point with its sort keys. canvasIndex is the canvas's place in
// Canvas::all(), and order is the graphic's turn in that canvas's walk, starting at 1.
struct Hit {
  Graphic* graphic;
  bool overlay;
  int sortingOrder;
  int canvasIndex;
  int order;
  float distance;
};

}  // namespace

EventSystem* EventSystem::current() {
  return Engine::HasCurrent() ? Engine::Current().FindModule<EventSystem>() : nullptr;
}

std::vector<Graphic*> EventSystem::RaycastAll(const Vector2& screen) const {
  std::vector<Graphic*> out;
  RaycastInto(screen, out);
  return out;
}

void EventSystem::RaycastInto(const Vector2& screen, std::vector<Graphic*>& out) const {
  // Pointer routing asks every frame while a finger is down; keep the buffer.
  static thread_local std::vector<Hit> hits;
  hits.clear();
  const auto& canvases = Canvas::all();
  for (size_t ci = 0; ci < canvases.size(); ++ci) {
    const Canvas& canvas = *canvases[ci];
    // A nested canvas is reached by the walk of its root; starting from it as well would list its
    // graphics twice.
    if (!canvas.isRootCanvas() || !canvas.isActiveAndEnabled()) continue;
    int order = 0;
    auto visit = [&](const GraphicVisit& v) {
      // Counted before any test, so order stays the drawing position even when earlier graphics
      // are passed over.
      ++order;
      if (!v.graphic->raycastTarget || !v.blocksRaycasts) return;
      Vector2 local;
      float distance = 0;
      if (!LocalPoint(*v.graphic, canvas, screen, local, distance)) return;
      if (!v.graphic->IsHit(local) || !InsideMasks(v, canvas, screen)) return;
      hits.push_back({v.graphic, canvas.renderMode() == RenderMode::ScreenSpaceOverlay, canvas.sortingOrder,
                      static_cast<int>(ci), order, distance});
    };
    // By reference: a std::function around this lambda would allocate per call.
    CanvasTraversal::Walk(canvas, std::ref(visit));
  }
  // Overlay hits come before world ones. Between overlays the higher sortingOrder wins, then the
  // canvas later in Canvas::all(). Within one canvas of either kind the graphic drawn later wins,
  // so order 7 goes ahead of order 3.
  std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
    if (a.overlay != b.overlay) return a.overlay;
    if (a.overlay) {
      if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
      if (a.canvasIndex != b.canvasIndex) return a.canvasIndex > b.canvasIndex;
      return a.order > b.order;
    }
    if (a.canvasIndex != b.canvasIndex) {
      if (std::fabs(a.distance - b.distance) > 1e-4f) return a.distance < b.distance;
      return a.sortingOrder > b.sortingOrder;
    }
    return a.order > b.order;
  });
  out.clear();
  for (const Hit& h : hits) out.push_back(h.graphic);
}

GameObject* EventSystem::RaycastTopmost(const Vector2& screen) const {
  RaycastInto(screen, topmost_);
  return topmost_.empty() ? nullptr : &topmost_.front()->gameObject();
}

GameObject* EventSystem::currentSelectedGameObject() const { return selected_.Get(); }

void EventSystem::SetSelectedGameObject(GameObject* object) {
  GameObject* old = selected_.Get();
  if (old == object) return;
  // Stored before the old object is told, so an OnDeselect handler that asks for the selection
  // already sees the new one.
  selected_ = object;
  Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
}

void EventSystem::PollInput() { Process(); }

void EventSystem::BeforeSceneUnload() {
  // Pointer state is dropped without sending exit, up or end of drag. Clearing raycastValid_
  // forces a new raycast on the next round.
  hovered_ = enterTarget_ = press_ = drag_ = selected_ = nullptr;
  pressing_ = dragging_ = eligibleForClick_ = raycastValid_ = false;
}

// A press or a release always looks afresh, so a click lands on what is under
// the finger now. Between them, with the pointer still, the last hit stands
// while it lives and shows; an element that slid under a still finger is
// entered once the finger moves (or on its release).
GameObject* EventSystem::PointerHit(const InputModule& in, bool blocked) {
  const Vector2 pos = in.primaryPosition();
  GameObject* last = hovered_.Get();
  // A null last counts as gone only if the last raycast had found something; otherwise null is the
  // answer itself and can be reused.
  const bool lastGone = raycastFoundHit_ && (!last || !last->activeInHierarchy());
  const bool still = raycastValid_ && pos == raycastPosition_ && blocked == raycastBlocked_ &&
                     Canvas::all().size() == raycastCanvases_ && !in.primaryDown() && !in.primaryUp() && !lastGone;
  if (still) return last;
  // Blocked input counts as hitting nothing, so Hover sends the exit and a press finds no handler.
  GameObject* hit = blocked ? nullptr : RaycastTopmost(pos);
  raycastPosition_ = pos;
  raycastBlocked_ = blocked;
  raycastCanvases_ = Canvas::all().size();
  raycastFoundHit_ = hit != nullptr;
  raycastValid_ = true;
  return hit;
}

void EventSystem::Process() {
  InputModule* in = InputModule::Current();
  if (!in) return;
  const RenderBackend* backend = RenderBackend::Current();
  bool blocked = backend && backend->overlay().blocksInput();
  Vector2 pos = in->primaryPosition();
  GameObject* hit = PointerHit(*in, blocked);
  Vector2 delta = pos - lastPosition_;
  Hover(hit, pos);
  // Press comes before Release so that a tap reported down and up in the same round still clicks.
  if (in->primaryDown()) Press(hit, pos);
  // Also runs on the release, so the last movement reaches the drag handler before OnEndDrag.
  if (pressing_ && (in->primaryHeld() || in->primaryUp())) Drag(pos, delta);
  if (in->primaryUp() && pressing_) Release(hit, pos);
  lastPosition_ = pos;
}

void EventSystem::Hover(GameObject* hit, const Vector2& pos) {
  hovered_ = hit;
  GameObject* target = FindHandler<IPointerEnterHandler>(hit);
  if (!target) target = FindHandler<IPointerExitHandler>(hit);
  GameObject* old = enterTarget_.Get();
  // Moving between children of the same target changes hovered_ but sends no exit or enter.
  if (target == old) return;
  PointerEventData data;
  data.position = pos;
  data.hovered = hit;
  Execute<IPointerExitHandler>(old, [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
  enterTarget_ = target;
  Execute<IPointerEnterHandler>(target, [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
}

void EventSystem::Press(GameObject* hit, const Vector2& pos) {
  GameObject* down = FindHandler<IPointerDownHandler>(hit);
  GameObject* press = down ? down : FindHandler<IPointerClickHandler>(hit);
  // A press anywhere but on the focused object, empty space included, takes the focus away.
  if (selected_.Get() && selected_.Get() != press) SetSelectedGameObject(nullptr);
  pressing_ = true;
  dragging_ = false;
  eligibleForClick_ = true;
  pressPosition_ = pos;
  press_ = press;
  // Looked up apart from press_: for a button inside a draggable list, press_ is the button and
  // drag_ the list until Drag settles who keeps the gesture.
  drag_ = FindHandler<IDragHandler>(hit);
  PointerEventData data;
  data.position = data.pressPosition = pos;
  data.pointerPress = press;
  data.hovered = hit;
  Execute<IPointerDownHandler>(down, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
}

void EventSystem::Drag(const Vector2& pos, const Vector2& delta) {
  GameObject* drag = drag_.Get();
  if (!drag) return;
  PointerEventData data;
  data.position = pos;
  data.delta = delta;
  data.pressPosition = pressPosition_;
  data.pointerPress = press_.Get();
  // The straight distance from the press counts, not the path travelled. At a threshold of 10, a
  // pointer now 6 across and 8 up is exactly 10 away and starts the drag.
  if (!dragging_ && Vector2::Distance(pos, pressPosition_) >= pixelDragThreshold) {
    dragging_ = true;
    data.dragging = true;
    Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnBeginDrag(data); });
    if (press_.Get() && press_.Get() != drag) {
      // The list took the gesture: the button under the finger lets go.
      Execute<IPointerUpHandler>(press_.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
      // With both cleared, Release sends neither a second pointer up nor a click.
      press_ = nullptr;
      eligibleForClick_ = false;
    }
  }
  // The round that begins the drag also gets OnDrag, with that round's delta alone; earlier
  // movement below the threshold is not in it.
  if (dragging_ && delta.sqrMagnitude() > 0) {
    data.dragging = true;
    Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(data); });
  }
}

void EventSystem::Release(GameObject* hit, const Vector2& pos) {
  PointerEventData data;
  data.position = pos;
  data.pressPosition = pressPosition_;
  data.pointerPress = press_.Get();
  data.hovered = hit;
  data.dragging = dragging_;
  GameObject* press = press_.Get();
  // Up goes to the pressed object wherever the pointer is now, while a click also needs the
  // release to find that same object. Sliding off a button before letting go therefore gives an up
  // and no click.
  Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
  GameObject* clickUp = FindHandler<IPointerClickHandler>(hit);
  if (press && eligibleForClick_ && clickUp == press) {
    Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
  }
  // A press that stayed below the threshold had no OnBeginDrag and so gets no OnEndDrag.
  if (dragging_) Execute<IDragHandler>(drag_.Get(), [&](IDragHandler& h) { h.OnEndDrag(data); });
  pressing_ = dragging_ = eligibleForClick_ = false;
  press_ = drag_ = nullptr;
}

}  // namespace engine
