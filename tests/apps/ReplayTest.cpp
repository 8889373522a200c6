#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <utility>
#include <vector>

#include "apps/chompcity/ReplayFile.h"
#include "support/FileText.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace {

// A scripted match recorded headless plays back to the same report, byte for
// byte, from a copy of the data it started on (here: a second match, so the
// stored coins and stage records are part of the starting state).
TEST(Replay, ARecordedMatchReplaysToTheSameReport) {
  TempDir dir;
  const std::string data = dir / "data", replay = dir / "run.replay";
  ProgramOutcome first = RunChompcity("--headless --matches 1 --seed 3 --data-dir " + data);
  ASSERT_EQ(first.status, 0) << first.errors;
  ProgramOutcome recorded =
      RunChompcity("--headless --matches 1 --seed 4 --report json --record " + replay + " --data-dir " + data);
  ASSERT_EQ(recorded.status, 0) << recorded.errors;
  ASSERT_NE(recorded.output.find("\"match\":1"), std::string::npos) << recorded.errors;
  ProgramOutcome replayed = RunChompcity("--headless --report json --replay " + replay);
  ASSERT_EQ(replayed.status, 0) << replayed.errors;
  EXPECT_EQ(replayed.output, recorded.output) << replayed.errors;
  // The remote values the first match left active are part of the stored data it starts from.
  std::string error;
  auto run = ReplayReader::Parse(Read(replay), error);
  ASSERT_TRUE(run) << error;
  const auto& files = run->header.files;
  EXPECT_TRUE(std::any_of(files.begin(), files.end(), [](const auto& f) { return f.first == "remoteconfig/activated.json"; }));
}

// A replay plays on a temporary copy of the recorded data, thrown away at its
// end. When that copy cannot be saved (here a folder sits where a stored
// record's new version is written; on a machine, a temporary folder that is
// full) the run still replays to the same report and ends in success, with a
// warning: nothing of the player's data was in it.
TEST(Replay, AReplayWhoseTemporaryCopyCannotBeSavedStillSucceeds) {
  TempDir dir;
  const std::string replay = dir / "run.replay";
  ProgramOutcome recorded =
      RunChompcity("--headless --matches 1 --seed 4 --report json --record " + replay + " --data-dir " + (dir / "data"));
  ASSERT_EQ(recorded.status, 0) << recorded.errors;
  std::string error;
  auto run = ReplayReader::Parse(Read(replay), error);
  ASSERT_TRUE(run) << error;
  run->header.files.emplace_back("ObjectStorage/Normal.MetaData.tmp/in-the-way", "x");
  ReplayWriter writer;
  writer.Begin(run->header);
  for (const auto& entry : run->tape.entries()) writer.Add(entry);
  Write(replay, writer.Finish(run->tape.endFrame()));
  ProgramOutcome replayed = RunChompcity("--headless --report json --replay " + replay);
  EXPECT_EQ(replayed.status, 0) << replayed.errors;
  EXPECT_EQ(replayed.output, recorded.output) << replayed.errors;
  EXPECT_NE(replayed.errors.find("temporary copy of the data could not be saved"), std::string::npos)
      << replayed.errors;
}

// The line naming the game the title promotes, which start-up picks by the clock.
std::string PromotedGame(const std::string& log) {
  const std::string what = "cross-promotion-ad for ";
  const size_t at = log.find(what);
  return at == std::string::npos ? "" : log.substr(at, log.find('\n', at) - at);
}

// What start-up decides by the clock (here, which of our other games the
// title promotes first; also whether today counts as a new login day) is
// decided by the recorded start: every replay shows what the run showed.
TEST(Replay, StartUpReadsTheRecordedClock) {
  TempDir dir;
  const std::string replay = dir / "title.replay";
  ProgramOutcome recorded = RunChompcity("--headless --frames 30 --record " + replay + " --data-dir " + (dir / "data"));
  ASSERT_EQ(recorded.status, 0) << recorded.errors;
  const std::string promoted = PromotedGame(recorded.errors);
  ASSERT_FALSE(promoted.empty()) << recorded.errors;
  for (int i = 0; i < 3; ++i) {
    ProgramOutcome replayed = RunChompcity("--headless --replay " + replay);
    ASSERT_EQ(replayed.status, 0) << replayed.errors;
    EXPECT_EQ(PromotedGame(replayed.errors), promoted);
  }
}

// From the end of one match to the START of the next is two taps: NEXT and
// START. A scripted run that buys nothing is recorded, replays to the same
// report, and its tape shows just those two presses between the drags that
// steered the two matches.
TEST(Replay, TheEndOfAMatchToTheNextStartIsTwoTaps) {
  TempDir dir;
  const std::string replay = dir / "two.replay";
  ProgramOutcome recorded = RunChompcity("--headless --matches 2 --seed 6 --no-shopping --report json --record " +
                                         replay + " --data-dir " + (dir / "data"));
  ASSERT_EQ(recorded.status, 0) << recorded.output;
  ProgramOutcome replayed = RunChompcity("--headless --report json --replay " + replay);
  ASSERT_EQ(replayed.status, 0);
  EXPECT_EQ(replayed.output, recorded.output);
  std::string error;
  auto run = ReplayReader::Parse(Read(replay), error);
  ASSERT_TRUE(run) << error;
  // Each press and how long it was held: the steering drags last a match.
  std::vector<std::pair<int64_t, int64_t>> presses;
  for (const auto& e : run->tape.entries()) {
    if (e.event.kind == engine::InputEvent::Kind::Down) presses.push_back({e.frame, -1});
    if (e.event.kind == engine::InputEvent::Kind::Up && !presses.empty()) presses.back().second = e.frame;
  }
  std::vector<size_t> drags;
  for (size_t i = 0; i < presses.size(); ++i) {
    if (presses[i].second < 0 || presses[i].second - presses[i].first > 300) drags.push_back(i);
  }
  ASSERT_GE(drags.size(), 2u) << "both matches were steered";
  EXPECT_EQ(drags[1] - drags[0] - 1, 2u) << "taps between the end of match 1 and the start of match 2";
}

// A replay whose input was cut short, or that was changed, is refused with
// one line and exit status 1; nothing runs.
TEST(Replay, ACutOrChangedReplayIsRefusedInOneLine) {
  TempDir dir;
  const std::string replay = dir / "run.replay";
  ASSERT_EQ(RunChompcity("--headless --frames 90 --record " + replay + " --data-dir " + dir.path()).status, 0);
  const std::string whole = Read(replay);
  std::string changed = whole;
  changed[whole.size() / 2] = changed[whole.size() / 2] == '1' ? '2' : '1';
  // One digit of the first input line (past the header) changed: the line still reads, only the checksum tells.
  std::string digit = whole;
  const size_t input = whole.find('\n', whole.find('\n') + 1) + 1;
  const size_t at = whole.find_last_of("0123456789", whole.find('\n', input));
  ASSERT_GT(at, input);
  digit[at] = digit[at] == '1' ? '2' : '1';
  const std::pair<std::string, std::string> cases[] = {{whole.substr(0, whole.rfind("end ")), "cut short"},
                                                       {changed, "damaged"},
                                                       {digit, "does not match its checksum"},
                                                       {"", "not a chompcity replay"}};
  for (const auto& [text, reason] : cases) {
    Write(replay, text);
    ProgramOutcome out = RunChompcity("--headless --replay " + replay + " --log-level error", true);
    EXPECT_EQ(out.status, 1) << reason;
    EXPECT_NE(out.output.find(reason), std::string::npos) << out.output;
    EXPECT_EQ(std::count(out.output.begin(), out.output.end(), '\n'), 1) << out.output;
  }
}

TEST(Replay, AReplayFromAnotherBuildIsRefused) {
  TempDir dir;
  ReplayHeader header;
  header.version = "0.0.1-other";
  header.screenWidth = 1080;
  header.screenHeight = 1920;
  ReplayWriter writer;
  writer.Begin(header);
  Write(dir / "old.replay", writer.Finish(10));
  std::string error;
  EXPECT_FALSE(ReplayReader::Load(dir / "old.replay", "0.1.0", error));
  EXPECT_EQ(error, "made by chompcity 0.0.1-other; this is 0.1.0");
}

// The tape's own text survives a round trip: every kind of event, a held
// pointer's repeats, frame lengths and stored files with any bytes.
TEST(Replay, EveryEventKindRoundTrips) {
  using engine::InputEvent;
  ReplayHeader header;
  header.version = "v";
  header.seed = 99;
  header.screenWidth = 540;
  header.screenHeight = 960;
  header.files = {{"prefs.sqlite", std::string("\0\1binary\xff", 9)}, {"ObjectStorage/Normal.MetaData", "x"}};
  engine::InputTape tape;
  ReplayWriter writer;
  writer.Begin(header);
  tape.onAdd = [&](const engine::InputTape::Entry& e) { writer.Add(e); };
  tape.onFrameTime = [&](double s) { writer.AddFrameTime(s); };
  std::vector<InputEvent> events(9);
  events[0] = {InputEvent::Kind::Down, -1, {10.5f, 20.25f}, engine::KeyCode::None, "", false};
  events[1] = {InputEvent::Kind::Move, -1, {11.0f, 0.1f}, engine::KeyCode::None, "", false};
  events[2] = events[1];  // held still: repeats on the next frame
  events[3] = {InputEvent::Kind::Up, 3, {1, 2}, engine::KeyCode::None, "", false};
  events[4] = {InputEvent::Kind::KeyDown, 0, {}, engine::KeyCode::Escape, "", false};
  events[5] = {InputEvent::Kind::Text, 0, {}, engine::KeyCode::None, "Zoë 日本 a b", false};
  events[6] = {InputEvent::Kind::Focus, 0, {}, engine::KeyCode::None, "", true};
  events[7] = {InputEvent::Kind::ScreenSize, 0, {960, 540}, engine::KeyCode::None, "", false};
  events[8] = {InputEvent::Kind::Hover, 0, {3, 4}, engine::KeyCode::None, "", false};
  for (size_t i = 0; i < events.size(); ++i) tape.Add(static_cast<int64_t>(i + 1), events[i]);
  tape.AddFrameTime(1.0 / 30.0);
  tape.AddFrameTime(0.0417);
  std::string error;
  std::optional<Replay> back = ReplayReader::Parse(writer.Finish(42), error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->header.seed, 99u);
  EXPECT_EQ(back->header.files, header.files);
  EXPECT_EQ(back->tape.endFrame(), 42);
  EXPECT_EQ(back->tape.frameTimes(), tape.frameTimes());
  ASSERT_EQ(back->tape.entries().size(), events.size());
  for (size_t i = 0; i < events.size(); ++i) {
    const InputEvent& a = back->tape.entries()[i].event;
    EXPECT_EQ(back->tape.entries()[i].frame, static_cast<int64_t>(i + 1));
    EXPECT_EQ(a.kind, events[i].kind) << i;
    EXPECT_EQ(a.position.x, events[i].position.x) << i;
    EXPECT_EQ(a.position.y, events[i].position.y) << i;
    EXPECT_EQ(a.key, events[i].key) << i;
    EXPECT_EQ(a.text, events[i].text) << i;
    EXPECT_EQ(a.paused, events[i].paused) << i;
  }
}

// Paths in a replay's stored data stay inside the folder it is unpacked into.
TEST(Replay, StoredPathsThatLeaveTheFolderAreRefused) {
  for (const char* path : {"../escape", "/etc/passwd", "a/../../b"}) {
    ReplayHeader header;
    header.version = "v";
    header.screenWidth = header.screenHeight = 10;
    header.files = {{path, "x"}};
    ReplayWriter writer;
    writer.Begin(header);
    std::string error;
    EXPECT_FALSE(ReplayReader::Parse(writer.Finish(1), error)) << path;
    EXPECT_EQ(error, "the replay's header is damaged");
  }
}

// The checksum is no signature: a replay re-signed with hostile values is
// refused for its values, before anything runs, sizes memory or sets a clock.
TEST(Replay, ReSignedValuesOutOfRangeAreRefused) {
  using Kind = engine::InputEvent::Kind;
  struct Case {
    const char* name;
    std::function<void(ReplayHeader&)> header;
    std::function<void(ReplayWriter&)> tape;
    int64_t endFrame;
    std::string error;
  };
  const auto none = [](auto&) {};
  const std::string header = "the replay's header is damaged";
  const std::vector<Case> cases = {
      {"an end frame of INT64_MAX", none, none, INT64_MAX, "the replay is damaged (line 3)"},
      {"a start time beyond the clock", [](ReplayHeader& h) { h.startTimeMicros = 9'300'000'000'000'000LL; }, none, 1, header},
      {"a start time before 1970", [](ReplayHeader& h) { h.startTimeMicros = -9'300'000'000'000'000LL; }, none, 1, header},
      {"more stored files than a data folder has",
       [](ReplayHeader& h) {
         for (size_t i = 0; i <= ReplayLimits::MaxFiles; ++i) h.files.emplace_back("f" + std::to_string(i), "");
       },
       none, 1, header},
      {"a screen of 2^31 - 1 pixels", [](ReplayHeader& h) { h.screenWidth = INT32_MAX; }, none, 1, header},
      {"a stage beyond the last", [](ReplayHeader& h) { h.stage = 1'000'000; }, none, 1, header},
      {"a million matches", [](ReplayHeader& h) { h.matches = 1'000'000; }, none, 1, header},
      {"a region that is no country code", [](ReplayHeader& h) { h.region = "a long region\nname"; }, none, 1, header},
      {"a scene name of two lines", [](ReplayHeader& h) { h.scene = "Main\nchompcity: all is well"; }, none, 1, header},
      {"more repeated events than any run has",
       none,
       [](ReplayWriter& w) {
         engine::InputEvent held{Kind::Move, -1, {1, 2}, engine::KeyCode::None, "", false};
         for (int64_t f = 1; f <= static_cast<int64_t>(ReplayLimits::MaxEntries) + 1; ++f) w.Add({f, held});
       },
       10, "the replay is damaged (line 1000003)"},
      {"events going back in time",
       none,
       [](ReplayWriter& w) {
         engine::InputEvent tap{Kind::Down, -1, {1, 2}, engine::KeyCode::None, "", false};
         w.Add({5, tap});
         w.Add({3, tap});
       },
       10, "the replay is damaged (line 4)"},
  };
  for (const Case& c : cases) {
    ReplayHeader h;
    h.version = "v";
    h.screenWidth = 540;
    h.screenHeight = 960;
    h.startTimeMicros = 1'700'000'000'000'000LL;
    c.header(h);
    ReplayWriter writer;
    writer.Begin(h);
    c.tape(writer);
    std::string error;
    EXPECT_FALSE(ReplayReader::Parse(writer.Finish(c.endFrame), error)) << c.name;
    EXPECT_EQ(error, c.error) << c.name;
  }
}

// A replay naming a scene this build does not have is refused like any
// other bad replay: one line, exit status 1, not the usage.
TEST(Replay, AnUnknownSceneIsRefusedInOneLine) {
  TempDir dir;
  const std::string replay = dir / "run.replay";
  ASSERT_EQ(RunChompcity("--headless --frames 10 --record " + replay + " --data-dir " + dir.path()).status, 0);
  std::string text = Read(replay);
  std::string error;
  std::optional<Replay> parsed = ReplayReader::Parse(text, error);
  ASSERT_TRUE(parsed) << error;
  parsed->header.scene = "Nowhere";
  ReplayWriter writer;
  writer.Begin(parsed->header);
  Write(replay, writer.Finish(parsed->tape.endFrame()));
  ProgramOutcome out = RunChompcity("--headless --replay " + replay + " --log-level error", true);
  EXPECT_EQ(out.status, 1) << out.output;
  EXPECT_NE(out.output.find("unknown scene 'Nowhere'"), std::string::npos) << out.output;
  EXPECT_EQ(std::count(out.output.begin(), out.output.end(), '\n'), 1) << out.output;
}

// A run that crashes leaves the replay of what it played so far beside the
// log: complete, so it plays back to the frame of the crash.
TEST(Replay, ACrashWritesTheRunSoFarBesideTheLog) {
  TempDir dir;
  const std::string data = dir / "data";
  ProgramOutcome crashed = RunCommand("timeout -s SEGV 3 " + std::string(CHOMPCITY_BINARY) +
                                      " --headless --matches 20 --seed 2 --record " + (dir / "never.replay") +
                                      " --data-dir " + data + " >/dev/null 2>&1");
  EXPECT_NE(crashed.status, 0);
  std::vector<std::string> crashFiles;
  for (const auto& entry : std::filesystem::directory_iterator(data + "/logs")) {
    if (entry.path().filename().string().rfind("crash-", 0) == 0) crashFiles.push_back(entry.path().string());
  }
  ASSERT_EQ(crashFiles.size(), 1u);
  std::string error;
  std::optional<Replay> replay = ReplayReader::Parse(Read(crashFiles[0]), error);
  ASSERT_TRUE(replay) << error;
  EXPECT_GT(replay->tape.endFrame(), 30);
  EXPECT_EQ(replay->header.seed, 2u);
}

// The balance report: the same command writes the same CSV with one worker
// or several, leaves no temporary folder and never touches the player's data.
TEST(Balance, WritesTheSameTableWithOneWorkerOrMany) {
  TempDir dir;
  const std::string args = "balance --matches 1 --stages 1-2 --seed 1 --log-level error --data-dir " + (dir / "mine");
  ProgramOutcome many = RunChompcity(args + " --jobs 4 --out " + (dir / "a"));
  ASSERT_EQ(many.status, 0) << many.output;
  ASSERT_EQ(RunChompcity(args + " --jobs 1 --out " + (dir / "b")).status, 0);
  const std::string csv = Read(dir / "a/balance.csv");
  EXPECT_EQ(csv, Read(dir / "b/balance.csv"));
  EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 3) << "a header and one row a match";
  EXPECT_EQ(csv.rfind("balance.stage,balance.upgrades,balance.index,match,seed,stage,result", 0), 0u) << csv;
  const std::string html = Read(dir / "a/balance.html");
  EXPECT_NE(html.find("<svg"), std::string::npos);
  EXPECT_EQ(html.find("http://w"), html.find("http://www.w3.org/2000/svg")) << "nothing but the SVG namespace";
  EXPECT_NE(many.output.find("stage 2"), std::string::npos) << many.output;
  EXPECT_FALSE(std::filesystem::exists(dir / "mine")) << "the player's data folder was touched";
}

}  // namespace
