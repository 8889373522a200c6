/*
 * Tells whether a kept shadow depth still matches the casters at rest, by comparing two hashed
 * tallies. BeginFrame empties the frame's tally, each Note of a resting renderer adds to it, and
 * NeedsRedraw then holds it against the kept one. MarkDrawn copies the tally, so it belongs after
 * the frame's last Note.
 */
#include "engine/render/StaticShadowCache.h"

#include <cstring>

#include "engine/render/DrawableRenderer.h"

namespace engine {
namespace {

// A 64-bit mix with good spread (the finaliser of splitmix64).
uint64_t Mix(uint64_t h) {
  h ^= h >> 30;
  h *= 0xbf58476d1ce4e5b9ULL;
  h ^= h >> 27;
  h *= 0x94d049bb133111ebULL;
  return h ^ (h >> 31);
}

}  // namespace

uint64_t StaticShadowCache::Signature(const DrawItem* items, size_t count) {
  uint64_t h = 0x9e3779b97f4a7c15ULL;
  for (size_t i = 0; i < count; ++i) {
    const DrawItem& item = items[i];
    // An item that casts nothing stays out of the hash, so moving it does not end the rest.
    if (!item.castShadows) continue;
    h = Mix(h ^ reinterpret_cast<uintptr_t>(item.mesh));
    uint32_t words[16];
    std::memcpy(words, item.model.m.data(), sizeof words);
    for (int w = 0; w < 16; w += 2) h = Mix(h ^ (static_cast<uint64_t>(words[w]) << 32 | words[w + 1]));
  }
  return h;
}

void StaticShadowCache::BeginFrame() {
  frameSet_ = 0;
  frameCount_ = 0;
}

bool StaticShadowCache::Note(DrawableRenderer& renderer, uint64_t signature) {
  DrawableRenderer::ShadowRest& rest = renderer.shadowRest;
  if (rest.signature != signature) {
    rest.signature = signature;
    rest.frames = 0;
    return false;
  }
  // A signature first noted in frame 1 counts as still from frame 9 on; the count stops at
  // kRestFrames.
  if (rest.frames < kRestFrames) ++rest.frames;
  if (rest.frames < kRestFrames) return false;
  // Order-free: the renderers come in registry order, which shifts as others come and go.
  frameSet_ += Mix(reinterpret_cast<uintptr_t>(&renderer) ^ signature);
  ++frameCount_;
  return true;
}

bool StaticShadowCache::NeedsRedraw() const { return !valid_ || frameSet_ != keptSet_ || frameCount_ != keptCount_; }

void StaticShadowCache::MarkDrawn() {
  keptSet_ = frameSet_;
  keptCount_ = frameCount_;
  valid_ = true;
  ++redraws_;
}

}  // namespace engine
