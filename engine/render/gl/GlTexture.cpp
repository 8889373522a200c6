// Gives a texture its GL object the first time it is bound in a context, and refreshes that object
// when the texture's version has moved on. Bind finds or makes the object, makes it current on the
// unit and calls Upload, whose helpers all act on whatever is bound there. Upload sends just the
// changed rows while size and format still match the storage, and otherwise allocates anew from
// the full pixels.
#define GL_GLEXT_PROTOTYPES 1
#include "engine/render/gl/GlTexture.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/render/gl/GlContext.h"
#include "engine/render/gl/GlDialect.h"

namespace engine {
namespace {

// Coverage as white with that alpha, for a GL that cannot swizzle a one-channel
// texture into that shape (WebGL 2).
std::vector<uint8_t> WhiteWithAlpha(const uint8_t* coverage, size_t count) {
  // Coverage 0, 128 becomes 255,255,255,0, 255,255,255,128.
  std::vector<uint8_t> rgba(count * 4, 255);
  for (size_t i = 0; i < count; ++i) rgba[i * 4 + 3] = coverage[i];
  return rgba;
}

}  // namespace

GlTexture::~GlTexture() {
  // Texture names belong to a context: in another one the same number may name a different
  // texture, so it is left alone.
  if (id_ && context_ == GlContext::current()) glDeleteTextures(1, &id_);
}

unsigned GlTexture::Bind(const Texture& t, int unit) {
  auto* gl = dynamic_cast<GlTexture*>(t.gpu.get());
  if (!gl || gl->context_ != GlContext::current()) {
    auto fresh = std::make_unique<GlTexture>();
    gl = fresh.get();
    t.gpu = std::move(fresh);
    gl->context_ = GlContext::current();
    glGenTextures(1, &gl->id_);
    // The new object holds no pixels yet, so the version recorded for the old one must not count.
    t.gpuVersion = 0;
  }
  glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
  glBindTexture(GL_TEXTURE_2D, gl->id_);
  if (t.gpuVersion != t.version()) {
    gl->Upload(t);
    t.gpuVersion = t.version();
  }
  return gl->id_;
}

bool GlTexture::UploadRows(const Texture& t) {
  const Texture::RowBand rows = t.TakeChangedRows();
  const bool alpha8 = t.format() == TextureFormat::Alpha8;
  if (t.width() != width_ || t.height() != height_ || alpha8 != alpha8_) return false;
  // Storage fits and no row changed: nothing to send, yet still a success, so the caller does not
  // reallocate.
  if (rows.end <= rows.first) return true;
  const size_t stride = static_cast<size_t>(t.width()) * static_cast<size_t>(t.bytesPerPixel());
  // With a stride of 256 bytes, rows 10 up to but not including 14 start at byte 2560 and give a
  // height of 4.
  const uint8_t* band = t.pixels().data() + static_cast<size_t>(rows.first) * stride;
  const int height = rows.end - rows.first;
  if (alpha8 && !GlDialect::HasTextureSwizzle()) {
    const auto rgba = WhiteWithAlpha(band, stride * static_cast<size_t>(height));
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, rows.first, t.width(), height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return true;
  }
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, rows.first, t.width(), height, alpha8 ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE, band);
  return true;
}

void GlTexture::Upload(const Texture& t) {
  // Rows are tightly packed; under GL's default alignment of 4, a one-byte format 5 pixels wide
  // would be read 8 bytes a row.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  if (!UploadRows(t)) Allocate(t);
  SetSampling(t);
}

void GlTexture::Allocate(const Texture& t) {
  // Remembered so the next UploadRows can tell whether this storage still fits.
  width_ = t.width();
  height_ = t.height();
  alpha8_ = t.format() == TextureFormat::Alpha8;
  if (alpha8_ && !GlDialect::HasTextureSwizzle()) {
    const auto rgba = WhiteWithAlpha(t.pixels().data(), static_cast<size_t>(t.width()) * static_cast<size_t>(t.height()));
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width(), t.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  } else if (alpha8_) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, t.width(), t.height(), 0, GL_RED, GL_UNSIGNED_BYTE, t.pixels().data());
    // Coverage reads as white with that alpha, so text tints like anything else.
    const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, swizzle[0]);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, swizzle[1]);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, swizzle[2]);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, swizzle[3]);
  } else {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width(), t.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, t.pixels().data());
  }
}

void GlTexture::SetSampling(const Texture& t) {
  bool bilinear = t.filterMode == FilterMode::Bilinear;
  bool mips = t.mipmaps && bilinear;
  // Runs after the pixels are in, since the smaller levels are derived from level 0, even when
  // only a few rows changed.
  if (mips) glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                  mips ? GL_LINEAR_MIPMAP_LINEAR : (bilinear ? GL_LINEAR : GL_NEAREST));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, bilinear ? GL_LINEAR : GL_NEAREST);
  GLint wrap = t.wrapMode == TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

}  // namespace engine
