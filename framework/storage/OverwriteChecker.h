#pragma once

namespace Orvane {

/// Base of every overwrite checker, so checkers of different value types can share a table.
class OverwriteCheckerBase {
 public:
  virtual ~OverwriteCheckerBase() = default;
};

/// Decides whether a passed value may replace the stored one.
template <class T>
class OverwriteChecker : public OverwriteCheckerBase {
 public:
  /// True when `passed` may replace `onStorage`.
  virtual bool NeedOverwrite(const T& onStorage, const T& passed) const = 0;
};

}  // namespace Orvane
