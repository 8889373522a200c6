/*
 * Builds the triangles of a picture, or of a plain rectangle when there is no sprite. PopulateMesh
 * settles the drawn rectangle, texture area and colour once, then hands them to the sliced, linear
 * or radial builder, or adds one whole quad. Partial fills cut position and texture by the same
 * fractions, so the picture is uncovered rather than squeezed.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

UiVertex At(const Rect& r, const Rect& uv, float fx, float fy, const Color& c) {
  return {{r.x + r.width * fx, r.y + r.height * fy}, {uv.x + uv.width * fx, uv.y + uv.height * fy}, c};
}

// Where the ray from the centre at this angle leaves the unit square, as
// fractions of the rectangle (0..1 on both axes).
Vector2 SquarePoint(float angleRad) {
  float dx = std::sin(angleRad), dy = std::cos(angleRad);
  // Dividing by the larger part pushes the point out to the edge: 45 degrees gives (1, 1), 90
  // degrees gives (1, 0.5). Sine and cosine are never both zero, so neither is m.
  float m = std::max(std::fabs(dx), std::fabs(dy));
  return {0.5f + 0.5f * dx / m, 0.5f + 0.5f * dy / m};
}

}  // namespace

// The clamp keeps a radial sweep within one full turn.
void Image::SetFillAmount(float value) { fillAmount_ = Mathf::Clamp01(value); }

const Texture& Image::mainTexture() const { return sprite ? *sprite->texture() : *Texture::White(); }

// Needs a RectTransform, which PopulateMesh checks first. The largest rectangle of the sprite's
// proportions is centred in the element: a 200 x 100 sprite in 300 x 100 stays 200 wide, with 50
// free on either side.
Rect Image::DrawRect() const {
  Rect r = rectTransform()->rect();
  if (!preserveAspect || !sprite || sprite->pixelHeight() <= 0 || r.height <= 0) return r;
  float aspect = sprite->pixelWidth() / sprite->pixelHeight();
  if (r.width / r.height > aspect) {
    float w = r.height * aspect;
    return {r.x + (r.width - w) * 0.5f, r.y, w, r.height};
  }
  float h = r.width / aspect;
  return {r.x, r.y + (r.height - h) * 0.5f, r.width, h};
}

void Image::PopulateMesh(UiMesh& mesh, float alpha) const {
  if (!rectTransform()) return;
  Rect r = DrawRect();
  Rect uv = sprite ? sprite->uv() : Rect{0, 0, 1, 1};
  Color c = FinalColor(alpha);
  if (type == ImageType::Sliced && sprite && !sprite->border().empty()) {
    AddSliced(mesh, r, uv, c);
  } else if (type != ImageType::Filled || fillAmount_ >= 1.0f) {
    // A sliced image without a sprite or border also ends here, as does a completed fill, which
    // needs no fan.
    mesh.AddQuad(At(r, uv, 0, 0, c), At(r, uv, 0, 1, c), At(r, uv, 1, 1, c), At(r, uv, 1, 0, c));
  } else if (fillAmount_ > 0.0f) {
    if (fillMethod == FillMethod::Radial360) AddRadialFill(mesh, r, uv, c);
    else AddLinearFill(mesh, r, uv, c);
  }
}

void Image::AddSliced(UiMesh& mesh, const Rect& r, const Rect& uv, const Color& c) const {
  // Three columns and three rows: the corners keep their pixels, so rounded
  // ends stay round however wide the button is. A rectangle smaller than its
  // edges shrinks them evenly rather than letting them overlap.
  const SpriteBorder& b = sprite->border();
  float k = 1.0f / std::max(0.01f, pixelsPerUnitMultiplier);
  float l = b.left * k, rr = b.right * k, bo = b.bottom * k, t = b.top * k;
  // Edges of 30 and 30 in a width of 40 give 40 / 60, so each becomes 20 and the middle column
  // vanishes. One factor serves both axes, which keeps the corners' proportions.
  float fit = std::min({1.0f, r.width / std::max(1e-4f, l + rr), r.height / std::max(1e-4f, bo + t)});
  l *= fit, rr *= fit, bo *= fit, t *= fit;
  const float pw = sprite->pixelWidth(), ph = sprite->pixelHeight();
  const float xs[4] = {r.xMin(), r.xMin() + l, r.xMax() - rr, r.xMax()};
  const float ys[4] = {r.yMin(), r.yMin() + bo, r.yMax() - t, r.yMax()};
  // Texture cuts use the unscaled border: 10 pixels of a 40-pixel sprite are a quarter of its uv
  // width, whatever size the corner is drawn at.
  const float us[4] = {uv.xMin(), uv.xMin() + uv.width * b.left / pw, uv.xMax() - uv.width * b.right / pw, uv.xMax()};
  const float vs[4] = {uv.yMin(), uv.yMin() + uv.height * b.bottom / ph, uv.yMax() - uv.height * b.top / ph,
                       uv.yMax()};
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      if (xs[col + 1] - xs[col] <= 0 || ys[row + 1] - ys[row] <= 0) continue;
      mesh.AddQuad({{xs[col], ys[row]}, {us[col], vs[row]}, c}, {{xs[col], ys[row + 1]}, {us[col], vs[row + 1]}, c},
                   {{xs[col + 1], ys[row + 1]}, {us[col + 1], vs[row + 1]}, c},
                   {{xs[col + 1], ys[row]}, {us[col + 1], vs[row]}, c});
    }
  }
}

void Image::AddLinearFill(UiMesh& mesh, const Rect& r, const Rect& uv, const Color& c) const {
  float x0 = 0, x1 = 1, y0 = 0, y1 = 1;
  // Origin 1 fills from the right or top, any other value from the left or bottom. At 0.25 from
  // the end, the span is 0.75 to 1.
  bool fromEnd = fillOrigin == 1;
  if (fillMethod == FillMethod::Horizontal) {
    if (fromEnd) x0 = 1 - fillAmount_;
    else x1 = fillAmount_;
  } else {
    if (fromEnd) y0 = 1 - fillAmount_;
    else y1 = fillAmount_;
  }
  mesh.AddQuad(At(r, uv, x0, y0, c), At(r, uv, x0, y1, c), At(r, uv, x1, y1, c), At(r, uv, x1, y0, c));
}

void Image::AddRadialFill(UiMesh& mesh, const Rect& r, const Rect& uv, const Color& c) const {
  // A fan around the centre; the square's corners are always among the
  // points so that the outline of the picture stays exact.
  // Angles run clockwise from the top; origin 0 = bottom, 1 = right, 2 = top, 3 = left.
  float start = 180.0f - static_cast<float>(((fillOrigin % 4) + 4) % 4) * 90.0f;
  float sweep = fillAmount_ * 360.0f * (fillClockwise ? 1.0f : -1.0f);
  // Angles are distances from the start, positive in both directions; dir gives them their sign
  // when the points are made.
  std::vector<float> angles{0.0f};
  constexpr int kSteps = 64;
  for (int i = 1; i < kSteps; ++i) {
    float a = static_cast<float>(i) / kSteps * 360.0f;
    if (a < std::fabs(sweep)) angles.push_back(a);
  }
  for (float corner = 45.0f; corner < 360.0f; corner += 90.0f) {
    // Starting at 180 and going clockwise, the corner at 45 lies 225 degrees along. A corner that
    // matches a step is listed twice, which only adds a triangle without area.
    float rel = Mathf::Repeat((corner - start) * (fillClockwise ? 1.0f : -1.0f), 360.0f);
    if (rel > 0.0f && rel < std::fabs(sweep)) angles.push_back(rel);
  }
  angles.push_back(std::fabs(sweep));
  std::sort(angles.begin(), angles.end());
  UiVertex centre = At(r, uv, 0.5f, 0.5f, c);
  float dir = fillClockwise ? 1.0f : -1.0f;
  for (size_t i = 0; i + 1 < angles.size(); ++i) {
    Vector2 p0 = SquarePoint((start + angles[i] * dir) * Mathf::Deg2Rad);
    Vector2 p1 = SquarePoint((start + angles[i + 1] * dir) * Mathf::Deg2Rad);
    mesh.AddTriangle(centre, At(r, uv, p0.x, p0.y, c), At(r, uv, p1.x, p1.y, c));
  }
}

}  // namespace engine
