/*
 * Copies one goal's description, progress and reward into whichever widgets are set; a null goal
 * leaves the row untouched.
 */
#include "game/progression/AchievementRow.h"

#include "framework/user/Achievement.h"

void AchievementRow::Init(const std::shared_ptr<Orvane::AchievementBase>& ac) {
  if (!ac) return;
  const float ratio = ac->GetRatio();
  if (description) description->SetText(ac->GetDescription());
  if (gauge) gauge->SetFillAmount(ratio);
  if (ratioText) ratioText->SetText(ratio >= 1.0f ? "Completed!" : ac->GetRatioText());
  // The reward is read through the derived type; for a goal of another type the cast gives null.
  const auto* measured = dynamic_cast<const Orvane::Achievement*>(ac.get());
  if (goldText) goldText->SetText(std::to_string(measured ? measured->earnGold : 0));
}
