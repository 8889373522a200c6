#pragma once

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/math/Vector3.h"
#include "game/match/AutoCreateSingletonComponent.h"

/// The game's named sounds, the mute switch and the crowd-noise swell. One
/// manager serves every match: it survives reloads of the scene, and a copy
/// built by a later load removes itself.
class SoundManager : public AutoCreateSingletonComponent<SoundManager> {
 public:
  // The named sounds, set when the scene is built; callers play and stop them.
  /// The crowd noise; loops through the match, its volume moved by the swell.
  engine::Ref<engine::AudioSource> Crowd;
  /// A building or car breaking.
  engine::Ref<engine::AudioSource> Destruction;
  /// A meteor impact.
  engine::Ref<engine::AudioSource> Bomb;
  /// Coins paid.
  engine::Ref<engine::AudioSource> Coin;
  /// The dinosaur's roar.
  engine::Ref<engine::AudioSource> Dinosaur;
  /// A bite.
  engine::Ref<engine::AudioSource> Eat;
  /// The player's steps (loops).
  engine::Ref<engine::AudioSource> Footstep;
  /// An upgrade bought.
  engine::Ref<engine::AudioSource> LevelUp;
  /// The match cleared.
  engine::Ref<engine::AudioSource> Finish;
  /// An achievement reached.
  engine::Ref<engine::AudioSource> Achievement;
  /// A new rank.
  engine::Ref<engine::AudioSource> RankUp;
  /// The skin egg shaking.
  engine::Ref<engine::AudioSource> ShakeEgg;
  /// The skin egg opening.
  engine::Ref<engine::AudioSource> OpenEgg;
  /// The title screen's music (loops).
  engine::Ref<engine::AudioSource> TitleMusic;
  /// The match's music, from GO to the end (loops).
  engine::Ref<engine::AudioSource> MatchMusic;
  /// Each number of the countdown before the start.
  engine::Ref<engine::AudioSource> CountBeep;
  /// The countdown's GO.
  engine::Ref<engine::AudioSource> CountGo;
  /// The last seconds of the closing countdown.
  engine::Ref<engine::AudioSource> CountTick;
  /// Any button pressed.
  engine::Ref<engine::AudioSource> Click;
  /// A meteor falling: a whistle that rises to its impact.
  engine::Ref<engine::AudioSource> Whistle;
  /// The match lost.
  engine::Ref<engine::AudioSource> Fail;

  /// Every sound source under the manager, found at creation.
  std::vector<engine::Ref<engine::AudioSource>> audioSources;

  /// True when the sound is off (read from the crowd noise's mute flag).
  bool Mute() const;
  /// Mutes or unmutes every source and stores "Mute" as 1 or 0.
  void SetMute(bool mute);
  /// Swells the crowd noise to full and lets it sink back; a new swell
  /// replaces a running one, starting from where that one had got to.
  void CrowdShout();
  /// True when a position is near enough the screen to be heard.
  bool ShouldPlay(const engine::Vector3& position) const;
  /// Plays one music loop and stops the other; the one already playing
  /// carries on where it is, so a reload to the title never restarts it.
  void PlayMusic(const engine::Ref<engine::AudioSource>& music);
  /// Silences both music loops.
  void StopMusic();
  /// Stops everything the match keeps running: the crowd, the steps, the music.
  void StopMatchLoops();

  /// Plays a named sound from its start; a missing one is skipped, and so
  /// is good news (a new rank, a level, a goal, coins) while GAME OVER shows.
  static void Play(const engine::Ref<engine::AudioSource>& source);
  /// True between a loss and its end panel.
  static bool HoldsGoodNews();
  /// Stops a named sound; a missing one is skipped.
  static void Stop(const engine::Ref<engine::AudioSource>& source);
  /// The manager when the scene has one, without creating an empty one.
  static SoundManager* Find();

  /// Bites that may sound at once.
  static constexpr int EatVoices = 4;

  void Awake() override;
  void OnDestroy() override;

 private:
  static engine::Sequence Shout(engine::Ref<SoundManager> self, float swellFrom);
  bool IsGoodNews(const engine::Ref<engine::AudioSource>& source) const;
  engine::SequenceHandle shout;
};
