#pragma once

#include <functional>

namespace engine {
class ScriptedInput;
}

/// The scripted player's way with eggs: every few matches it saves its coins
/// for an egg instead of spending them elsewhere, and once the egg is
/// affordable it opens the skin screen, buys the egg, breaks it and wears the
/// new skin. One step per call, through the real buttons.
class EggShopper {
 public:
  /// Matches between two eggs it saves for.
  static constexpr int MatchesPerEgg = 4;

  /// Starts a new title screen: decides whether this visit is for an egg.
  void OnTitle(int matchesReported);
  /// True while the coins are kept for an egg (buy nothing else then).
  bool SavingForEgg() const { return saving; }
  /// Takes one step on the skin screen; returns the frames to wait before
  /// the next, or 0 when it has nothing (more) to do on this title.
  int Step(engine::ScriptedInput& script, const std::function<bool(const char*)>& buttonReady);
  /// Eggs opened in this run.
  int EggsOpened() const { return eggsOpened; }

 private:
  enum class State { Idle, Browsing, Opening, Revealing, Leaving, Done };
  State state = State::Done;
  bool saving = false;
  int eggsOpened = 0;
  int waited = 0;
};
