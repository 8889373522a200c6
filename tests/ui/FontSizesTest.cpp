#include <gtest/gtest.h>

#include "engine/ui/Font.h"

using namespace engine;

namespace {

// One opened face serves every size: whatever size was asked for last, each
// answer is the size's own. The sizes go up and down so that a face left at
// the previous size shows.
TEST(FontSizesTest, EachSizeMeasuresAsItsOwnWhateverCameBefore) {
  Font& font = Font::Get(FontStyle::Normal);
  ASSERT_TRUE(font.available());
  for (int bucket : {48, 12, 200, 16, 48, 12}) {
    const float em = static_cast<float>(bucket);
    SCOPED_TRACE("bucket " + std::to_string(bucket));
    EXPECT_NEAR(font.LineHeight(bucket) / em, 1.16f, 0.1f);
    EXPECT_NEAR(font.Ascent(bucket) / em, 0.93f, 0.1f);
    // A capital H stands about three quarters of an em tall.
    const GlyphImage& h = font.Glyph(U'H', bucket);
    EXPECT_NEAR(h.height / em, 0.73f, 0.12f);
    // A fallback font's face is shared across sizes too: a CJK character is about an em wide.
    EXPECT_NEAR(font.Advance(U'日', bucket) / em, 1.0f, 0.12f);
  }
}

}  // namespace
