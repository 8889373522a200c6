#pragma once

#include <memory>
#include <string>

namespace Orvane::Conditions {

/// A small predicate asked at the moment of a request (may this ad show
/// now?). It keeps only its settings; every call reads the live values.
class Condition {
 public:
  virtual ~Condition() = default;
  /// True when the request may go ahead.
  virtual bool IsSatisfied() const = 0;
  /// The text form used in logs; the type's full name unless a kind says more.
  virtual std::string ToString() const;

 protected:
  /// The full name of the kind, for the default text form.
  virtual const char* TypeName() const = 0;
};

/// Conditions are shared between the factory's callers and the stores that keep them.
using ConditionPtr = std::shared_ptr<Condition>;

}  // namespace Orvane::Conditions
