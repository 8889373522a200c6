#include "game/presentation/MeteorMarkerViewer.h"

#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "game/city/MeteorManager.h"
#include "game/match/Game.h"
#include "game/match/ScreenUtil.h"
#include "game/opponents/EnemyIcon.h"
#include "game/opponents/EnemyIconViewer.h"
#include "game/presentation/MeteorMarker.h"
#include "game/presentation/ModalPanel.h"

// Markers for a whole shower made before play; a stage that outruns them
// makes one more when it must.
void MeteorMarkerViewer::Start() {
  const auto count = static_cast<size_t>(MeteorManager::StrikesToPrebuild());
  markers.reserve(count);
  placed_.reserve(count + 32);
  for (size_t i = 0; i < count; ++i) MarkerAt(i);
  HideFrom(0);
}

MeteorMarker* MeteorMarkerViewer::MarkerAt(size_t i) {
  while (markers.size() <= i && markerPrefab) {
    MeteorMarker* made = markerPrefab(transform());
    if (!made) return nullptr;
    made->Hide();
    markers.emplace_back(made);
  }
  return i < markers.size() ? markers[i].Get() : nullptr;
}

void MeteorMarkerViewer::HideFrom(size_t first) {
  for (size_t i = first; i < markers.size(); ++i) {
    if (markers[i]) markers[i]->Hide();
  }
}

// After the camera's follow, so a marker reads the view the frame shows;
// after the rivals' markers (made first on the same canvas), so it can
// slide clear of where they stand.
void MeteorMarkerViewer::LateUpdate() {
  shown_ = 0;
  const bool playing = Game::Exists() && Game::Instance()->IsStarted && !Game::Instance()->IsFinished;
  if (!playing || ModalPanel::AnyShown() || !MeteorManager::Exists()) {
    HideFrom(0);
    return;
  }
  const MeteorManager& meteors = *MeteorManager::Instance();
  for (const auto& ref : meteors.warnings) {
    engine::SpriteRenderer* warning = ref.Get();
    engine::Vector3 v;
    if (!warning || !ScreenUtil::ToViewport(warning->transform().position(), v)) continue;
    MeteorMarker* marker = MarkerAt(static_cast<size_t>(shown_));
    if (!marker || marker->InOpenView(v)) continue;
    marker->Show(*warning, v, meteors.WarningProgress(*warning));
    ++shown_;
  }
  HideFrom(static_cast<size_t>(shown_));
  SpreadApart();
}

void MeteorMarkerViewer::SpreadApart() {
  placed_.clear();
  if (rivals) {
    for (const auto& icon : rivals->enemyIcons) {
      if (icon && icon->IsShown()) placed_.push_back(icon.Get());
    }
  }
  const size_t fixed = placed_.size();
  for (int i = 0; i < shown_; ++i) placed_.push_back(markers[static_cast<size_t>(i)].Get());
  EdgeMarker::SpreadApart(placed_, fixed);
}
