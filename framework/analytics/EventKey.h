#pragma once

#include <concepts>
#include <string>
#include <vector>

#include "framework/analytics/EventKeyValidator.h"
#include "framework/analytics/IEventKey.h"

namespace Orvane::Analytics {

class DefaultEventKeys;

/// An event key typed by its parameter types, so that a send with the wrong
/// number or types of values does not compile. Names are repaired by the
/// validator when the key is built. Keys have 0 to 7 or 10 parameters.
template <class... Ts>
class EventKey final : public IEventKey {
  static_assert(sizeof...(Ts) <= 7 || sizeof...(Ts) == 10, "event keys have 0 to 7 or 10 parameters");

 public:
  /// A key of the event name and one parameter name per type.
  template <class... Names>
    requires(sizeof...(Names) == sizeof...(Ts) && (std::convertible_to<Names, std::string> && ...))
  explicit EventKey(const std::string& eventName, Names&&... paramNames)
      : eventName_(EventKeyValidator::Validate(eventName).validName),
        parameterNames_{EventKeyValidator::Validate(std::string(paramNames)).validName...},
        parameterTypes_{ParameterTypeOf<Ts>()...} {}

  const std::string& EventName() const override { return eventName_; }
  int ParameterCount() const override { return static_cast<int>(sizeof...(Ts)); }
  const std::vector<std::string>& ParameterNames() const override { return parameterNames_; }
  const std::vector<ParameterType>& ParameterTypes() const override { return parameterTypes_; }
  int MainParamIndex() const override { return mainParamIndex_; }

 private:
  friend class DefaultEventKeys;
  std::string eventName_;
  std::vector<std::string> parameterNames_;
  std::vector<ParameterType> parameterTypes_;
  int mainParamIndex_ = 0;
};

}  // namespace Orvane::Analytics
