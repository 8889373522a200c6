#include "engine/ui/CanvasTraversal.h"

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

void WalkObject(const GameObject& go, GroupState state, std::vector<const RectTransform*>& masks,
                const std::function<void(const GraphicVisit&)>& visit) {
  if (!go.activeInHierarchy()) return;
  for (const auto& c : go.components()) {
    const auto* group = FastCast<const CanvasGroup>(c.get());
    if (!group || !group->enabled()) continue;
    if (group->ignoreParentGroups) state = {};
    state.alpha *= group->alpha;
    state.blocks = state.blocks && group->blocksRaycasts;
    state.interactable = state.interactable && group->interactable;
  }
  const RectMask2D* mask = go.GetComponent<RectMask2D>();
  bool pushed = false;
  if (mask && mask->enabled()) {
    if (const auto* rt = FastCast<const RectTransform>(&go.transform())) {
      masks.push_back(rt);
      pushed = true;
    }
  }
  for (const auto& c : go.components()) {
    auto* g = FastCast<Graphic>(c.get());
    if (g && g->enabled()) visit({g, state.alpha, state.blocks, state.interactable, &masks});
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
