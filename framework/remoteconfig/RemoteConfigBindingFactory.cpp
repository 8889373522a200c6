/*
 * Builds the binding for one marked member from three parts: the member's value at the time of the
 * call, a getter that parses the service's current text for the key, and a setter that reaches the
 * component through an engine::Ref. The declared type picks the binding class.
 */
#include "framework/remoteconfig/RemoteConfigBindingFactory.h"

#include "engine/core/Ref.h"
#include "platform/RemoteConfigService.h"

namespace Orvane::RemoteConfig {
namespace {
// The getters go straight to the service: a key the server lacks answers with
// the default registered for it.
std::string ServiceText(const std::string& key) {
  // GetValue may return nothing; empty text stands in, so the parsers below receive a string in
  // either case.
  return platform::RemoteConfigService::Current().GetValue(key).value_or("");
}

// The binding outlives scenes; a member of a component that is gone is simply not written.
template <class T, class Write>
std::function<void(T)> SetterOn(engine::Component& component, Write write) {
  engine::Ref<engine::Component> target(&component);
  return [target, write](T value) {
    if (engine::Component* c = target.Get()) write(*c, std::move(value));
  };
}
}  // namespace

std::unique_ptr<RemoteConfigBinding> RemoteConfigBindingFactory::Create(const std::string& key,
                                                                        engine::Component& component,
                                                                        const RemoteConfigMemberInfo& member) {
  using platform::RemoteConfigService;
  // Four numeric types share two bindings, and the member's own write function narrows the value.
  // If AsLong yields 4294967301 for an int member, writeLong stores 5, the low 32 bits.
  switch (member.type) {
    case MemberType::Bool:
      return std::make_unique<RemoteConfigBindingBool>(
          key, member.readBool(component), [](const std::string& k) { return RemoteConfigService::AsBool(ServiceText(k)); },
          SetterOn<bool>(component, member.writeBool));
    case MemberType::Float:
    case MemberType::Double:
      return std::make_unique<RemoteConfigBindingDouble>(
          key, member.readDouble(component),
          [](const std::string& k) { return RemoteConfigService::AsDouble(ServiceText(k)); },
          SetterOn<double>(component, member.writeDouble));
    case MemberType::Int:
    case MemberType::Long:
      return std::make_unique<RemoteConfigBindingLong>(
          key, member.readLong(component), [](const std::string& k) { return RemoteConfigService::AsLong(ServiceText(k)); },
          SetterOn<long long>(component, member.writeLong));
    case MemberType::String:
      return std::make_unique<RemoteConfigBindingString>(key, member.readString(component), ServiceText,
                                                         SetterOn<std::string>(component, member.writeString));
    case MemberType::Unsupported:
      break;
  }
  // BindComponent does not catch this, so members after the unsupported one stay unbound and the
  // scene scan ends before its SetDefaults call.
  throw NotImplementedError("RemoteConfigBinding currently doesn't support " + member.typeName);
}

}  // namespace Orvane::RemoteConfig
