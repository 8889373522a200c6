#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationPose.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class PoseCulling;
class Renderer;
class Transform;

/// Where a layer's state machine is.
struct AnimatorStateInfo {
  std::string name;
  /// Passes played: the fraction is how far into the current pass.
  float normalizedTime = 0;
  float length = 0;
  bool loop = true;
  /// True for the named state.
  bool IsName(const std::string& state) const { return name == state; }
};

/// Plays procedural clips on a rig of named bones. States hold clips;
/// transitions fire on bool parameters; layers stack (a bite on layer 1
/// over a run on layer 0 moves only the bones the bite touches). Each frame
/// every bone is posed from its rest pose and the layers' changes, so
/// nothing drifts; a bone whose pose comes out as it already is stays
/// untouched, so nothing below it counts as moved. While nobody sees the
/// figure its clocks are not stepped frame by frame: the frames are counted
/// and stepped all at once, each as it came, before anything reads or
/// changes a clock, so every answer is the one stepping each frame gives.
class Animator : public Behaviour {
 public:
  /// Multiplies the playback speed (0 freezes).
  float speed = 1.0f;
  /// When set, the bones are posed only while some camera sees this
  /// renderer; off screen the clips' clocks still run, so nothing jumps when
  /// the figure comes back into view.
  Ref<Renderer> cullingRenderer;
  /// When set, the group this figure stands in decides instead, once a
  /// frame for all its figures (see PoseCulling).
  Ref<PoseCulling> cullingGroup;
  /// Seconds a state change blends over.
  float crossFadeDuration = 0.15f;

 private:
  // What every frame of an unseen figure reads, kept beside the fields
  // above: most figures are unseen, and their frames touch nothing else.
  // The frames not stepped yet: so many of this length (frames of another
  // length step what is kept first).
  mutable int deferredSteps_ = 0;
  float deferredStep_ = 0;
  bool namesResolved_ = true;
  bool rigSettled_ = true;

 public:

  /// Registers a bone; its pose now is its rest pose.
  void AddBone(const std::string& name, Transform& bone);
  /// Adds a state on a layer (a copy of the clip). The first state of a
  /// layer is its default; a state of the same name is replaced.
  void AddState(const AnimationClip& clip, int layer = 0);
  /// The same with a clip shared between animators: the figures of a crowd
  /// play one copy of their clips.
  void AddState(std::shared_ptr<const AnimationClip> clip, int layer = 0);
  /// Goes from one state ("" = from any state) to another while a bool
  /// parameter has the given value.
  void AddTransition(const std::string& from, const std::string& to, const std::string& parameter, bool value);

  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;

  /// Jumps to a state now, at a normalised time (0 = start). A layer of -1
  /// means the state's own layer.
  void Play(const std::string& state, int layer = -1, float normalizedTime = 0.0f);
  /// The current state of a layer.
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
  /// True while a layer blends from its old state.
  bool IsInTransition(int layer) const;
  /// True when the state exists on any layer.
  bool HasState(const std::string& state) const;
  int layerCount() const { return static_cast<int>(layers_.size()); }

  /// Advances by seconds and poses the bones (Update calls this).
  void Advance(float seconds);

  void Update() override;
  void OnDisable() override;

 private:
  // States, transitions and parameters are named by the game but looked up
  // by number each frame: names are resolved once, when they are added.
  static constexpr int kNone = -1;
  static constexpr int kAnyState = -2;
  struct State {
    std::shared_ptr<const AnimationClip> clip;
    // The rig bone of each bone the clip names.
    std::vector<size_t> rigBones;
    // The state a one-shot moves on to (kNone: it holds its end).
    int next = kNone;
  };
  // A transition whose target is on this layer.
  struct LayerTransition {
    int from;  // kAnyState, or a state of this layer
    int to;
    size_t parameter;
    bool value;
  };
  struct Layer {
    // A handful per layer: found by name in a plain walk.
    std::vector<State> states;
    std::vector<LayerTransition> transitions;
    int current = kNone;
    float time = 0;
    int previous = kNone;
    float previousTime = 0;
    float fade = 0;  // seconds left of the blend
    int Find(const std::string& state) const;
  };
  struct Transition {
    std::string from, to, parameter;
    bool value;
  };
  struct Bone {
    std::string name;
    Ref<Transform> transform;
    Vector3 restPosition;
    Quaternion restRotation;
  };
  Layer* LayerOf(const std::string& state, int* index = nullptr);
  void Switch(Layer& layer, int state, float normalizedTime) const;
  void Step(Layer& layer, float dt) const;
  // An unseen frame's step, kept for later.
  void Defer(float seconds);
  // Steps the kept frames now, in order.
  void CatchUp() const;
  // Writes a layer's pose (from rest) into pose.
  void Sample(const Layer& layer, AnimationPose& pose) const;
  // Writes a state's clip at a clip time into a pose, from rest.
  void SampleInto(const State& state, float t, AnimationPose& out) const;
  void ApplyPose();
  // Whether the bones need posing this frame (see cullingRenderer, cullingGroup).
  bool Seen() const;
  void RestBones();
  void FindClipBones(State& state) const;
  size_t FindBone(const std::string& name) const;
  // Sizes the posing buffers to the rig and maps every state's bones onto
  // it, once the rig has stopped growing (the first state after new bones).
  void SettleRig();
  size_t ParameterIndex(const std::string& name);
  void ResolveNames();

  // Mutable for CatchUp: a question about the clocks first brings them up to date.
  mutable std::vector<Layer> layers_;
  std::vector<Transition> transitions_;
  std::map<std::string, size_t> parameterIndex_;
  std::vector<char> parameters_;
  // A rig is a dozen bones or so: found by name in a plain walk.
  std::vector<Bone> bones_;
  // Reused every frame so that posing allocates nothing.
  std::vector<BonePose> final_;
  AnimationPose scratch_;
  mutable AnimationPose fadeScratch_;
};

}  // namespace engine
