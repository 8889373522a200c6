#include "game/progression/LevelManager.h"

#include <algorithm>

#include "platform/StoredSettings.h"

int LevelManager::Read(std::optional<int>& cache, const char* key, int max) {
  if (!cache) cache = platform::StoredSettings::Level(key, 1);
  return std::min(*cache, max);
}

int LevelManager::PowerLevel() { return Read(power, platform::StoredSettings::PowerLevelKey, MaxPowerLevel); }
int LevelManager::SpeedLevel() { return Read(speed, platform::StoredSettings::SpeedLevelKey, MaxSpeedLevel); }
int LevelManager::GrowthLevel() { return Read(growth, platform::StoredSettings::GrowthLevelKey, MaxGrowthLevel); }

void LevelManager::Init() { SetLevelUpProgress(0.0f); }

void LevelManager::SetLevelUpProgress(float rate) {
  if (levelupProgressGauge) levelupProgressGauge->SetFillAmount(rate);
}
