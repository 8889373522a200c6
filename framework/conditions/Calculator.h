#pragma once

#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace Orvane {

/// Comparisons and boolean joins shared by show conditions and achievements.
/// Every comparison reads: measured value, operation, reference value.
class Calculator {
 public:
  /// How a measured value is held against a reference.
  enum class CompareOperation : int {
    Equal = 0,
    NotEqual = 1,
    Greater = 2,
    Less = 3,
    GreaterThanOrEqualTo = 4,
    LessThanOrEqualTo = 5,
  };
  /// How two flags are joined.
  enum class BooleanOperation : int { And = 0, Or = 1, Xor = 2 };

  /// Compares measured with reference. An operation outside the six logs an
  /// error and counts as met, so a bad design value never locks a player out.
  template <class T>
  static bool Calculate(const T& measured, CompareOperation op, const T& reference) {
    switch (op) {
      case CompareOperation::Equal: return measured == reference;
      case CompareOperation::NotEqual: return !(measured == reference);
      case CompareOperation::Greater: return reference < measured;
      case CompareOperation::Less: return measured < reference;
      case CompareOperation::GreaterThanOrEqualTo: return !(measured < reference);
      case CompareOperation::LessThanOrEqualTo: return !(reference < measured);
    }
    LogUnexpected(static_cast<int>(op));
    return true;
  }
  /// Joins two flags; an operation outside the three logs an error and is true.
  static bool Calculate(bool a, BooleanOperation op, bool b);
  /// "==", "!=", ">", "<", ">=", "<="; the empty text (with an error) otherwise.
  static std::string ToMarkString(CompareOperation op);
  /// "EQ", "NOT", "GT", "LT", "GTE", "LTE"; the empty text (with an error) otherwise.
  static std::string ToShortString(CompareOperation op);
  /// The mark strings of every operation in value order, built once.
  static const std::vector<std::string>& MarkStringListOfCompareOp();
  /// The operation named by its enumerator name ("GreaterThanOrEqualTo"), for design data.
  static bool TryParse(const std::string& name, CompareOperation& op);

 private:
  static void LogUnexpected(int value);
};

}  // namespace Orvane
