/*
 * Turns nested JSON into a tree of conditions by looking up an object's one key in a table of
 * builder functions. Read calls the builder, and the builders for All, Any and Not call Read
 * again, so the recursion follows the nesting of the data. Whichever step fails writes its reason
 * to the shared error string and yields null, and the callers pass both up unchanged. One bad leaf
 * therefore rejects the whole tree.
 */
#include "framework/conditions/ConditionReader.h"

#include <functional>
#include <map>
#include <vector>

#include "framework/conditions/ConditionFactory.h"
#include "framework/core/SettingsReader.h"

namespace Orvane::Conditions {

namespace {

using json = nlohmann::json;
using Op = ConditionFactory::Op;
using Form = std::function<ConditionPtr(const json&, std::string&)>;

// An absent "compare" takes the default, but one that is present and wrong fails, so a misspelt
// name is reported instead of quietly becoming the default.
bool ReadCompare(const json& args, Op& op, std::string& error) {
  op = ConditionFactory::kDefaultOp;
  auto it = args.find("compare");
  if (it == args.end()) return true;
  if (it->is_string() && Calculator::TryParse(it->get<std::string>(), op)) return true;
  error = "'compare' is not an operation's name";
  return false;
}

ConditionPtr Members(const json& args, std::string& error, bool all) {
  if (!args.is_array()) {
    error = std::string(all ? "All" : "Any") + " takes a list of conditions";
    return nullptr;
  }
  std::vector<ConditionPtr> members;
  for (const json& member : args) {
    ConditionPtr c = ConditionReader::Read(member, error);
    // Stops at the first member that does not read, leaving the reason set by the inner call,
    // which names the deepest cause.
    if (!c) return nullptr;
    members.push_back(std::move(c));
  }
  return all ? ConditionFactory::All(members) : ConditionFactory::Any(members);
}

// Wraps a factory function in a builder, so the play count forms share one argument check and
// differ only in the function captured.
Form Count(ConditionPtr (*make)(int, Op)) {
  return [make](const json& args, std::string& error) -> ConditionPtr {
    Op op{};
    auto count = args.is_object() ? args.find("count") : args.end();
    // The object test comes first, so count is dereferenced only once it is known to point at a
    // member. A 3 passes; 3.0 and "3" do not.
    if (!args.is_object() || count == args.end() || !count->is_number_integer()) {
      error = "a play count takes a whole 'count'";
      return nullptr;
    }
    return ReadCompare(args, op, error) ? make(count->get<int>(), op) : nullptr;
  };
}

Form Interval(ConditionPtr (*make)(SerialTimeSpan, Op)) {
  return [make](const json& args, std::string& error) -> ConditionPtr {
    Op op{};
    auto spanData = args.is_object() ? args.find("span") : args.end();
    if (!args.is_object() || spanData == args.end() || !spanData->is_object()) {
      error = "an interval takes a 'span' ({ \"unit\": U, \"value\": V })";
      return nullptr;
    }
    SerialTimeSpan span = SerialTimeSpan::Zero();
    SettingsReader reader(*spanData, "span");
    span.ReadSettings(reader);
    // ReadSettings hands back no result here; its problems show only in the reader's error count,
    // which must be checked before the span is used.
    if (reader.ErrorCount() > 0) {
      error = "the 'span' does not read";
      return nullptr;
    }
    return ReadCompare(args, op, error) ? make(span, op) : nullptr;
  };
}

const std::map<std::string, Form>& Forms() {
  // Built on the first call and kept for the rest of the run. Keys match exactly, case included.
  static const std::map<std::string, Form> forms = {
      {"All", [](const json& a, std::string& e) { return Members(a, e, true); }},
      {"Any", [](const json& a, std::string& e) { return Members(a, e, false); }},
      {"Not",
       [](const json& a, std::string& e) {
         ConditionPtr inner = ConditionReader::Read(a, e);
         // The null check matters: NotCondition counts a missing member as not satisfied, so
         // wrapping a failed read would give a condition that always lets requests through.
         return inner ? ConditionFactory::Not(inner) : nullptr;
       }},
      {"Satisfied", [](const json&, std::string&) { return ConditionFactory::Satisfied(); }},
      {"NonSatisfied", [](const json&, std::string&) { return ConditionFactory::NonSatisfied(); }},
      {"Probability",
       [](const json& a, std::string& e) -> ConditionPtr {
         auto rate = a.is_object() ? a.find("rate") : a.end();
         if (!a.is_object() || rate == a.end() || !rate->is_number()) {
           e = "Probability takes a number 'rate'";
           return nullptr;
         }
         return ConditionFactory::Probability(rate->get<float>());
       }},
      {"PlayCountFromInstall", Count(&ConditionFactory::PlayCountFromInstall)},
      {"PlayCountFromOpen", Count(&ConditionFactory::PlayCountFromOpen)},
      {"PlayCountFromLastInterstitialAd", Count(&ConditionFactory::PlayCountFromLastInterstitialAd)},
      {"IntervalFromInstall", Interval(&ConditionFactory::IntervalFromInstall)},
      {"IntervalFromOpen", Interval(&ConditionFactory::IntervalFromOpen)},
      {"IntervalFromLastInterstitialAd", Interval(&ConditionFactory::IntervalFromLastInterstitialAd)},
      {"IntervalFromLastRewardAdSuccess", Interval(&ConditionFactory::IntervalFromLastRewardAdSuccess)},
  };
  return forms;
}

}  // namespace

ConditionPtr ConditionReader::Read(const json& data, std::string& error) {
  // Exactly one member is required because only the first is looked at: a second would be ignored,
  // and an empty object has no key to read. For { "Not": { "PlayCountFromOpen": { "count": 3 } }
  // }, "Not" calls Read on the inner object, whose builder takes 3 and the default comparison.
  if (!data.is_object() || data.size() != 1) {
    error = "a condition is an object with one member naming its form";
    return nullptr;
  }
  const auto form = Forms().find(data.begin().key());
  if (form == Forms().end()) {
    error = "unknown condition form '" + data.begin().key() + "'";
    return nullptr;
  }
  return form->second(data.begin().value(), error);
}

}  // namespace Orvane::Conditions
