#include <gtest/gtest.h>

#include <string>

#include "game/match/TitleHint.h"

namespace {

// The remote title hint is shown only when it is one short line of text; a
// JSON object, a second line or a page of text keeps the built-in line.
TEST(TitleHint, OnlyOneShortLineOfTextIsShown) {
  const std::pair<std::string, bool> cases[] = {
      {"tap START to play", true},
      {"Chomp the city!", true},
      {"42", true},
      {R"("quoted")", true},
      {R"({"text":"tap START"})", false},
      {"[1,2]", false},
      {"two\nlines", false},
      {"", false},
      {std::string(TitleHint::MaxHintLength, 'a'), true},
      {std::string(TitleHint::MaxHintLength + 1, 'a'), false},
      {std::string(900 * 1024, 'a'), false},
  };
  for (const auto& [text, shown] : cases) EXPECT_EQ(TitleHint::IsShowable(text), shown) << text.substr(0, 40);
}

}  // namespace
