#include "game/presentation/LabelLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "game/dinosaurs/Dinosaur.h"
#include "game/dinosaurs/DinosaurManager.h"
#include "game/presentation/ModalPanel.h"

using engine::Vector3;

namespace {
// The interface canvases' scale: a 1080 x 1920 reference matched half by width, half by height.
float CanvasScale() {
  const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
  return std::sqrt((w / 1080.0f) * (h / 1920.0f));
}
}  // namespace

bool LabelLayout::Box::Overlaps(const Box& o) const {
  return std::fabs(x - o.x) * 2.0f < w + o.w && std::fabs(y - o.y) * 2.0f < h + o.h;
}

LabelLayout::Box LabelLayout::Resolve(Box box, const std::vector<Box>& placed, float top, float bottom) {
  box.y = std::max(std::min(box.y, top - box.h * 0.5f), bottom + box.h * 0.5f);
  // Each step clears one label; a crowd of labels takes a few.
  for (size_t step = 0; step <= placed.size(); ++step) {
    const Box* hit = nullptr;
    for (const Box& p : placed) {
      if (box.Overlaps(p)) {
        hit = &p;
        break;
      }
    }
    if (!hit) break;
    const float above = hit->y + (hit->h + box.h) * 0.5f;
    const float below = hit->y - (hit->h + box.h) * 0.5f;
    box.y = above + box.h * 0.5f <= top ? above : std::max(below, bottom + box.h * 0.5f);
  }
  return box;
}

void LabelLayout::LateUpdate() {
  DinosaurManager* manager = DinosaurManager::Instance();
  const engine::Camera* cam = engine::Camera::main();
  if (!manager || !cam) return;
  const bool covered = ModalPanel::AnyShown();
  entries_.clear();
  // Once room for the whole roster, so no frame of play allocates.
  entries_.reserve(manager->Dinosaurs.size());
  placed_.reserve(manager->Dinosaurs.size());
  for (const auto& ref : manager->Dinosaurs) {
    Dinosaur* d = ref.Get();
    engine::TextMesh* text = d ? d->dinosaurLevel.Get() : nullptr;
    if (!text || !text->gameObject().activeSelf()) continue;
    if (text->enabled() == covered) text->SetEnabled(!covered);
    if (covered) continue;
    const float depth = cam->WorldToScreenPoint(d->transform().position()).z;
    entries_.push_back({text, d, d->IsPlayer ? -1.0f : depth});
  }
  if (covered) return;
  // The player's label first, then the nearest rivals: the ones further back give way.
  std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) { return a.depth < b.depth; });
  placed_.clear();
  const float top = static_cast<float>(engine::Screen::height()) - hudBand * CanvasScale();
  const float bottom = bottomBand * CanvasScale();
  for (const Entry& e : entries_) Place(e, *cam, top, bottom);
}

void LabelLayout::Place(const Entry& e, const engine::Camera& cam, float top, float bottom) {
  engine::Transform& label = e.text->transform();
  const engine::Transform& body = e.dino->transform();
  const float grown = body.lossyScale().y;
  if (!e.dino->IsPlayer) {
    // Upright over the feet, facing the camera, whatever the body's pose.
    label.SetRotation(cam.transform().rotation());
    label.SetPosition(body.position() + Vector3{0, height * grown, 0});
  }
  const Vector3 at = cam.WorldToScreenPoint(label.position());
  if (at.z <= 0.0f) return;
  // Pixels per metre at the label's depth.
  const Vector3 up = cam.WorldToScreenPoint(label.position() + cam.transform().up());
  const float ppm = std::hypot(up.x - at.x, up.y - at.y);
  if (ppm <= 0.0f) return;
  const float shorter = static_cast<float>(std::min(engine::Screen::width(), engine::Screen::height()));
  if (!e.dino->IsPlayer) {
    // One em of the label is fontSize / 10 metres at world scale 1.
    const float em = e.text->fontSize * 0.1f * ppm;
    const float want = std::clamp(em * grown, minEm * shorter, maxEm * shorter) / em;
    const Vector3 parent = label.parent() ? label.parent()->lossyScale() : Vector3::one();
    label.SetLocalScale({want / parent.x, want / parent.y, want / parent.z});
  }
  const engine::Vector2 size = e.text->size();
  const float scale = label.lossyScale().y;
  Box box{at.x, at.y, size.x * scale * ppm, size.y * scale * ppm};
  // Only a rival on screen is held inside it; one beyond an edge keeps its label with it.
  const bool onScreen = at.y >= 0.0f && at.y <= static_cast<float>(engine::Screen::height());
  Box moved = Resolve(box, placed_, onScreen ? top : at.y + box.h, onScreen ? bottom : at.y - box.h);
  // A rival at the side of the screen keeps its whole name on it.
  const float width = static_cast<float>(engine::Screen::width());
  if (at.x >= 0.0f && at.x <= width && moved.w < width) {
    moved.x = std::clamp(moved.x, moved.w * 0.5f, width - moved.w * 0.5f);
  }
  placed_.push_back(moved);
  if ((moved.y == box.y && moved.x == box.x) || e.dino->IsPlayer) return;
  label.SetPosition(cam.ScreenToWorldPoint({moved.x, moved.y, at.z}));
}
