#include "game/presentation/SaveFailureNotice.h"

#include "engine/core/GameObject.h"
#include "platform/StorageHealth.h"

namespace {
// The scene is rebuilt for every match; the notice must not come back with it.
bool gShown = false;
}  // namespace

bool SaveFailureNotice::WasShown() { return gShown; }

void SaveFailureNotice::ResetForTests() { gShown = false; }

void SaveFailureNotice::Start() {
  if (panel) panel->SetActive(false);
  if (!gShown) StartSequence(ShowOnFailure(panel, showSeconds));
}

engine::Sequence SaveFailureNotice::ShowOnFailure(engine::Ref<engine::GameObject> panel, float seconds) {
  co_await engine::Until{[] { return platform::StorageHealth::HasFailed(); }};
  if (gShown || !panel) co_return;
  gShown = true;
  panel->SetActive(true);
  co_await engine::Seconds{seconds};
  if (panel) panel->SetActive(false);
}
