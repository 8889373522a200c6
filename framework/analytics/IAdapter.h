#pragma once

namespace Orvane::Analytics {

/// Marker of every analytics adapter.
class IAdapter {
 public:
  virtual ~IAdapter() = default;
};

}  // namespace Orvane::Analytics
