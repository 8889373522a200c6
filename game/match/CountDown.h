#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

/// The big number in the middle of the screen: 3, 2, 1, "GO!" before play,
/// and 10 down to 1 at the end.
class CountDown : public engine::Behaviour {
 public:
  /// The number.
  engine::Ref<engine::Text> countDownText;
  /// A glow behind the final word of a short countdown.
  engine::Ref<engine::Image> backlightImage;

  /// Counts sec down to 1, one number per interval, then shows finish and
  /// calls onComplete. Short countdowns (sec <= 5) fade each number.
  void CountDownStart(int sec, std::string finish, float interval, std::function<void()> onComplete);
  /// The number showing now; 0 before the first and from the finish on.
  int Number() const { return number_; }

 private:
  static engine::Sequence Run(engine::Ref<CountDown> self, int sec, std::string finish, float interval,
                              std::function<void()> onComplete);
  void SetBacklight(bool on, float alpha);
  /// The beep of a number: every number of a short countdown, the last five of a long one.
  static void Beep(int sec, int n);
  int number_ = 0;
};
