#include <gtest/gtest.h>

#include "engine/ui/Font.h"
#include "engine/ui/TextLayout.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// The fonts these need are installed by scripts/install-deps.
TEST(FontFallbackTest, NamesInOtherScriptsAndEmojiFindAFont) {
  for (FontStyle style : {FontStyle::Normal, FontStyle::Bold}) {
    Font& font = Font::Get(style);
    for (uint32_t cp : {U'Z', U'ë', U'日', U'本', U'한', U'ж', U'ก', U'ษ', U'😀'}) {
      EXPECT_TRUE(font.HasGlyph(cp)) << "U+" << std::hex << cp;
    }
    EXPECT_FALSE(font.HasGlyph(0x10FFFD)) << "a private-use point nobody draws";
  }
  // A CJK character is about a full em wide, not the width of a missing box.
  const int bucket = 32;
  Font& font = Font::Get(FontStyle::Normal);
  EXPECT_NEAR(font.Advance(U'日', bucket), static_cast<float>(bucket), bucket * 0.1f);
}

TEST(FontFallbackTest, AFallbackGlyphHasInkAndSitsOnTheLine) {
  TextLayoutSettings st;
  st.fontSize = 40;
  st.wrap = false;
  TextLayoutResult r = TextLayout::Layout("Zoë日本", st);
  ASSERT_EQ(r.glyphs.size(), 5u);
  GlyphQuad latin, kanji;
  ASSERT_TRUE(TextLayout::QuadOf(r.glyphs[0], {0, 0}, latin));
  ASSERT_TRUE(TextLayout::QuadOf(r.glyphs[3], {0, 0}, kanji));
  // Both stand on the baseline: the kanji's foot is within a tenth of an em of the Z's.
  EXPECT_NEAR(kanji.corners[0].y, latin.corners[0].y, 4.0f);
  EXPECT_GT(kanji.corners[1].y - kanji.corners[0].y, 20.0f) << "drawn, not an empty box";
}

}  // namespace
