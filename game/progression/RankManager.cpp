#include "game/progression/RankManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Saturating.h"
#include "framework/user/ExtensionValue.h"
#include "framework/user/UserDataManager.h"
#include "game/match/LerpUtil.h"
#include "game/progression/RankUpDialog.h"
#include "platform/StoredSettings.h"
#include "game/progression/SoundManager.h"

namespace {
// Entry i is the experience needed to get from rank i to rank i + 1. A list shorter than RankCount
// - 1 would still compile and leave steps of 0 at the end, so change both together.
constexpr std::array<int, RankManager::RankCount - 1> kRequireExp = {
    100,  150,  200,  250,  300,  400,  450,  500,  550,  600,  600,  700,
    800,  900,  1000, 1000, 1100, 1200, 1300, 1400, 1500, 1650, 1800, 1950,
    2100, 2000, 2300, 2500, 2700, 3000, 3500, 3750, 4000, 4500, 5000};

constexpr std::array<int, RankManager::RankCount - 1> RunningSums() {
  std::array<int, RankManager::RankCount - 1> sums{};
  int total = 0;
  // Adds the step first and stores the sum after it, so the result starts 100, 250, 450: the total
  // at which each next rank begins.
  for (size_t i = 0; i < kRequireExp.size(); ++i) sums[i] = total += kRequireExp[i];
  return sums;
}

constexpr int kTopRank = RankManager::RankCount - 1;
constexpr const char* kReachRankKey = "ReachRank";
}  // namespace

const std::array<int, RankManager::RankCount - 1> RankManager::RequireExp = kRequireExp;
// Fixed data, so it is worked out once by the compiler rather than at every
// scene start.
const std::array<int, RankManager::RankCount - 1> RankManager::totalRequireExp = RunningSums();
const std::array<const char*, 8> RankManager::RankNames = {"Bronze", "Silver", "Gold",   "Diamond",
                                                           "Expert", "Master", "Legend", "Mythic"};
// -1 means no rank is known yet; the first Init then sets both without a celebration.
int RankManager::prevRank = -1;
int RankManager::currentRank = -1;

int RankManager::GetRankIndex(int exp) {
  // Finds the first threshold above exp, so reaching one exactly grants the rank: 99 gives 0, 100
  // gives 1, 250 gives 2. Past the last threshold the result is the top rank.
  auto next = std::upper_bound(totalRequireExp.begin(), totalRequireExp.end(), exp);
  return static_cast<int>(next - totalRequireExp.begin());
}

std::string RankManager::GetRankName(int rank) {
  // Five ranks share a name: 0 to 4 are Bronze, 5 to 9 Silver. The clamp keeps an out-of-range
  // rank inside the table.
  return RankNames[static_cast<size_t>(std::clamp(rank / 5, 0, 7))];
}

int RankManager::GetRankSubNumber(int rank) { return rank == kTopRank ? 1 : rank % 5 + 1; }

// Rank 12 becomes "Gold III": 12 / 5 = 2 and 12 % 5 + 1 = 3. Mythic stands alone, without a
// numeral.
std::string RankManager::GetRankString(int rank) {
  std::string name = GetRankName(rank);
  if (name == "Mythic") return name;
  return name + " " + ArabicToRoman(GetRankSubNumber(rank));
}

std::string RankManager::ArabicToRoman(int n) {
  static const std::array<const char*, 5> numerals = {"I", "II", "III", "IV", "V"};
  if (n >= 1 && n <= 5) return numerals[static_cast<size_t>(n - 1)];
  return std::to_string(n);
}

int RankManager::StoredExp() {
  // Experience only ever grows from 0; a negative stored number is damage.
  return ClampExp(platform::StoredSettings::TotalExp());
}

std::shared_ptr<engine::Sprite> RankManager::GetIcon(int rank) const {
  if (rank < 0 || rankSprites.empty()) return nullptr;
  // Ranks beyond the pictures reuse the last one: with ten sprites, rank 12 shows sprite 9.
  return rankSprites[static_cast<size_t>(std::min(rank, static_cast<int>(rankSprites.size()) - 1))];
}

// The total at which the current rank began: 300 is rank 2, which began at 250. Its next step,
// from GetNextTotalExp, is 450.
int RankManager::GetPrevTotalExp(int exp) {
  int rank = GetRankIndex(exp);
  return rank == 0 ? 0 : totalRequireExp[static_cast<size_t>(rank - 1)];
}

int RankManager::GetNextTotalExp(int exp) {
  int rank = GetRankIndex(exp);
  // The top rank has no next step; it ends where it began.
  return rank >= kTopRank ? GetPrevTotalExp(exp) : totalRequireExp[static_cast<size_t>(rank)];
}

float RankManager::GetRatio() const {
  int prev = GetPrevTotalExp(totalExp);
  int next = GetNextTotalExp(totalExp);
  // At the top rank both ends are equal; returning a full bar here avoids dividing by zero. Below
  // it, 300 gives (300 - 250) / (450 - 250) = 0.25.
  if (next <= prev) return 1.0f;
  return static_cast<float>(totalExp - prev) / static_cast<float>(next - prev);
}

void RankManager::Init() {
  totalExp = savedExp = StoredExp();
  // A new rank was shown on the end panel of the match that earned it; the
  // title that follows starts from it.
  if (prevRank < 0) currentRank = GetRankIndex(totalExp);
  prevRank = currentRank;
  UpdateUI();
}

void RankManager::ShowRankUp() {
  // Without a dialog or a place for it the celebration is skipped, and Init still marks it as
  // shown.
  if (!rankUpDialogPrefab || !canvas) return;
  RankUpDialog* dialog = rankUpDialogPrefab(*canvas);
  if (!dialog) return;
  dialog->Show(GetIcon(prevRank), GetIcon(currentRank), GetRankString(prevRank), GetRankString(currentRank));
}

// Draws from totalExp, not savedExp, so the count-up can call it for every intermediate value. At
// 300 the gauge reads "50 / 200".
void RankManager::UpdateUI() {
  const int rank = GetRankIndex(totalExp);
  if (icon) icon->sprite = GetIcon(rank);
  if (rankNameText) rankNameText->SetText(GetRankString(rank));
  if (!gauge) return;
  const int prev = GetPrevTotalExp(totalExp);
  // The top rank has nowhere further to go: a full bar and the experience
  // gathered beyond its start. A scene with fewer pictures than ranks would
  // otherwise run past the last step, so the top rank always takes this path.
  if (static_cast<int>(rankSprites.size()) == rank + 1 || rank == kTopRank) {
    gauge->SetLabel(std::to_string(totalExp - prev));
    gauge->SetRatio(1.0f);
    return;
  }
  const int next = GetNextTotalExp(totalExp);
  gauge->SetLabel(std::to_string(totalExp - prev) + " / " + std::to_string(next - prev));
  gauge->SetRatio(GetRatio());
}

void RankManager::EarnExp(int earn) {
  // Stored experience near the top must stay there, not wrap to a negative
  // total that the next start would read as 0.
  const int total = engine::SaturatingAdd(totalExp, std::max(0, earn));
  prevRank = currentRank;
  currentRank = GetRankIndex(total);
  SaveExp(total);
  StartSequence(CountUpExp(this, totalExp, total));
  if (prevRank >= 0 && currentRank > prevRank) ShowRankUp();
}

void RankManager::SaveExp(int exp) {
  Orvane::ExtensionValue reached;
  reached.Best = currentRank;
  reached.Total = currentRank;
  Orvane::UserDataManager::Instance().AddValue(kReachRankKey, reached);
  savedExp = exp;
  platform::StoredSettings::SetTotalExp(exp);
  platform::StoredSettings::Save();
}

engine::Sequence RankManager::CountUpExp(engine::Ref<RankManager> self, int from, int to) {
  co_await engine::Seconds{0.5};
  int shown = GetRankIndex(from);
  co_await LerpUtil::LerpSignInOut(1.5f, [self, from, to, shown](float t) mutable {
    if (!self) return;
    // In doubles and held to [from, to]: a float near INT_MAX rounds above it,
    // and casting that back to int is undefined.
    const double value = static_cast<double>(from) + static_cast<double>(to - from) * static_cast<double>(t);
    self->totalExp = static_cast<int>(std::clamp(std::trunc(value), static_cast<double>(from), static_cast<double>(to)));
    self->UpdateUI();
    const int rank = GetRankIndex(self->totalExp);
    if (rank != shown) {
      if (SoundManager* sound = SoundManager::Find()) SoundManager::Play(sound->LevelUp);
      shown = rank;
    }
  });
}
