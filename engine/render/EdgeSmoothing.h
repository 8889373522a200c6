#pragma once

#include <string>
#include <string_view>

namespace engine {

/// How the window smooths the edges of the world. Multisampling costs a
/// real GPU next to nothing, but a renderer that runs on the CPU pays for
/// every sample in fragment work, memory and start-up time; there a single
/// filter pass over the finished picture gives most of the look for a
/// fraction of the price. Decided once, when the context comes up, from
/// the driver's name. Made without any graphics API, so it is testable.
class EdgeSmoothing {
 public:
  enum class Mode { None, Multisample, Filter };

  /// True for the drivers that draw on the CPU (llvmpipe, softpipe,
  /// SwiftShader, Microsoft's and Apple's software renderers).
  static bool IsSoftwareRenderer(std::string_view rendererName);
  /// The choice for a driver, given the samples the window asks for
  /// (0 or 1 asks for no smoothing at all), the share of the window's width
  /// and height the world is drawn at where it goes through the filter
  /// (0: chosen here) and the machine's hardware threads (0: unknown).
  static EdgeSmoothing For(std::string_view rendererName, int samples, float worldScale = 0.0f, int cores = 0);
  /// A software renderer shades the world's pixels on the CPU's cores. With
  /// many, the frame waits on the game's own thread and a smaller world buys
  /// little; with a few, the pixels are most of the frame, and three quarters
  /// of each side (a little over half the pixels) keeps the match near its
  /// frame rate. The interface stays at full size either way.
  static constexpr int kFewCores = 4;
  static constexpr float kFewCoresWorldScale = 0.75f;
  /// The smallest share a player may ask for.
  static constexpr float kMinWorldScale = 0.25f;

  Mode mode() const { return mode_; }
  /// Samples per pixel of the multisampled target (0 unless Multisample).
  int samples() const { return samples_; }
  /// Share of the window's width and height the world is drawn at (1 unless
  /// Filter: a multisampled target resolves only at its own size).
  float worldScale() const { return worldScale_; }
  /// The world target's side for a window side of `pixels`.
  int WorldPixels(int pixels) const;
  /// The one log line that names the choice and why.
  std::string Describe() const;

 private:
  EdgeSmoothing(Mode mode, int samples, std::string renderer, float worldScale = 1.0f)
      : mode_(mode), samples_(samples), worldScale_(worldScale), renderer_(std::move(renderer)) {}
  Mode mode_;
  int samples_;
  float worldScale_;
  std::string renderer_;
};

}  // namespace engine
