/*
 * Panels join a shared list in Awake and leave it in OnDestroy; both static queries scan that list
 * and ask IsShown afresh, so no shown state is stored.
 */
#include "game/presentation/ModalPanel.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace {
// A shown panel fading out under this opacity no longer hides the world.
constexpr float kShownAlpha = 0.05f;

std::vector<engine::Ref<ModalPanel>>& Panels() {
  static std::vector<engine::Ref<ModalPanel>> panels;
  return panels;
}
}  // namespace

void ModalPanel::Awake() {
  if (!group) group = GetComponent<engine::CanvasGroup>();
  Panels().emplace_back(this);
}

void ModalPanel::OnDestroy() {
  std::erase_if(Panels(), [this](const engine::Ref<ModalPanel>& p) { return !p || p.Get() == this; });
}

bool ModalPanel::IsShown() const {
  if (!gameObject().activeInHierarchy()) return false;
  const engine::CanvasGroup* g = group.Get();
  // Without a group, being active is enough; with one, an opacity of exactly kShownAlpha already
  // counts as hidden.
  return !g || (g->isActiveAndEnabled() && g->EffectiveAlpha() > kShownAlpha);
}

bool ModalPanel::AnyShown() {
  return std::any_of(Panels().begin(), Panels().end(),
                     [](const engine::Ref<ModalPanel>& p) { return p && p->coversWorld && p->IsShown(); });
}

ModalPanel* ModalPanel::TopClosable() {
  ModalPanel* top = nullptr;
  for (const auto& ref : Panels()) {
    ModalPanel* p = ref.Get();
    if (!p || !p->close || !p->IsShown()) continue;
    // On equal order the later registered panel wins: orders 1, 3, 3 give the third. coversWorld
    // is not consulted, so a strip panel can be picked too.
    if (!top || p->order >= top->order) top = p;
  }
  return top;
}
