/*
 * Guards text layout against stale results: changing a setting must change the outcome, and going
 * back to the first settings must bring the first outcome back. Placement flattens a result into
 * numbers, so one comparison covers the block's size, line count, buckets and glyph positions. It
 * does not record which character a glyph is.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/TextLayout.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class TextLayoutTest : public EngineTest {};

// Where every glyph went, and the block's size: what a change of a setting must move.
std::vector<float> Placement(const TextLayoutResult& r) {
  std::vector<float> out{r.size.x, r.size.y, static_cast<float>(r.lineCount), static_cast<float>(r.bucket)};
  for (const PlacedGlyph& g : r.glyphs) {
    out.push_back(g.x);
    out.push_back(g.baseline);
    out.push_back(static_cast<float>(g.bucket));
  }
  return out;
}

TEST_F(TextLayoutTest, ALayoutAskedAgainFollowsEverySettingThatChanged) {
  TextLayoutSettings base;
  base.fontSize = 30;
  base.rect = {0, 0, 400, 200};
  const std::string text = "Eat the <b>whole</b> town";
  // Each change has to move at least one number in Placement. Some need a second setting for that:
  // a new height shows once the text is aligned to the bottom, and line spacing once a width of
  // 120 breaks the text into lines.
  struct Case {
    const char* name;
    std::function<void(TextLayoutSettings&, std::string&)> change;
  } cases[] = {
      {"text", [](TextLayoutSettings&, std::string& t) { t += "!"; }},
      {"style", [](TextLayoutSettings& s, std::string&) { s.style = FontStyle::Bold; }},
      {"size", [](TextLayoutSettings& s, std::string&) { s.fontSize = 31; }},
      {"sharpness", [](TextLayoutSettings& s, std::string&) { s.pixelsPerUnit = 3; }},
      {"alignment", [](TextLayoutSettings& s, std::string&) { s.alignment = TextAnchor::MiddleCenter; }},
      {"wrap", [](TextLayoutSettings& s, std::string&) { s.rect.width = 120; }},
      {"no wrap", [](TextLayoutSettings& s, std::string&) { s.rect.width = 120, s.wrap = false; }},
      {"spacing", [](TextLayoutSettings& s, std::string&) { s.rect.width = 120, s.lineSpacing = 2; }},
      {"place", [](TextLayoutSettings& s, std::string&) { s.rect.x = 7; }},
      {"height", [](TextLayoutSettings& s, std::string&) { s.rect.height = 90, s.alignment = TextAnchor::LowerLeft; }},
      {"markup", [](TextLayoutSettings& s, std::string&) { s.richText = true; }},
  };
  const std::vector<float> first = Placement(TextLayout::Layout(text, base));
  for (const Case& c : cases) {
    // A fresh copy for each case keeps the changes from adding up.
    TextLayoutSettings changed = base;
    std::string changedText = text;
    c.change(changed, changedText);
    EXPECT_NE(Placement(TextLayout::Layout(changedText, changed)), first) << c.name;
    // Asked straight after the changed layout, so a result left over from it would show.
    EXPECT_EQ(Placement(TextLayout::Layout(text, base)), first) << c.name << " changed back";
  }
}

}  // namespace
