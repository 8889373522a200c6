/*
 * Builds clips whose motion is computed from sine waves and easing curves instead of stored keys.
 * Each factory fills in the name, length, looping and share key, then a function that turns a clip
 * time into bone changes. The enum values are places in the RigBones list, so the two must keep
 * the same order. The functions depend on nothing but the time and captured values, which lets
 * animators reuse a sampled pose.
 */
#include "engine/anim/ProceduralClips.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {
namespace {
// Starts fast and slows to a stop: 0.5 gives 0.75.
float EaseOut(float t) { return 1.0f - (1.0f - t) * (1.0f - t); }

// The bones of our rigs, in the order each clip lists them.
enum Bone : size_t { kBody, kHead, kJaw, kTail, kLegL, kLegR, kArmL, kArmR };
const std::vector<std::string>& RigBones() {
  static const std::vector<std::string> names{"Body", "Head", "Jaw", "Tail", "LegL", "LegR", "ArmL", "ArmR"};
  return names;
}
}  // namespace

uint64_t AnimationClip::NewShareKey() {
  // Starts at 1 because the animator takes key 0 as not shared. Relaxed order is enough, as the
  // keys need only differ.
  static std::atomic<uint64_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}

AnimationClip ProceduralClips::Run(float strides, float swing) {
  AnimationClip clip;
  clip.name = "Run";
  // 2.5 gives a 0.4 s cycle; the floor caps the length at 10 s and keeps zero from dividing.
  clip.length = 1.0f / std::max(0.1f, strides);
  clip.loop = true;
  clip.bones = RigBones();
  clip.shareKey = AnimationClip::NewShareKey();
  clip.sample = [length = clip.length, swing](float t, AnimationPose& pose) {
    float phase = t / length * 2.0f * Mathf::PI;
    float s = std::sin(phase);
    pose.Rotate(kLegL, {s * swing, 0, 0});
    pose.Rotate(kLegR, {-s * swing, 0, 0});
    pose.Rotate(kArmL, {-s * swing * 0.6f, 0, 0});
    pose.Rotate(kArmR, {s * swing * 0.6f, 0, 0});
    // The 0.6 radian shift keeps the tail out of step with the legs.
    pose.Rotate(kTail, {0, std::sin(phase + 0.6f) * 14.0f, 0});
    pose.Rotate(kHead, {std::sin(phase * 2.0f) * 4.0f, 0, 0});
    // Two footfalls per cycle: the body rises twice.
    pose.Offset(kBody, {0, std::fabs(std::sin(phase)) * 0.08f, 0});
    pose.Rotate(kBody, {0, 0, s * 3.0f});
  };
  return clip;
}

AnimationClip ProceduralClips::Idle() {
  AnimationClip clip;
  clip.name = "Idle";
  clip.length = 2.4f;
  clip.loop = true;
  clip.bones = RigBones();
  clip.shareKey = AnimationClip::NewShareKey();
  clip.sample = [](float t, AnimationPose& pose) {
    float phase = t / 2.4f * 2.0f * Mathf::PI;
    pose.Offset(kBody, {0, std::sin(phase) * 0.02f, 0});
    // Half rate covers half a wave per pass, so the tail swings to one side and is back at zero
    // when the loop wraps.
    pose.Rotate(kTail, {0, std::sin(phase * 0.5f) * 10.0f, 0});
    pose.Rotate(kHead, {std::sin(phase) * 3.0f, std::sin(phase * 0.5f) * 8.0f, 0});
    pose.Rotate(kArmL, {std::sin(phase) * 5.0f, 0, 0});
    pose.Rotate(kArmR, {std::sin(phase) * 5.0f, 0, 0});
  };
  return clip;
}

AnimationClip ProceduralClips::Bite(const std::string& next) {
  AnimationClip clip;
  clip.name = "Bite";
  clip.length = 0.4f;
  clip.loop = false;
  clip.next = next;
  clip.bones = RigBones();
  clip.shareKey = AnimationClip::NewShareKey();
  clip.sample = [](float t, AnimationPose& pose) {
    // Open wide over the first half, snap shut, then settle.
    float u = t / 0.4f;
    // At 0.1 s u is 0.25 and open is 0.75, a jaw angle of 30 degrees. It peaks at 0.2 s and is
    // shut again by 0.26 s.
    float open = u < 0.5f ? EaseOut(u / 0.5f) : std::max(0.0f, 1.0f - (u - 0.5f) / 0.15f);
    pose.Rotate(kJaw, {open * 40.0f, 0, 0});
    pose.Rotate(kHead, {-open * 18.0f + (u > 0.5f ? 10.0f * (1.0f - u) : 0.0f), 0, 0});
    pose.Offset(kHead, {0, 0, std::sin(u * Mathf::PI) * 0.25f});
  };
  return clip;
}

AnimationClip ProceduralClips::Death() {
  AnimationClip clip;
  clip.name = "Death";
  clip.length = 1.0f;
  clip.loop = false;
  clip.bones = RigBones();
  clip.shareKey = AnimationClip::NewShareKey();
  clip.sample = [](float t, AnimationPose& pose) {
    // The fall is over at 0.8 s; the last 0.2 s belong to the bounce, which returns to zero so the
    // held end lies still.
    float u = EaseOut(std::clamp(t / 0.8f, 0.0f, 1.0f));
    // A small bounce when the body hits the ground.
    float bounce = t > 0.8f ? std::sin((t - 0.8f) / 0.2f * Mathf::PI) * 0.05f : 0.0f;
    pose.Rotate(kBody, {0, 0, u * 90.0f});
    pose.Offset(kBody, {0, -u * 0.3f + bounce, 0});
    pose.Rotate(kLegL, {-u * 20.0f, 0, 0});
    pose.Rotate(kLegR, {u * 25.0f, 0, 0});
    pose.Rotate(kTail, {0, u * 20.0f, 0});
    pose.Rotate(kJaw, {u * 25.0f, 0, 0});
  };
  return clip;
}

}  // namespace engine
