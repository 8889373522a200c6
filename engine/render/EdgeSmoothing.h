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
  /// (0 or 1 asks for no smoothing at all).
  static EdgeSmoothing For(std::string_view rendererName, int samples);

  Mode mode() const { return mode_; }
  /// Samples per pixel of the multisampled target (0 unless Multisample).
  int samples() const { return samples_; }
  /// The one log line that names the choice and why.
  std::string Describe() const;

 private:
  EdgeSmoothing(Mode mode, int samples, std::string renderer)
      : mode_(mode), samples_(samples), renderer_(std::move(renderer)) {}
  Mode mode_;
  int samples_;
  std::string renderer_;
};

}  // namespace engine
