/*
 * Runs the overlay paint functions against a painter whose drawing calls do nothing, while its
 * width and height still come from Screen, so layout worked out from them has real inputs.
 */
#include "engine/render/NullRenderBackend.h"

#include "engine/core/Screen.h"

namespace engine {
namespace {
class NullPainter : public OverlayPainter {
 public:
  int width() const override { return Screen::width(); }
  int height() const override { return Screen::height(); }
  void FillRect(const Rect&, const Color&) override {}
  void DrawTexture(const Rect&, const Texture&, const Color&) override {}
  void DrawText(const std::string&, const Rect&, float, const Color&, TextAnchor, FontStyle) override {}
};
}  // namespace

void NullRenderBackend::Draw() {
  NullPainter painter;
  overlay().Paint(painter);
}

}  // namespace engine
