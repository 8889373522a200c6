/*
 * Runs the game headless with its sound written to a WAV file, then judges the run by that file,
 * the cue list beside it and the exit status. Most tests go through MatchWithSound, which plays
 * one match and returns the WAV's path for the readers above it. Each test uses temporary data
 * directories, so saved settings do not leak between runs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/Preferences.h"
#include "platform/SqlitePreferenceStore.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace {

std::vector<char> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The loudest sample of a 16-bit WAV's data.
int PeakOf(const std::vector<char>& wav) {
  // Samples start after the 44-byte header, low byte first: bytes 0x34 0x12 make 0x1234, or 4660.
  // Widening to int before abs lets -32768 count as 32768.
  int peak = 0;
  for (size_t at = 44; at + 1 < wav.size(); at += 2) {
    auto s = static_cast<int16_t>(static_cast<uint8_t>(wav[at]) | static_cast<uint8_t>(wav[at + 1]) << 8);
    peak = std::max(peak, std::abs(static_cast<int>(s)));
  }
  return peak;
}

// Samples at full scale, where a mix that is too loud clips.
int ClippedOf(const std::vector<char>& wav) {
  int clipped = 0;
  for (size_t at = 44; at + 1 < wav.size(); at += 2) {
    auto s = static_cast<int16_t>(static_cast<uint8_t>(wav[at]) | static_cast<uint8_t>(wav[at + 1]) << 8);
    clipped += (s == 32767 || s == -32768) ? 1 : 0;
  }
  return clipped;
}

// Checks the exit status without stopping the test, and returns the path so that the call can be
// nested in a reader.
std::string MatchWithSound(const TempDir& data, const std::string& wav, const std::string& more = " --seed 4") {
  ProgramOutcome run = RunChompcity("--headless --matches 1 --log-level warning --audio-out " + wav +
                                    " --data-dir " + data.path() + more);
  EXPECT_EQ(run.status, 0) << run.output;
  return wav;
}

// The names of the cue file's sounds, in order.
std::vector<std::string> CueNames(const std::string& wav) {
  std::ifstream in(wav + ".cues.jsonl");
  std::vector<std::string> names;
  for (std::string line; std::getline(in, line);) {
    const std::string key = "{\"name\":\"";
    if (line.rfind(key, 0) != 0) continue;
    // For a line starting {"name":"Beep" the key fills 9 characters and the closing quote is at
    // index 13, so 4 characters are taken.
    names.push_back(line.substr(key.size(), line.find('"', key.size()) - key.size()));
  }
  return names;
}

TEST(AudioOutEndToEnd, ASeededMatchWritesTheSameAudibleMixEveryTime) {
  // Two directories keep whatever the first run saved from influencing the second.
  TempDir a, b;
  std::vector<char> first = ReadBytes(MatchWithSound(a, a / "match.wav"));
  // An assertion, since the header checks below read the first 16 bytes without testing the size.
  ASSERT_GT(first.size(), 44u);
  EXPECT_EQ(std::string(first.data(), 4), "RIFF");
  EXPECT_EQ(std::string(first.data() + 8, 8), "WAVEfmt ");
  // About 63 s of a match and its ending at 44.1 kHz, 4 bytes a stereo frame.
  const double seconds = static_cast<double>(first.size() - 44) / (44100.0 * 4);
  EXPECT_GT(seconds, 60.0);
  EXPECT_LT(seconds, 80.0);
  EXPECT_GT(PeakOf(first), 8000) << "bites, roars and the crowd are heard";
  EXPECT_EQ(ClippedOf(first), 0);
  EXPECT_EQ(first, ReadBytes(MatchWithSound(b, b / "match.wav"))) << "the same seed, the same mix";
}

TEST(AudioOutEndToEnd, AMeteorStagesCueListHoldsEveryMomentOfTheMatch) {
  TempDir data;
  const std::string wav = MatchWithSound(data, data / "stage3.wav", " --seed 2 --stage 3");
  EXPECT_EQ(ClippedOf(ReadBytes(wav)), 0) << "a shower of meteors over bites and music";
  const std::vector<std::string> names = CueNames(wav);
  auto has = [&](const std::string& name) { return std::find(names.begin(), names.end(), name) != names.end(); };
  for (const char* name : {"MusicTitle", "Beep", "Go", "MusicPlay", "Bite", "LevelUp", "Whistle", "Bomb", "Tick"}) {
    EXPECT_TRUE(has(name)) << name;
  }
  EXPECT_TRUE(has("Fanfare") || has("FailSting")) << "the end sting";
  EXPECT_EQ(std::count(names.begin(), names.end(), "Beep"), 3) << "3, 2, 1";
}

TEST(AudioOutEndToEnd, WithMuteSetTheSameRunIsSilent) {
  TempDir data;
  {
    // The inner scope closes the store before the game opens the same data directory.
    platform::SqlitePreferenceStore prefs(data / platform::Preferences::FileName);
    prefs.SetInt("Mute", 1);
    // Stops here if the setting was not saved, as the run would then not be testing mute.
    ASSERT_TRUE(prefs.Save());
  }
  std::vector<char> wav = ReadBytes(MatchWithSound(data, data / "muted.wav"));
  // At least a minute of samples must be present, so the zero peak comes from silence and not from
  // an empty or shortened recording.
  ASSERT_GT(wav.size(), 44u + 44100u * 4u * 60u);
  EXPECT_EQ(PeakOf(wav), 0);
}

TEST(AudioOutEndToEnd, AnUnwritableFileFailsTheRun) {
  TempDir data;
  ProgramOutcome run =
      RunChompcity("--headless --frames 3 --audio-out /no/such/dir/x.wav --data-dir " + data.path(), true);
  EXPECT_EQ(run.status, 1);
  // The output must name the path, so the player can tell which file could not be written.
  EXPECT_NE(run.output.find("/no/such/dir/x.wav"), std::string::npos) << run.output;
}

}  // namespace
