#pragma once

#include <cstdint>

namespace engine {

/// Which GL context uploaded copies belong to. A copy made under an older
/// (closed) context is stale and is made again; one outliving every context
/// is dropped without GL calls.
class GlContext {
 public:
  /// The live context's number, 0 when none is live.
  static uint64_t current();
  /// A new context went live.
  static void Opened();
  /// The live context is about to close.
  static void Closing();
};

}  // namespace engine
