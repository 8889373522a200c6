#pragma once

#include <functional>

#include "framework/storage/OverwriteChecker.h"

namespace Orvane {

/// An overwrite checker made from a two-argument predicate (stored, passed).
template <class T>
class WithFuncOverwriteChcker final : public OverwriteChecker<T> {
 public:
  /// A checker that asks the predicate.
  explicit WithFuncOverwriteChcker(std::function<bool(const T&, const T&)> f) : func(std::move(f)) {}
  /// The predicate's answer for (onStorage, passed).
  bool NeedOverwrite(const T& onStorage, const T& passed) const override { return func(onStorage, passed); }

 private:
  std::function<bool(const T&, const T&)> func;
};

}  // namespace Orvane
