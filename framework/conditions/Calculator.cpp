/*
 * Combines flags and translates comparison operations to marks and short names, and from
 * enumerator names back to operations. A value outside an enumeration matches no case, drops out
 * of the switch and ends in an error log and a fallback answer. The mark list and the name parsing
 * rely on the operations being numbered 0 to 5 without gaps.
 */
#include "framework/conditions/Calculator.h"

#include "engine/core/Log.h"

namespace Orvane {

void Calculator::LogUnexpected(int value) {
  engine::Log::Error("unexpected operation type " + std::to_string(value));
}

bool Calculator::Calculate(bool a, BooleanOperation op, bool b) {
  switch (op) {
    case BooleanOperation::And: return a && b;
    case BooleanOperation::Or: return a || b;
    case BooleanOperation::Xor: return a != b;
  }
  LogUnexpected(static_cast<int>(op));
  return true;
}

std::string Calculator::ToMarkString(CompareOperation op) {
  switch (op) {
    case CompareOperation::Equal: return "==";
    case CompareOperation::NotEqual: return "!=";
    case CompareOperation::Greater: return ">";
    case CompareOperation::Less: return "<";
    case CompareOperation::GreaterThanOrEqualTo: return ">=";
    case CompareOperation::LessThanOrEqualTo: return "<=";
  }
  LogUnexpected(static_cast<int>(op));
  return "";
}

std::string Calculator::ToShortString(CompareOperation op) {
  switch (op) {
    case CompareOperation::Equal: return "EQ";
    case CompareOperation::NotEqual: return "NOT";
    case CompareOperation::Greater: return "GT";
    case CompareOperation::Less: return "LT";
    case CompareOperation::GreaterThanOrEqualTo: return "GTE";
    case CompareOperation::LessThanOrEqualTo: return "LTE";
  }
  LogUnexpected(static_cast<int>(op));
  return "";
}

const std::vector<std::string>& Calculator::MarkStringListOfCompareOp() {
  // The lambda fills the list on the first call. Index equals enumerator value, so entry 4 is
  // ">=".
  static const std::vector<std::string> markStringList = [] {
    std::vector<std::string> list;
    // The last enumerator is the bound, so an operation added after it is left out until this
    // changes.
    for (int i = 0; i <= static_cast<int>(CompareOperation::LessThanOrEqualTo); ++i) {
      list.push_back(ToMarkString(static_cast<CompareOperation>(i)));
    }
    return list;
  }();
  return markStringList;
}

bool Calculator::TryParse(const std::string& name, CompareOperation& op) {
  // The order must match the enumerator values, since the index is cast to the operation: "Less"
  // is found at 3.
  static const char* const names[] = {"Equal", "NotEqual", "Greater", "Less", "GreaterThanOrEqualTo",
                                      "LessThanOrEqualTo"};
  for (int i = 0; i < 6; ++i) {
    if (name == names[i]) {
      op = static_cast<CompareOperation>(i);
      return true;
    }
  }
  // Without an exact, case-sensitive match op keeps its old value.
  return false;
}

}  // namespace Orvane
