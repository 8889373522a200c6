#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "platform/OrderedJsonParser.h"

namespace {

// Whatever nlohmann's own ordered reading makes of a text, ours makes too:
// the same values in the same order, repeated members included, and the same
// refusals. Objects past the size where the index takes over are in the table.
TEST(OrderedJsonParserTest, ReadsWhatNlohmannReadsInTheSameOrder) {
  std::string wide = "{";
  for (int i = 40; i > 0; --i) wide += "\"m" + std::to_string(i) + "\":" + std::to_string(i) + ",";
  const std::string cases[] = {
      R"({"b":1,"a":2,"c":{"z":[1,{"y":null,"x":true}],"w":"t"}})",
      R"({"a":1,"b":2,"a":3})",
      R"({"a":{"deep":1},"b":2,"a":[3]})",
      wide + R"("m7":"again","m40":{"n":[]},"new":0})",
      wide + R"("m1":{"b":1,"a":2,"b":3}})",
      R"([{"k":1,"k":2},[],{},"s",-1,18446744073709551615,1.5e300,"\u00e9\ud83d\ude00"])",
      R"("just text")",
      "  7  ",
      "",
      R"({"a":1,})",
      R"({"a":1} trailing)",
      R"({"a":1e999})",
      R"({"a")",
      R"([1,2)",
      "{\"a\":\"\xff\"}",
  };
  for (const std::string& text : cases) {
    const nlohmann::ordered_json theirs = nlohmann::ordered_json::parse(text, nullptr, false);
    const nlohmann::ordered_json ours = platform::OrderedJsonParser::Parse(text);
    ASSERT_EQ(ours.is_discarded(), theirs.is_discarded()) << text;
    if (!theirs.is_discarded()) {
      EXPECT_EQ(ours.dump(), theirs.dump()) << text;
    }
  }
}

}  // namespace
