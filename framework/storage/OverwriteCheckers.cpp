/*
 * Supplies the ready-made checkers by wrapping small comparison lambdas, each taking the stored
 * value and then the passed one. The public functions only pick a template and a value type. Each
 * comparison template keeps its checker in a function-local static, so there is one instance per
 * value type, built on first use and shared by the callers.
 */
#include "framework/storage/OverwriteCheckers.h"

#include <cmath>

#include "framework/storage/WithFuncOverwriteChcker.h"

namespace Orvane {
namespace {
template <class T, class F>
std::shared_ptr<OverwriteChecker<T>> Make(F f) {
  return std::make_shared<WithFuncOverwriteChcker<T>>(f);
}
// Greater means that the passed value is greater: stored 5 and passed 7 allow the overwrite, while
// 7 and 7 do not.
template <class T>
std::shared_ptr<OverwriteChecker<T>> Greater() {
  static const auto checker = Make<T>([](const T& s, const T& p) { return s < p; });
  return checker;
}
template <class T>
std::shared_ptr<OverwriteChecker<T>> Less() {
  static const auto checker = Make<T>([](const T& s, const T& p) { return s > p; });
  return checker;
}
template <class T>
std::shared_ptr<OverwriteChecker<T>> NotSame() {
  static const auto checker = Make<T>([](const T& s, const T& p) { return s != p; });
  return checker;
}
template <class T>
std::shared_ptr<OverwriteChecker<T>> NotClose(T epsilon) {
  // The static keeps the epsilon of the first call for a given T, so one type can have only one
  // tolerance. With 1e-8, a stored 1.0 and a passed 1.000000001 count as the same; a NaN on either
  // side also gives false.
  static const auto checker = Make<T>([epsilon](const T& s, const T& p) { return std::abs(s - p) > epsilon; });
  return checker;
}
}  // namespace

std::shared_ptr<OverwriteChecker<int>> OverwriteCheckers::IntGreater() { return Greater<int>(); }
std::shared_ptr<OverwriteChecker<int>> OverwriteCheckers::IntLess() { return Less<int>(); }
std::shared_ptr<OverwriteChecker<int>> OverwriteCheckers::IntNotSame() { return NotSame<int>(); }
std::shared_ptr<OverwriteChecker<int64_t>> OverwriteCheckers::LongGreater() { return Greater<int64_t>(); }
std::shared_ptr<OverwriteChecker<int64_t>> OverwriteCheckers::LongLess() { return Less<int64_t>(); }
std::shared_ptr<OverwriteChecker<int64_t>> OverwriteCheckers::LongNotSame() { return NotSame<int64_t>(); }
std::shared_ptr<OverwriteChecker<float>> OverwriteCheckers::FloatGreater() { return Greater<float>(); }
std::shared_ptr<OverwriteChecker<float>> OverwriteCheckers::FloatLess() { return Less<float>(); }
std::shared_ptr<OverwriteChecker<float>> OverwriteCheckers::FloatNotSame() { return NotClose<float>(EPSILONf); }
std::shared_ptr<OverwriteChecker<double>> OverwriteCheckers::DoubleGreater() { return Greater<double>(); }
std::shared_ptr<OverwriteChecker<double>> OverwriteCheckers::DoubleLess() { return Less<double>(); }
std::shared_ptr<OverwriteChecker<double>> OverwriteCheckers::DoubleNotSame() { return NotClose<double>(EPSILON); }
std::shared_ptr<OverwriteChecker<std::string>> OverwriteCheckers::StringNotSame() { return NotSame<std::string>(); }

}  // namespace Orvane
