#pragma once

#include <string>
#include <vector>

namespace Orvane {

/// Compares a measured value with a reference, and combines flags. Shared by
/// the ad show conditions and the achievements, so both read "measured op
/// reference" the same way.
class Calculator {
 public:
  /// How a measured value is held against its reference.
  enum class CompareOperation : int {
    Equal = 0,
    NotEqual = 1,
    Greater = 2,
    Less = 3,
    GreaterThanOrEqualTo = 4,
    LessThanOrEqualTo = 5,
  };
  /// How two flags combine.
  enum class BooleanOperation : int { And = 0, Or = 1, Xor = 2 };

  /// measured op reference. An operation outside the list logs an error and
  /// answers true, so a damaged setting never locks a feature away for good.
  template <class T>
  static bool Calculate(const T& measured, CompareOperation op, const T& reference) {
    switch (op) {
      case CompareOperation::Equal: return measured == reference;
      case CompareOperation::NotEqual: return !(measured == reference);
      case CompareOperation::Greater: return measured > reference;
      case CompareOperation::Less: return measured < reference;
      case CompareOperation::GreaterThanOrEqualTo: return !(measured < reference);
      case CompareOperation::LessThanOrEqualTo: return !(measured > reference);
    }
    LogUnexpected(static_cast<int>(op));
    return true;
  }
  /// a op b; an unknown operation logs an error and answers true.
  static bool Calculate(bool a, BooleanOperation op, bool b);
  /// "==", "!=", ">", "<", ">=", "<="; "" (and an error) for anything else.
  static std::string ToMarkString(CompareOperation op);
  /// "EQ", "NOT", "GT", "LT", "GTE", "LTE"; "" (and an error) for anything else.
  static std::string ToShortString(CompareOperation op);
  /// The mark strings of every operation in value order; built once.
  static const std::vector<std::string>& MarkStringListOfCompareOp();
  /// The operation named by its enumerator name ("GreaterThanOrEqualTo"), for design data.
  static bool TryParse(const std::string& name, CompareOperation& op);

 private:
  static void LogUnexpected(int value);
};

}  // namespace Orvane
