#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include "framework/remoteconfig/RemoteConfigBinding.h"
#include "framework/remoteconfig/RemoteConfigMemberInfo.h"

namespace Orvane::RemoteConfig {

/// Raised for a member whose type no binding supports; it stops the scan.
class NotImplementedError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

/// Makes the binding that fits a member's declared type.
class RemoteConfigBindingFactory {
 public:
  /// The binding of `member` on `component` under `key`; throws NotImplementedError
  /// ("RemoteConfigBinding currently doesn't support <type>") for other types.
  static std::unique_ptr<RemoteConfigBinding> Create(const std::string& key, engine::Component& component,
                                                     const RemoteConfigMemberInfo& member);
};

}  // namespace Orvane::RemoteConfig
