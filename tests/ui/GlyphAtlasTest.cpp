#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/Font.h"
#include "engine/ui/GlyphAtlas.h"

using namespace engine;

namespace {

// The coverage at the middle of a glyph's picture, read where a renderer
// samples it: its texture coordinates times the atlas's scale.
float InkAtMiddle(const GlyphImage& g) {
  const GlyphAtlas& atlas = GlyphAtlas::Instance();
  const Texture& t = *atlas.texture();
  const float u = g.uv.x + g.uv.width * 0.5f, v = g.uv.y + g.uv.height * 0.5f;
  return t.GetPixel(static_cast<int>(u * t.uvScale.x * static_cast<float>(t.width())),
                    static_cast<int>(v * t.uvScale.y * static_cast<float>(t.height())))
      .a;
}

// A glyph handed out before the atlas grows still samples its own ink
// after it grows: nothing is made again, and its coordinates stay right.
TEST(GlyphAtlasTest, GrowingKeepsEveryGlyphWhereItsCoordinatesPoint) {
  GlyphAtlas& atlas = GlyphAtlas::Instance();
  Font& font = Font::Get(FontStyle::Bold);
  const int bucket = Font::BucketFor(48);
  const GlyphImage before = font.Glyph(U'H', bucket);
  ASSERT_GT(before.width, 0);
  EXPECT_GT(InkAtMiddle(before), 0.5f) << "the middle of an H's bar";
  const int rows = atlas.height();
  const uint64_t generation = atlas.generation();
  const std::vector<uint8_t> kept(atlas.texture()->pixels().begin(),
                                  atlas.texture()->pixels().begin() + static_cast<ptrdiff_t>(atlas.width()) * rows);
  int x = 0, y = 0;
  while (atlas.height() == rows) ASSERT_TRUE(atlas.Pack(200, 60, x, y)) << "room until the tallest atlas";
  EXPECT_EQ(atlas.height(), rows * 2);
  EXPECT_EQ(atlas.generation(), generation) << "growing is not starting over";
  EXPECT_TRUE(std::equal(kept.begin(), kept.end(), atlas.texture()->pixels().begin())) << "old rows stay put";
  const GlyphImage after = font.Glyph(U'H', bucket);
  EXPECT_EQ(after.uv, before.uv);
  EXPECT_GT(InkAtMiddle(after), 0.5f);
  // At the tallest it is full, and the font starts it over.
  while (atlas.Pack(200, 60, x, y)) {
  }
  EXPECT_EQ(atlas.height(), GlyphAtlas::maxHeight());
}

}  // namespace
