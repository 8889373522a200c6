/*
 * Holds the direct JSON writer to the exact bytes that nlohmann's tree would print. The record
 * tests fill a UserData with awkward texts and extreme numbers, write it through RecordJson and
 * compare with ReferenceText. The last two tests drive JsonTextWriter by hand beside an equal
 * nlohmann value. Reading back and reusing a buffer are checked on the same records.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/storage/JsonTextWriter.h"
#include "framework/storage/RecordJson.h"
#include "framework/user/UserData.h"
#include "fakes/UserDataTreeText.h"

namespace {
using Json = nlohmann::ordered_json;

// The expected text comes from a separate tree-based writer, so RecordJson is never compared with
// itself.
std::string ReferenceText(const Orvane::UserData& d) { return Orvane::UserDataTreeText::Of(d); }

// Compact output (-1) with non-ASCII text left as it is (false). The replace handler puts U+FFFD
// in place of damaged UTF-8, where the default handler would throw.
std::string Dumped(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

// Every text that is hard to escape: quotes, backslashes, each control
// character, DEL, scripts of several byte lengths, and damaged UTF-8 of
// every kind nlohmann's decoder refuses (stray continuation, overlong form,
// surrogate, past U+10FFFF, cut short at the end and in the middle).
std::vector<std::string> HardTexts() {
  // The text with a zero byte gives its length, 7, because a plain literal would end at that byte.
  std::vector<std::string> texts = {"",
                                    "plain",
                                    "say \"hi\"",
                                    "back\\slash\\",
                                    "\b\f\n\r\t",
                                    std::string("nul\0mid", 7),
                                    "\x7f del",
                                    "恐竜シティ",
                                    "ไดโนเสาร์",
                                    "🦖🍔 eats",
                                    "é and ß",
                                    "\x80 stray",
                                    "over\xc0\xafong",
                                    "sur\xed\xa0\x80rogate",
                                    "far\xf4\x90\x80\x80",
                                    "cut\xe6\x81",
                                    "mid\xe6\x81x",
                                    "\xff\xfe",
                                    "\xe0\x80\x80",
                                    "\xf0\x8f\xbf\xbf",
                                    "\xef\xbf\xbf max bmp",
                                    "\xf4\x8f\xbf\xbf max"};
  std::string every;
  // Puts the 32 characters from 0 to 31 in one text, including those that have no short escape
  // such as \n.
  for (int c = 0; c < 0x20; ++c) every.push_back(static_cast<char>(c));
  texts.push_back(every);
  return texts;
}

// Puts the text in three places that are written differently: a plain member, the key of an
// extension value and the key of a coin. The numbers sit at the limits of their types, with zero
// and small negatives between.
Orvane::UserData FullRecord(const std::string& text) {
  Orvane::UserData d;
  d.TotalGames = std::numeric_limits<int>::max();
  d.TotalLoginDays = 1;
  d.ContinuousLoginDays = 0;
  d.firstLongDateString = text;
  d.lastLongDateString = "2026-12-31T23:59:59";
  d.BestScore = std::numeric_limits<int>::min();
  d.TotalScore = -1;
  d.TotalContinues = 42;
  d.AddValue(text, {std::numeric_limits<int>::min(), std::numeric_limits<int>::max()});
  d.AddValue("Meat", {-7, 0});
  auto coin = std::make_shared<Orvane::VirtualCoin>(text);
  coin->SetAccumulation(std::numeric_limits<int64_t>::max());
  coin->SetCurrent(std::numeric_limits<int64_t>::min());
  d.VirtualCoins.push_back(coin);
  // A second coin with its starting values makes the list need a separator.
  d.VirtualCoins.push_back(std::make_shared<Orvane::VirtualCoin>("Gem"));
  return d;
}

TEST(UserDataJsonTest, AFreshRecordWritesTheOldTextToTheByte) {
  const Orvane::UserData fresh;
  EXPECT_EQ(Orvane::RecordJson::Write(fresh), ReferenceText(fresh));
}

TEST(UserDataJsonTest, EveryHardTextAndExtremeNumberWritesTheOldTextToTheByte) {
  for (const auto& text : HardTexts()) {
    const Orvane::UserData d = FullRecord(text);
    // The message goes through Dumped because some of these texts are not valid UTF-8, and a plain
    // dump would throw on them.
    EXPECT_EQ(Orvane::RecordJson::Write(d), ReferenceText(d)) << "text: " << Dumped(Json(text));
  }
}

TEST(UserDataJsonTest, AWrittenRecordReadsBackWhole) {
  const Orvane::UserData d = FullRecord("say \"恐竜\"\n");
  Orvane::UserData read;
  Orvane::RecordJson::Read(Orvane::RecordJson::Write(d), read);
  // The record clamps what cannot be stored; what it keeps writes the same text again.
  EXPECT_EQ(Orvane::RecordJson::Write(read), ReferenceText(read));
  // The text check above compares the record read back with itself, so a value lost in reading
  // would pass it. These lines compare with the original.
  EXPECT_EQ(read.ExtensionValueKeys, d.ExtensionValueKeys);
  EXPECT_EQ(read.ExtensionValues, d.ExtensionValues);
  ASSERT_EQ(read.VirtualCoins.size(), 2u);
  EXPECT_EQ(read.VirtualCoins[0]->Key(), d.VirtualCoins[0]->Key());
  EXPECT_EQ(read.VirtualCoins[0]->Accumulation(), d.VirtualCoins[0]->Accumulation());
}

TEST(UserDataJsonTest, ReusedBufferHoldsOnlyTheLastRecord) {
  // The buffer starts with text in it and then takes a long record before a short one, so
  // appending, or leaving a tail of the longer text, would show.
  std::string buffer = "left over from before";
  Orvane::RecordJson::WriteTo(FullRecord("a long name that takes room"), buffer);
  const Orvane::UserData fresh;
  Orvane::RecordJson::WriteTo(fresh, buffer);
  EXPECT_EQ(buffer, ReferenceText(fresh));
}

// The writer's numbers in every form nlohmann gives them, integers and doubles both.
TEST(UserDataJsonTest, NumbersWriteInNlohmannsForms) {
  const std::vector<int64_t> integers = {0, 1, -1, 9, 10, -10, 1234567890, std::numeric_limits<int64_t>::max(),
                                         std::numeric_limits<int64_t>::min()};
  // Covers negative zero, the switch to exponent form, the smallest and largest doubles and values
  // that need all their digits. nlohmann prints infinities and NaN as null, so the writer must
  // too.
  const std::vector<double> doubles = {0.0, -0.0, 0.1, 1e-7, 1e20, 1e21, 1e22, 2.0, -2.5, 123456789.0, 1e300,
                                       5e-324, 1.7976931348623157e308, 0.30000000000000004, 1.0 / 3.0,
                                       std::numeric_limits<double>::infinity(),
                                       -std::numeric_limits<double>::infinity(),
                                       std::numeric_limits<double>::quiet_NaN()};
  // The tree and the text grow side by side, one value at a time, and are compared once at the
  // end.
  Json reference = Json::array();
  std::string text;
  Orvane::JsonTextWriter writer(text);
  writer.BeginArray();
  for (const int64_t n : integers) {
    reference.push_back(n);
    writer.Int(n);
  }
  for (const double d : doubles) {
    reference.push_back(d);
    writer.Double(d);
  }
  writer.EndArray();
  EXPECT_EQ(text, Dumped(reference));
}

// Nested objects and arrays, empty ones among them, separate as nlohmann does.
TEST(UserDataJsonTest, NestingSeparatesLikeNlohmann) {
  std::string text;
  Orvane::JsonTextWriter w(text);
  // The calls should give {"a":[{},[],"x"],"b\"":{"c":1}}. A comma is due after an empty container
  // just as after a filled one, and none directly after an opening bracket or a key.
  w.BeginObject();
  w.Key("a");
  w.BeginArray();
  w.BeginObject();
  w.EndObject();
  w.BeginArray();
  w.EndArray();
  w.String("x");
  w.EndArray();
  w.Key("b\"");
  w.BeginObject();
  w.Key("c");
  w.Int(1);
  w.EndObject();
  w.EndObject();
  // nlohmann turns a braced list of pairs that start with a string into an object, so {{"c", 1}}
  // is {"c":1}; the array is spelled out.
  const Json reference = {{"a", Json::array({Json::object(), Json::array(), "x"})}, {"b\"", {{"c", 1}}}};
  EXPECT_EQ(text, Dumped(reference));
}

}  // namespace
