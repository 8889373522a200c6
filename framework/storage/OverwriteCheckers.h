#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "framework/storage/OverwriteChecker.h"

namespace Orvane {

/// Ready-made overwrite checkers.
class OverwriteCheckers {
 public:
  /// Tolerance of the double NotSame checker.
  static constexpr double EPSILON = 1e-8;
  /// Tolerance of the float NotSame checker.
  static constexpr float EPSILONf = 1e-8f;

  /// stored < passed.
  static std::shared_ptr<OverwriteChecker<int>> IntGreater();
  /// stored > passed.
  static std::shared_ptr<OverwriteChecker<int>> IntLess();
  /// stored != passed.
  static std::shared_ptr<OverwriteChecker<int>> IntNotSame();
  /// stored < passed.
  static std::shared_ptr<OverwriteChecker<int64_t>> LongGreater();
  /// stored > passed.
  static std::shared_ptr<OverwriteChecker<int64_t>> LongLess();
  /// stored != passed.
  static std::shared_ptr<OverwriteChecker<int64_t>> LongNotSame();
  /// stored < passed.
  static std::shared_ptr<OverwriteChecker<float>> FloatGreater();
  /// stored > passed.
  static std::shared_ptr<OverwriteChecker<float>> FloatLess();
  /// |stored - passed| > EPSILONf.
  static std::shared_ptr<OverwriteChecker<float>> FloatNotSame();
  /// stored < passed.
  static std::shared_ptr<OverwriteChecker<double>> DoubleGreater();
  /// stored > passed.
  static std::shared_ptr<OverwriteChecker<double>> DoubleLess();
  /// |stored - passed| > EPSILON.
  static std::shared_ptr<OverwriteChecker<double>> DoubleNotSame();
  /// The strings differ (ordinal).
  static std::shared_ptr<OverwriteChecker<std::string>> StringNotSame();
};

}  // namespace Orvane
