#pragma once

namespace Orvane {

/// The start-up sequence that sets up the framework's settings singletons
/// once per launch, before the first scene loads.
class RuntimeInitializer {
 public:
  /// Runs the start-up steps in order; later calls in the same process do nothing.
  static void InitializeBeforeSceneLoad();
  /// True once the steps have run in this process.
  static bool HasRun();
  /// Lets a test run the steps again.
  static void ResetForTests();
};

}  // namespace Orvane
