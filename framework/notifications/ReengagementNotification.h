#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/LocalDateTime.h"

namespace Orvane {

/// One notification of the re-engagement set: its texts, badge, and when it
/// fires — after a delay, at a time of day, repeated or not.
class ReengagementNotification {
 public:
  /// How the first delivery is found.
  enum class NotificationType { Undefined = -1, Delayed = 0, Timed = 1 };
  /// The repeat count when a repeat gives none.
  static constexpr int MaxRepeatCount = 100;
  /// The longest delay, time or repeat interval taken (ten years): the set
  /// comes from a server, and a longer span would only overflow the clock.
  static constexpr double MaxSpanSeconds = 3650.0 * 86400.0;
  /// The text of a notification without a title.
  static constexpr const char* DefaultBody = "Tap to play!";

  std::string title;
  std::string body;
  int badge = -1;
  std::string delay;
  std::string time;
  std::string repeat;

  /// Checks and reads the entry once; later calls answer the first result.
  bool Validate();
  bool IsValid() { return Validate(); }
  const std::string& Title() const { return title; }
  /// The text: the body, or "Tap to play!" when the title is empty (the body then is the title).
  std::string Body() const { return title.empty() ? DefaultBody : body; }
  int Badge() const { return badge; }
  /// The first delivery after `now`; the "never" date when the entry is not valid.
  platform::LocalDateTime Schedule(const platform::LocalDateTime& now) const;
  platform::TimeSpan RepeatInterval() const { return _repeatInterval; }
  int RepeatCount() const { return _repeatCount; }
  NotificationType Type() const { return _type; }

  /// Reads a time of day in the standard duration form: [d.]h:mm[:ss[.fff]], or whole days.
  static std::optional<platform::TimeSpan> ParseDuration(const std::string& text);

 private:
  bool ValidateRepeat();
  platform::TimeSpan _delay{};
  platform::TimeSpan _time{};
  platform::TimeSpan _repeatInterval{};
  int _repeatCount = 1;
  NotificationType _type = NotificationType::Undefined;
  bool isValid = false;
  bool isValidated = false;
};

void from_json(const nlohmann::json& json, ReengagementNotification& n);
void to_json(nlohmann::json& json, const ReengagementNotification& n);

}  // namespace Orvane
