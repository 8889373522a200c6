#include "game/autopilot/EggShopper.h"

#include "engine/input/ScriptedInput.h"

namespace {
// Long enough for a screen's fade and a person's glance.
constexpr int kGlance = 20;
}  // namespace

void EggShopper::OnTitle(int matchesReported) {
  saving = eggsOpened < matchesReported / MatchesPerEgg;
  state = saving ? State::Idle : State::Done;
}

int EggShopper::Step(engine::ScriptedInput& script, const std::function<bool(const char*)>& ready) {
  auto tap = [&](const char* name, State next, int wait) {
    waited = 0;
    script.TapButton(name);
    state = next;
    return wait;
  };
  switch (state) {
    case State::Idle:
      return ready("SkinButton") ? tap("SkinButton", State::Browsing, kGlance) : 0;
    case State::Browsing:
      // Not enough coins yet: keep saving and look again after the next match.
      if (ready("UnlockGoldButton")) return tap("UnlockGoldButton", State::Opening, kGlance);
      if (ready("SkinReturnButton")) return tap("SkinReturnButton", State::Done, kGlance);
      // Something else took the tap (a rank-up dialog that came up): try again.
      if (++waited > kGlance) {
        waited = 0;
        state = State::Idle;
      }
      return 1;
    case State::Opening:
      return ready("EggOpenButton") ? tap("EggOpenButton", State::Revealing, kGlance) : 1;
    case State::Revealing:
      if (!ready("EggUseButton")) return 1;
      ++eggsOpened;
      saving = false;
      return tap("EggUseButton", State::Leaving, kGlance);
    case State::Leaving:
      return ready("SkinReturnButton") ? tap("SkinReturnButton", State::Done, kGlance) : 1;
    case State::Done:
      break;
  }
  return 0;
}
