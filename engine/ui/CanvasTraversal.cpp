#include "engine/ui/CanvasTraversal.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <typeinfo>

#include "engine/core/FastCast.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

struct GroupState {
  float alpha = 1.0f;
  bool blocks = true;
  bool interactable = true;
};

// What a component is to the walk. Looked up once per component type: the
// walk meets every component of every interface object each frame.
struct UiRoles {
  const CanvasGroup* group = nullptr;
  Graphic* graphic = nullptr;
  const RectMask2D* mask = nullptr;
};

UiRoles RolesOf(Component* c) {
  struct Offsets {
    std::ptrdiff_t group = -1, graphic = -1, mask = -1;
  };
  static thread_local TypeMemo<Offsets, 128> memo;
  auto* bytes = reinterpret_cast<char*>(c);
  const Offsets& e = memo.Get(&typeid(*c), [&] {
    auto offset = [bytes](const void* p) { return p ? static_cast<const char*>(p) - bytes : std::ptrdiff_t{-1}; };
    return Offsets{offset(dynamic_cast<CanvasGroup*>(c)), offset(dynamic_cast<Graphic*>(c)),
                   offset(dynamic_cast<RectMask2D*>(c))};
  });
  UiRoles roles;
  if (e.group >= 0) roles.group = reinterpret_cast<const CanvasGroup*>(bytes + e.group);
  if (e.graphic >= 0) roles.graphic = reinterpret_cast<Graphic*>(bytes + e.graphic);
  if (e.mask >= 0) roles.mask = reinterpret_cast<const RectMask2D*>(bytes + e.mask);
  return roles;
}

void WalkObject(const GameObject& go, GroupState state, std::vector<const RectTransform*>& masks,
                const std::function<void(const GraphicVisit&)>& visit) {
  if (!go.activeInHierarchy()) return;
  // The object's groups all count before any of its graphics; its first
  // mask clips them.
  const RectMask2D* mask = nullptr;
  // The graphics met on the way, visited once every group has counted; an
  // object seldom holds more than a few.
  constexpr size_t kKept = 8;
  std::array<Graphic*, kKept> graphics{};
  size_t graphicCount = 0;
  for (const auto& c : go.components()) {
    const UiRoles roles = RolesOf(c.get());
    if (roles.graphic) {
      if (graphicCount < kKept) graphics[graphicCount] = roles.graphic;
      ++graphicCount;
    }
    if (roles.mask && !mask) mask = roles.mask;
    const CanvasGroup* group = roles.group;
    if (!group || !group->enabled()) continue;
    if (group->ignoreParentGroups) state = {};
    state.alpha *= group->alpha;
    state.blocks = state.blocks && group->blocksRaycasts;
    state.interactable = state.interactable && group->interactable;
  }
  bool pushed = false;
  if (mask && mask->enabled()) {
    if (const auto* rt = FastCast<const RectTransform>(&go.transform())) {
      masks.push_back(rt);
      pushed = true;
    }
  }
  auto show = [&](Graphic* g) {
    if (g->enabled()) visit({g, state.alpha, state.blocks, state.interactable, &masks});
  };
  if (graphicCount <= kKept) {
    for (size_t i = 0; i < graphicCount; ++i) show(graphics[i]);
  } else {
    for (const auto& c : go.components()) {
      if (Graphic* g = RolesOf(c.get()).graphic) show(g);
    }
  }
  for (int i = 0; i < go.ChildObjectCount(); ++i) {
    const GameObject& child = go.ChildObject(i);
    // A nested canvas that is disabled hides nothing; it is just an object.
    WalkObject(child, state, masks, visit);
  }
  if (pushed) masks.pop_back();
}

}  // namespace

void CanvasTraversal::Walk(const Canvas& canvas, const std::function<void(const GraphicVisit&)>& visit) {
  std::vector<const RectTransform*> masks;
  GroupState state;
  // Groups above the canvas still count, as they would for any element.
  for (Transform* t = canvas.transform().parent(); t; t = t->parent()) {
    if (const auto* g = t->gameObject().GetComponent<CanvasGroup>(); g && g->enabled()) {
      state.alpha *= g->alpha;
      state.blocks = state.blocks && g->blocksRaycasts;
      state.interactable = state.interactable && g->interactable;
      if (g->ignoreParentGroups) break;
    }
  }
  WalkObject(canvas.gameObject(), state, masks, visit);
}

}  // namespace engine
