/*
 * Maps one promoted app's JSON members to fields of the same name; an absent link stays empty,
 * which the player treats as nothing to open or report.
 */
#include "framework/crosspromotion/CrossPromotionAdSetting.h"

#include "framework/core/SettingsReader.h"

namespace Orvane::CrossPromotion {

void CrossPromotionAdSetting::ReadSettings(SettingsReader& reader) {
  reader.Field("AppTitleText", AppTitleText);
  reader.Field("AppIdentifier", AppIdentifier);
  reader.Field("VideoClip", VideoClip);
  reader.Field("IOSClickLink", IOSClickLink);
  reader.Field("IOSImpressionLink", IOSImpressionLink);
  reader.Field("AndroidClickLink", AndroidClickLink);
  reader.Field("AndroidImpressionLink", AndroidImpressionLink);
}

}  // namespace Orvane::CrossPromotion
