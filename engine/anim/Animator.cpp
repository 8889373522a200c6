/*
 * Runs layered state machines over clips and turns the outcome into local transforms of a rig's
 * bones. A seen frame goes from Advance through Step, which fires transitions and moves the
 * clocks, to ApplyPose, which samples each layer and writes the bones. An unseen frame is only
 * counted, and CatchUp replays the count before a method here reads a clock or changes a state,
 * transition or parameter. Two flags mark the rig tables and the resolved names as stale, and
 * Advance rebuilds those before it counts or steps a frame.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/anim/PoseCulling.h"
#include "engine/render/Renderer.h"

namespace engine {

void Animator::AddBone(const std::string& name, Transform& bone) {
  const size_t found = FindBone(name);
  Bone b{name, &bone, bone.localPosition(), bone.localRotation()};
  // A known name keeps its index, so the clip tables and buffers built on it stay valid and the
  // rig need not be settled again.
  if (found != AnimationPose::kMissingBone) {
    bones_[found] = std::move(b);
    return;
  }
  bones_.push_back(std::move(b));
  rigSettled_ = false;
}

size_t Animator::FindBone(const std::string& name) const {
  for (size_t i = 0; i < bones_.size(); ++i) {
    if (bones_[i].name == name) return i;
  }
  return AnimationPose::kMissingBone;
}

void Animator::FindClipBones(State& state) const {
  state.rigBones.clear();
  state.rigBones.reserve(state.clip->bones.size());
  // Missing bones are pushed too, as kMissingBone: entry i must stand for the clip's bone i, the
  // place its sampler writes by.
  for (const std::string& bone : state.clip->bones) state.rigBones.push_back(FindBone(bone));
}

void Animator::SettleRig() {
  rigSettled_ = true;
  // Posing reuses these every frame; size them now rather than mid-match.
  final_.assign(bones_.size(), BonePose{});
  scratch_ = AnimationPose(bones_.size());
  fadeScratch_ = AnimationPose(bones_.size());
  for (Layer& layer : layers_) {
    for (State& state : layer.states) FindClipBones(state);
  }
}

void Animator::AddState(const AnimationClip& clip, int layer) {
  AddState(std::make_shared<const AnimationClip>(clip), layer);
}

void Animator::AddState(std::shared_ptr<const AnimationClip> clip, int layer) {
  if (!clip) return;
  // Kept frames belong to the old set of states. Stepped later, they would run against the new
  // clip's length, and a layer made below would be given time from before it existed.
  CatchUp();
  if (layer < 0) layer = 0;
  if (static_cast<size_t>(layer) >= layers_.size()) layers_.resize(static_cast<size_t>(layer) + 1);
  Layer& l = layers_[static_cast<size_t>(layer)];
  int index = l.Find(clip->name);
  if (index == kNone) {
    index = static_cast<int>(l.states.size());
    l.states.emplace_back();
  }
  State& state = l.states[static_cast<size_t>(index)];
  // A replaced state keeps its index, so current, previous and the transitions still point at it,
  // and the layer's clock runs on with the new clip.
  state.clip = std::move(clip);
  if (rigSettled_) FindClipBones(state);
  else SettleRig();
  // The first state of a layer is where it starts.
  if (l.current == kNone) l.current = index;
  namesResolved_ = false;
}

void Animator::AddTransition(const std::string& from, const std::string& to, const std::string& parameter,
                             bool value) {
  CatchUp();
  transitions_.push_back({from, to, parameter, value});
  namesResolved_ = false;
}

int Animator::Layer::Find(const std::string& state) const {
  for (size_t i = 0; i < states.size(); ++i) {
    if (states[i].clip->name == state) return static_cast<int>(i);
  }
  return kNone;
}

size_t Animator::ParameterIndex(const std::string& name) {
  // Parameters are only ever appended, so an index stays good for the transitions that hold it. A
  // name first met here starts false.
  auto [it, added] = parameterIndex_.try_emplace(name, parameters_.size());
  if (added) parameters_.push_back(0);
  return it->second;
}

void Animator::SetBool(const std::string& name, bool value) {
  CatchUp();  // the kept frames ran with the old value
  parameters_[ParameterIndex(name)] = value ? 1 : 0;
}

bool Animator::GetBool(const std::string& name) const {
  auto it = parameterIndex_.find(name);
  return it != parameterIndex_.end() && parameters_[it->second] != 0;
}

void Animator::ResolveNames() {
  // Each layer keeps the transitions into its own states, in the order they
  // were added; a "from" state the layer lacks can never be current there.
  for (Layer& layer : layers_) {
    layer.transitions.clear();
    for (const Transition& t : transitions_) {
      const int to = layer.Find(t.to);
      const int from = t.from.empty() ? kAnyState : layer.Find(t.from);
      // A transition from a state only on layer 0 to one only on layer 1 is dropped by both: one
      // lacks the target, the other the source. It stays in transitions_ and is tried again at the
      // next resolve.
      if (to == kNone || from == kNone) continue;
      layer.transitions.push_back({from, to, ParameterIndex(t.parameter), t.value});
    }
    for (State& state : layer.states) state.next = state.clip->next.empty() ? kNone : layer.Find(state.clip->next);
  }
  namesResolved_ = true;
}

Animator::Layer* Animator::LayerOf(const std::string& state, int* index) {
  for (size_t i = 0; i < layers_.size(); ++i) {
    if (layers_[i].Find(state) != kNone) {
      if (index) *index = static_cast<int>(i);
      return &layers_[i];
    }
  }
  return nullptr;
}

bool Animator::HasState(const std::string& state) const {
  return std::any_of(layers_.begin(), layers_.end(), [&](const Layer& l) { return l.Find(state) != kNone; });
}

void Animator::Switch(Layer& layer, int state, float normalizedTime) const {
  const AnimationClip& clip = *layer.states[static_cast<size_t>(state)].clip;
  // The outgoing state is sampled at its own clock while the fade runs out. Only one is kept, so a
  // switch in mid-blend blends from the newer state.
  if (layer.current != kNone && crossFadeDuration > 0) {
    layer.previous = layer.current;
    layer.previousTime = layer.time;
    layer.fade = crossFadeDuration;
  }
  layer.current = state;
  layer.time = normalizedTime * clip.length;
}

void Animator::Play(const std::string& state, int layer, float normalizedTime) {
  int found = -1;
  Layer* l = LayerOf(state, &found);
  if (!l || (layer >= 0 && layer != found)) {
    Log::Warning("Animator: no state '" + state + "' on that layer.");
    return;
  }
  // The kept frames must end in the old state; stepped after the switch, they would push the new
  // state's clock past the time asked for.
  CatchUp();
  Switch(*l, l->Find(state), std::max(0.0f, normalizedTime));
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  if (layer < 0 || static_cast<size_t>(layer) >= layers_.size()) return {};
  CatchUp();
  const Layer& l = layers_[static_cast<size_t>(layer)];
  if (l.current == kNone) return {};
  const AnimationClip& clip = *l.states[static_cast<size_t>(l.current)].clip;
  float len = std::max(1e-4f, clip.length);
  return {clip.name, l.time / len, clip.length, clip.loop};
}

bool Animator::IsInTransition(int layer) const {
  CatchUp();
  return layer >= 0 && static_cast<size_t>(layer) < layers_.size() && layers_[static_cast<size_t>(layer)].fade > 0;
}

void Animator::Step(Layer& layer, float dt) const {
  // The first match in the order added wins, one per step. It fires before the clock moves: with
  // dt 0.02 the new state's time reads 0.02 after the addition below.
  for (const LayerTransition& t : layer.transitions) {
    // Without this an any-state transition would restart its target on every step while its
    // parameter holds.
    if (t.to == layer.current) continue;
    if (t.from != kAnyState && t.from != layer.current) continue;
    if ((parameters_[t.parameter] != 0) != t.value) continue;
    Switch(layer, t.to, 0.0f);
    break;
  }
  layer.time += dt;
  layer.previousTime += dt;
  layer.fade = std::max(0.0f, layer.fade - std::fabs(dt));
  if (layer.current == kNone) return;
  const State& state = layer.states[static_cast<size_t>(layer.current)];
  const AnimationClip& clip = *state.clip;
  if (!clip.loop && layer.time >= clip.length) {
    // The overshoot is dropped: a 1 s clip that reaches 1.02 starts the next state at 0, not at
    // 0.02.
    if (state.next != kNone) Switch(layer, state.next, 0.0f);
    else layer.time = std::max(layer.time, clip.length);
  }
}

void Animator::Sample(const Layer& layer, AnimationPose& pose) const {
  auto sampleAt = [&](int index, float time, AnimationPose& out) {
    const State* state = index == kNone ? nullptr : &layer.states[static_cast<size_t>(index)];
    if (!state || !state->clip->sample) {
      out.Reset();
      return;
    }
    const AnimationClip& clip = *state->clip;
    float len = std::max(1e-4f, clip.length);
    // For a 1 s clip, a clock at 2.5 samples 0.5 when looping and 1.0, the held end, when not.
    float t = clip.loop ? std::fmod(std::max(0.0f, time), len) : std::clamp(time, 0.0f, len);
    SampleInto(*state, t, out);
  };
  sampleAt(layer.current, layer.time, pose);
  if (layer.fade > 0 && layer.previous != kNone) {
    AnimationPose& old = fadeScratch_;
    sampleAt(layer.previous, layer.previousTime, old);
    // Blend from the old pose into the new one as the fade runs out.
    float w = layer.fade / std::max(1e-4f, crossFadeDuration);
    // With a duration of 0.15 and 0.05 left, w is 1/3, so the old pose moves 2/3 of the way to the
    // new one.
    old.BlendTowards(pose, 1.0f - w);
    pose = old;
  }
}

namespace {
// The last pose a shared clip wrote into a rest pose, per thread (engines
// may run side by side on several).
struct SharedSample {
  uint64_t key = 0;
  uint32_t timeBits = 0;
  std::vector<size_t> rigBones;
  std::vector<BonePose> bones;
};
SharedSample& LastSharedSample() {
  thread_local SharedSample last;
  return last;
}
}  // namespace

void Animator::SampleInto(const State& state, float t, AnimationPose& out) const {
  const AnimationClip& clip = *state.clip;
  // Bound anew for each sampling: the scratch poses serve every state, and a table's address can
  // change when a layer's states grow.
  out.BindClipBones(&state.rigBones);
  if (clip.shareKey == 0) {
    out.Reset();
    clip.sample(t, out);
    return;
  }
  // The figures of a crowd play one clip in step: the pose one of them
  // sampled is, bit for bit, what the next would.
  SharedSample& last = LastSharedSample();
  const auto timeBits = std::bit_cast<uint32_t>(t);
  // The bone table must match too, since one clip on two rigs can write different rig bones for
  // the same key and time.
  if (last.key == clip.shareKey && last.timeBits == timeBits && last.rigBones == state.rigBones &&
      last.bones.size() == out.bones().size()) {
    out.mutableBones() = last.bones;
    return;
  }
  out.Reset();
  clip.sample(t, out);
  last.key = clip.shareKey;
  last.timeBits = timeBits;
  last.rigBones = state.rigBones;
  last.bones = out.bones();
}

void Animator::RestBones() {
  for (Bone& b : bones_) {
    if (Transform* t = b.transform.Get()) {
      t->SetLocalPosition(b.restPosition);
      t->SetLocalRotation(b.restRotation);
    }
  }
}

void Animator::ApplyPose() {
  // A single layer's pose is the final pose; upper layers override only the
  // bones they touch.
  const std::vector<BonePose>* pose = &scratch_.bones();
  if (layers_.size() != 1) {
    for (BonePose& b : final_) b = BonePose{};
    for (const Layer& layer : layers_) {
      Sample(layer, scratch_);
      for (size_t i = 0; i < final_.size(); ++i) {
        if (scratch_.bones()[i].touched) final_[i] = scratch_.bones()[i];
      }
    }
    pose = &final_;
  } else {
    Sample(layers_.front(), scratch_);
  }
  static const BonePose rest{};
  for (size_t i = 0; i < bones_.size(); ++i) {
    Transform* t = bones_[i].transform.Get();
    if (!t) continue;
    const BonePose& p = (*pose)[i].touched ? (*pose)[i] : rest;
    const Vector3 position = bones_[i].restPosition + p.offset;
    const Quaternion rotation = bones_[i].restRotation * p.rotation;
    // A bone that holds still (a rest pose, a clip's held end) is left as
    // it is: rewriting it would mark everything below it as moved.
    if (t->localPosition() == position && t->localRotation() == rotation) continue;
    t->SetLocalPositionAndRotation(position, rotation);
  }
}

void Animator::Advance(float seconds) {
  if (!rigSettled_) SettleRig();  // bones added after the last state
  // Must come before Defer: CatchUp steps the kept frames with the transitions the layers hold and
  // resolves nothing itself.
  if (!namesResolved_) ResolveNames();
  // Hundreds of figures nobody sees: touching each one's clocks every frame
  // is most of what they cost.
  if (!Seen()) {
    Defer(seconds);
    return;
  }
  CatchUp();
  for (Layer& layer : layers_) Step(layer, seconds);
  ApplyPose();
}

void Animator::Defer(float seconds) {
  // One length is kept with the count: after three frames of 0.016, a frame of 0.033 steps those
  // three and leaves a count of 1. Lengths are not summed, because each step tests transitions and
  // clip ends.
  if (deferredSteps_ > 0 && std::bit_cast<uint32_t>(seconds) != std::bit_cast<uint32_t>(deferredStep_)) CatchUp();
  deferredStep_ = seconds;
  ++deferredSteps_;
}

void Animator::CatchUp() const {
  for (; deferredSteps_ > 0; --deferredSteps_) {
    for (Layer& layer : layers_) Step(layer, deferredStep_);
  }
}

bool Animator::Seen() const {
  // A group decides alone, even when a renderer is set; with neither, the figure counts as seen.
  if (const PoseCulling* group = cullingGroup.Get()) return group->IsSeen();
  const Renderer* r = cullingRenderer.Get();
  return !r || r->isVisible();
}

// At speed 0 a step still tests transitions, so a state can change while clocks and blends stand
// still.
void Animator::Update() { Advance(Time::deltaTime() * speed); }

void Animator::OnDisable() { RestBones(); }

}  // namespace engine
