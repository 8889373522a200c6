#pragma once

namespace Orvane {

/// A settings singleton that is set up once before use.
class IInitializable {
 public:
  virtual ~IInitializable() = default;
  /// Sets the object up; does the work only the first time.
  virtual void Init() = 0;
  /// True once Init has run.
  virtual bool IsInitialized() const = 0;
};

}  // namespace Orvane
