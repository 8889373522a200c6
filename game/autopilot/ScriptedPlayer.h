#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/RandomGenerator.h"
#include "engine/math/Vector2.h"
#include "engine/physics/RaycastHit.h"
#include "game/autopilot/EggShopper.h"
#include "game/autopilot/MatchReport.h"

class Dinosaur;
namespace engine {
class Collider;
}  // namespace engine

/// Plays the game like a person would, through the real input and the real
/// buttons: taps start on the title, steers by dragging, and after the end
/// taps NEXT to the next match (sometimes through the reward, as its own
/// seeded random decides). It only looks at what the screen shows: positions,
/// levels, which buttons are up. It lives across scene reloads and reports
/// each finished match.
class ScriptedPlayer : public engine::Behaviour {
 public:
  /// Called with each finished match's report, once the scene has reloaded
  /// after it (so the report can say whether an interstitial came between).
  std::function<void(const MatchReport&)> onReport;
  /// Seed for its own decisions; also written into the reports.
  uint64_t seed = 0;
  /// How often it takes the reward offer (0 to 1): a coin flip.
  float rewardChance = 0.5f;
  /// Its answer to the consent question; RefuseThenAccept refuses, then accepts in SETTINGS > PRIVACY
  /// on the title after its first match.
  enum class ConsentAnswer { Accept, Refuse, RefuseThenAccept };
  ConsentAnswer consentAnswer = ConsentAnswer::Accept;
  /// The answer of a command-line word (accept, refuse, refuse-then-accept); Accept for anything else.
  static ConsentAnswer ConsentAnswerNamed(const std::string& word);
  /// False: it buys nothing between matches (no upgrade, no egg, no video
  /// offer), the shortest way from one match to the next.
  bool shops = true;

  /// Matches reported so far.
  int MatchesReported() const { return reported; }
  /// True once the scene has reloaded after the last report.
  bool ReloadedAfterLastReport() const { return reported > 0 && !pending; }

  /// True when the named button is up, interactable and fully shown.
  static bool ButtonReady(const char* name);

  void Awake() override;
  void Update() override;

 private:
  enum class Phase { Title, Playing, Finished, Leaving };
  void OnTitle();
  void OnPlaying();
  void OnFinished();
  void OnLeaving();
  void Report();
  bool AnswerServiceDialogs();
  const char* ConsentButton() const;
  /// Opens SETTINGS > PRIVACY and accepts, once, when its answer says so; true while it taps.
  bool ChangePrivacy();
  void EmitPending();
  static bool AdOnScreen();
  engine::Vector2 ChooseDirection();
  engine::Vector2 Flee(const Dinosaur& me, engine::Vector2& food, float& foodDistance) const;
  void LookForFood(const Dinosaur& me, engine::Vector2& food, float& foodDistance) const;
  engine::Vector2 KickTarget(const Dinosaur& me) const;
  /// The way to go with meteor warnings on the ground (none when the wanted
  /// way is safe): out of a circle by the nearest open street, and around
  /// one rather than into it.
  engine::Vector2 MeteorEscape(const Dinosaur& me, engine::Vector2 want) const;
  bool InBlast(engine::Vector2 p) const;
  float ClearRoad(const Dinosaur& me, engine::Vector2 heading, float reach) const;
  float WayOut(const Dinosaur& me, engine::Vector2 heading, float reach) const;
  static float StepsPerSecond(const Dinosaur& me);
  /// Buys one upgrade through the panel if the shopping rule wants one; true when it tapped.
  bool Shop();

  engine::RandomGenerator random;
  Phase phase = Phase::Title;
  int64_t sceneFrame = 0;      // frames since the scene was loaded
  int64_t finishFrame = 0;     // sceneFrame at the end of the match
  int64_t nextTurnFrame = 0;
  int waitFrames = 0;
  bool pressing = false;
  bool decidedReward = false;
  bool tookReward = false;
  UpgradeLevels startUpgrades;
  EggShopper eggs;
  engine::Vector2 anchor;
  engine::Vector2 direction{0, 1};
  std::string readingDialog;  // the dialog being read before it is answered
  int reported = 0;
  int privacyStep = 0;  // how far through SETTINGS > PRIVACY > ACCEPT > CLOSE it has tapped
  int privacyWait = 0;  // frames the next privacy button has not come up
  int interstitialsAtLastReport = 0;
  std::optional<MatchReport> pending;  // built at the end panel, sent after the reload
  uint64_t sceneSerial = 0;
  // What a sight or kick query found; kept so that looking allocates nothing.
  mutable std::vector<engine::Collider*> nearby_;
  mutable std::vector<engine::RaycastHit> rays_;
};
