/*
 * Copies a stage's settings into its rule, one named field at a time; the quoted names are the
 * asset's keys, so renaming one means changing the asset too.
 */
#include "game/match/StageRule.h"

#include "framework/core/SettingsReader.h"

void StageRule::ReadSettings(Orvane::SettingsReader& reader) {
  reader.Field("stage", stage);
  reader.Field("rivals", rivals);
  reader.Field("rivalLevelMin", rivalLevelMin);
  reader.Field("rivalLevelMax", rivalLevelMax);
  reader.Field("chaseBoldness", chaseBoldness);
  reader.Field("meteorIntervalMin", meteorIntervalMin);
  reader.Field("meteorIntervalMax", meteorIntervalMax);
  reader.Field("meteorScaleMin", meteorScaleMin);
  reader.Field("meteorScaleMax", meteorScaleMax);
  reader.Field("crowdDensity", crowdDensity);
  // Colours stay text here; Light(), Sky() and Ground() parse them anew on each call.
  reader.Field("lightColor", lightColor);
  reader.Field("skyColor", skyColor);
  reader.Field("groundColor", groundColor);
}
