#include "framework/conditions/Calculator.h"

#include <array>

namespace Orvane {
namespace {
struct OperationNames {
  const char* name;
  const char* mark;
  const char* shortName;
};
constexpr std::array<OperationNames, 6> kNames{{
    {"Equal", "==", "EQ"},
    {"NotEqual", "!=", "NOT"},
    {"Greater", ">", "GT"},
    {"Less", "<", "LT"},
    {"GreaterThanOrEqualTo", ">=", "GTE"},
    {"LessThanOrEqualTo", "<=", "LTE"},
}};

const OperationNames* Find(Calculator::CompareOperation op) {
  const int i = static_cast<int>(op);
  return i >= 0 && i < static_cast<int>(kNames.size()) ? &kNames[static_cast<size_t>(i)] : nullptr;
}
}  // namespace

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
  if (const OperationNames* names = Find(op)) return names->mark;
  LogUnexpected(static_cast<int>(op));
  return "";
}

std::string Calculator::ToShortString(CompareOperation op) {
  if (const OperationNames* names = Find(op)) return names->shortName;
  LogUnexpected(static_cast<int>(op));
  return "";
}

const std::vector<std::string>& Calculator::MarkStringListOfCompareOp() {
  static const std::vector<std::string> markStringList = [] {
    std::vector<std::string> marks;
    for (const OperationNames& names : kNames) marks.emplace_back(names.mark);
    return marks;
  }();
  return markStringList;
}

bool Calculator::TryParse(const std::string& name, CompareOperation& op) {
  for (size_t i = 0; i < kNames.size(); ++i) {
    if (name == kNames[i].name) {
      op = static_cast<CompareOperation>(i);
      return true;
    }
  }
  return false;
}

}  // namespace Orvane
