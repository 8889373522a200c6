/*
 * Turns the settings rows into the rule in force at a given stage. Reading repairs each row and
 * then sorts the rows by stage, and the lookup leans on that order. Lookups hand out references to
 * a stored row or to one shared default, so a reference must not be kept across another read of
 * the settings.
 */
#include "game/match/StageTable.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "framework/core/SettingsReader.h"
#include "game/match/Game.h"

namespace {
const StageRule kDefaultRule{};
}  // namespace

void StageTable::ReadSettings(Orvane::SettingsReader& reader) {
  reader.ObjectList("stages", stages);
  for (StageRule& rule : stages) rule = Sane(rule);
  // Rows in any order read the same: each applies from its own stage on.
  std::stable_sort(stages.begin(), stages.end(), [](const StageRule& a, const StageRule& b) { return a.stage < b.stage; });
}

// Each maximum is held against the already repaired minimum, so a reversed range shrinks to its
// lower end: levels 5 to 2 become 5 to 5.
StageRule StageTable::Sane(StageRule rule) {
  StageRule fixed = rule;
  fixed.rivals = std::clamp(rule.rivals, 1, MaxRivals);
  fixed.rivalLevelMin = std::max(1, rule.rivalLevelMin);
  fixed.rivalLevelMax = std::max(fixed.rivalLevelMin, rule.rivalLevelMax);
  fixed.chaseBoldness = std::max(0.0f, rule.chaseBoldness);
  fixed.meteorIntervalMin = std::max(0.5f, rule.meteorIntervalMin);
  fixed.meteorIntervalMax = std::max(fixed.meteorIntervalMin, rule.meteorIntervalMax);
  fixed.meteorScaleMin = std::max(0.1f, rule.meteorScaleMin);
  fixed.meteorScaleMax = std::max(fixed.meteorScaleMin, rule.meteorScaleMax);
  fixed.crowdDensity = std::clamp(rule.crowdDensity, 0.1f, 4.0f);
  const bool changed = fixed.rivals != rule.rivals || fixed.rivalLevelMin != rule.rivalLevelMin ||
                       fixed.rivalLevelMax != rule.rivalLevelMax || fixed.chaseBoldness != rule.chaseBoldness ||
                       fixed.meteorIntervalMin != rule.meteorIntervalMin ||
                       fixed.meteorIntervalMax != rule.meteorIntervalMax ||
                       fixed.meteorScaleMin != rule.meteorScaleMin || fixed.meteorScaleMax != rule.meteorScaleMax ||
                       fixed.crowdDensity != rule.crowdDensity;
  if (changed) {
    engine::Log::Warning("StageTable: the row of stage " + std::to_string(rule.stage) +
                         " has numbers out of range; they are set to the nearest playable ones.");
  }
  return fixed;
}

const StageRule& StageTable::RuleFor(int stage) const {
  if (stage < FirstTableStage) return kDefaultRule;
  const StageRule* found = &kDefaultRule;
  for (const StageRule& rule : stages) {
    // The last match wins: with rows at 3, 6 and 10, stage 8 takes 3, then 6, and passes over 10.
    // Of two rows for the same stage, the later one in the asset applies.
    if (rule.stage >= FirstTableStage && rule.stage <= stage) found = &rule;
  }
  return *found;
}

const StageRule& StageTable::Current() { return Instance().RuleFor(Game::CurrentLevel); }
