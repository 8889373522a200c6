#include "framework/core/RuntimeInitializer.h"

#include "engine/core/Log.h"

namespace Orvane {
namespace {
bool gHasRun = false;
}  // namespace

void RuntimeInitializer::InitializeBeforeSceneLoad() {
  if (gHasRun) return;
  gHasRun = true;
  // The steps, in order: consent (which starts analytics, ads and the remote
  // configuration), re-engagement notifications if configured,
  // cross-promotion if configured, achievements, then the user's login.
  // Each manager adds its call here as it joins the framework.
}

bool RuntimeInitializer::HasRun() { return gHasRun; }

void RuntimeInitializer::ResetForTests() { gHasRun = false; }

}  // namespace Orvane
