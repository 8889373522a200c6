/*
 * Follows markup from parsing to drawn text. RichText::Parse turns a string into code points that
 * carry their style, and TextLayout turns those into placed glyphs whose count, size and slant are
 * checked. Tags that are unknown or have bad values stay visible as text instead of being dropped.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/render/TextMesh.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Narrows each code point to one char, so it suits ASCII samples only.
std::string Shown(const std::vector<StyledCodepoint>& cps) {
  std::string s;
  for (const StyledCodepoint& c : cps) s += static_cast<char>(c.codepoint);
  return s;
}

TEST(RichTextTest, KnownTagsStyleAndEverythingElseShowsAsTyped) {
  struct Case {
    const char* text;
    const char* shown;
  };
  // When an opening tag is refused, as with the non-hex colour or size 0, its closing tag has
  // nothing to close and shows as well. In "<<b>" the first bracket is plain text and the tag
  // right after it is still read.
  const Case cases[] = {
      {"<b>claW</b>", "claW"},
      {"<i>TofU</i>", "TofU"},
      {"<B>Up</B>", "Up"},                        // tags read in any case
      {"<KIWI>", "<KIWI>"},                       // a name that looks like a tag
      {"a < b > c", "a < b > c"},
      {"</b>x", "</b>x"},                         // a closing tag with nothing open
      {"<b>open", "open"},                        // an open tag runs to the end
      {"<color=#zz0000>x</color>", "<color=#zz0000>x</color>"},
      {"<size=0>x</size>", "<size=0>x</size>"},
      {"<color=red>R</color><size=50%>s</size>", "Rs"},
      {"<<b>x</b>", "<x"},
  };
  for (const Case& c : cases) EXPECT_EQ(Shown(RichText::Parse(c.text, 40)), c.shown) << c.text;
}

TEST(RichTextTest, StylesNestAndCloseInOrder) {
  auto cps = RichText::Parse("a<b>b<i>c</i><color=#00FF0080>d</color></b><size=20>e</size>", 40);
  ASSERT_EQ(cps.size(), 5u);
  EXPECT_FALSE(cps[0].style.bold);
  EXPECT_TRUE(cps[1].style.bold);
  EXPECT_FALSE(cps[1].style.italic);
  EXPECT_TRUE(cps[2].style.bold && cps[2].style.italic);
  ASSERT_TRUE(cps[3].style.color.has_value());
  EXPECT_NEAR(cps[3].style.color->g, 1.0f, 1e-6f);
  // The last two of eight hex digits are alpha: 80 is 128 of 255.
  EXPECT_NEAR(cps[3].style.color->a, 128.0f / 255.0f, 1e-6f);
  EXPECT_FALSE(cps[3].style.italic);
  EXPECT_FALSE(cps[4].style.bold);
  EXPECT_EQ(cps[4].style.size.value_or(0), 20.0f);
  // The index counts bytes of the source with its tags: e is the fifth visible letter but sits at
  // byte 52.
  EXPECT_EQ(cps[4].byteIndex, std::string("a<b>b<i>c</i><color=#00FF0080>d</color></b><size=20>").size());
  // Short colours double each digit: f80 reads as ff8800.
  EXPECT_EQ(RichText::ParseColor("#f80"), Color::FromBytes(255, 136, 0));
  EXPECT_FALSE(RichText::ParseColor("#12345").has_value());
}

class RichLayoutTest : public EngineTest {};

TEST_F(RichLayoutTest, MarkupIsLaidOutNotDrawn) {
  TextLayoutSettings st;
  st.fontSize = 40;
  st.wrap = false;
  st.richText = true;
  TextLayoutResult rich = TextLayout::Layout("<b>TofU</b>", st);
  ASSERT_EQ(rich.glyphs.size(), 4u);
  EXPECT_EQ(rich.glyphs[0].style, FontStyle::Bold);
  EXPECT_NEAR(rich.size.x, TextLayout::Measure("TofU", FontStyle::Bold, 40).x, 1e-3f);
  st.richText = false;
  EXPECT_EQ(TextLayout::Layout("<b>TofU</b>", st).glyphs.size(), 11u) << "markup off shows the tags";

  st.richText = true;
  TextLayoutResult big = TextLayout::Layout("a<size=80>B</size>", st);
  EXPECT_GT(big.size.y, TextLayout::Measure("aB", FontStyle::Normal, 40).y * 1.5f) << "a larger glyph makes its line taller";
  // A glyph's image comes in a bucket size, and its scale brings that to the requested 80.
  EXPECT_NEAR(big.glyphs[1].scale * static_cast<float>(big.glyphs[1].bucket), 80.0f, 1e-3f);

  TextLayoutResult slanted = TextLayout::Layout("<i>l</i>", st);
  GlyphQuad q;
  ASSERT_TRUE(TextLayout::QuadOf(slanted.glyphs[0], {0, 0}, q));
  // Corner 1 is above corner 0 on the left side, so an upright glyph would have equal x here.
  EXPECT_GT(q.corners[1].x, q.corners[0].x) << "an italic glyph leans right at the top";
}

TEST_F(RichLayoutTest, ThreeDLabelsReadMarkupToo) {
  GameObject* go = GameObject::Create("Label");
  auto* label = go->AddComponent<TextMesh>();
  label->SetText("<b>claW</b>\nLv.2");
  float rich = label->size().x;
  // The text is not set again, so size() has to reflect the changed flag by itself.
  label->richText = false;
  EXPECT_GT(label->size().x, rich * 1.3f);
}

}  // namespace
