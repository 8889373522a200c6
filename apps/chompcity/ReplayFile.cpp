/*
 * Turns a recorded run into line-based text and back. The writer keeps the text and a running hash
 * in step as events arrive, so the end line with the checksum can be made at any moment without
 * rescanning. The reader walks the same lines in order, checks each value before it reaches the
 * tape, and accepts the result only once an end line matches the hash it built itself. Writing and
 * parsing are mirror images: a change to a header member, an event code or what is hashed has to
 * be made on both sides.
 */
#include "apps/chompcity/ReplayFile.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <nlohmann/json.hpp>

#include "framework/stages/StageScoreManager.h"
#include "framework/storage/Base64.h"
#include "platform/FileCaps.h"
#include "platform/FileSystem.h"
#include "platform/OutsideJson.h"

namespace {

constexpr const char* kMagic = "chompcity-replay 1\n";
constexpr uint64_t kFnvOffset = 14695981039346656037ULL;
constexpr uint64_t kFnvPrime = 1099511628211ULL;
constexpr size_t kHeaderMembers = 12;  // version, seed, stage, ..., files

// FNV-1a over a block, continuing from the hash passed in. Hashing a text line by line gives the
// same result as hashing it whole, so the writer can hash per Append and the reader per parsed
// line. The cast to unsigned char matters: a signed negative char would flip the upper bits as
// well.
uint64_t Fnv(uint64_t hash, const char* data, size_t size) {
  for (size_t i = 0; i < size; ++i) {
    hash ^= static_cast<unsigned char>(data[i]);
    hash *= kFnvPrime;
  }
  return hash;
}

// std::to_chars ignores the locale and writes a floating value in the shortest form that reads
// back to the same bits, so a replayed position or frame length equals the recorded one exactly.
template <class T>
std::string Number(T value) {
  char buf[40];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  return ec == std::errc() ? std::string(buf, end) : "0";
}

// The whole text must be the number: "12x" stops early and is refused, and from_chars takes no
// leading space or plus sign. Out may already be changed when this returns false.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
  if (text.empty()) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

// Typed text goes through hex because a space or newline in it would break the line into wrong
// fields: "a b" becomes 612062.
std::string Hex(const std::string& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (unsigned char c : bytes) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

bool Unhex(const std::string& hex, std::string& out) {
  if (hex.size() % 2 != 0) return false;
  out.clear();
  for (size_t i = 0; i < hex.size(); i += 2) {
    unsigned value = 0;
    auto [end, ec] = std::from_chars(hex.data() + i, hex.data() + i + 2, value, 16);
    // Both digits must be used: "4g" parses as 4 but stops after one character, so only the end
    // check catches it.
    if (ec != std::errc() || end != hex.data() + i + 2) return false;
    out += static_cast<char>(value);
  }
  return true;
}

// The end line, written into a fixed buffer: it may be made in a signal handler.
size_t FormatEnd(char* buf, size_t size, int64_t endFrame, uint64_t hash) {
  // Each store below checks n against size, so a small buffer cuts the line short instead of
  // overflowing. The longest line is 41 bytes: 4 for the word, 19 digits, a space, 16 hex digits
  // and the newline.
  static const char* digits = "0123456789abcdef";
  size_t n = 0;
  const char* word = "end ";
  while (*word && n < size) buf[n++] = *word++;
  char number[24];
  size_t len = 0;
  uint64_t frame = endFrame < 0 ? 0 : static_cast<uint64_t>(endFrame);
  // Digits come out lowest first and are copied back in reverse: 120 is stored as 0, 2, 1. The
  // do-while gives frame 0 its one digit.
  do {
    number[len++] = static_cast<char>('0' + frame % 10);
    frame /= 10;
  } while (frame > 0);
  while (len > 0 && n < size) buf[n++] = number[--len];
  if (n < size) buf[n++] = ' ';
  for (int shift = 60; shift >= 0 && n < size; shift -= 4) buf[n++] = digits[(hash >> shift) & 15];
  if (n < size) buf[n++] = '\n';
  return n;
}

nlohmann::ordered_json HeaderJson(const ReplayHeader& h) {
  nlohmann::ordered_json j;
  j["version"] = h.version;
  j["seed"] = h.seed;
  j["stage"] = h.stage;
  j["matches"] = h.matches;
  j["frames"] = h.frames;
  j["window"] = h.window;
  j["autoplay"] = h.autoplay;
  j["shops"] = h.shops;
  j["region"] = h.region;
  j["scene"] = h.scene;
  j["screen"] = {h.screenWidth, h.screenHeight};
  j["startTimeMicros"] = h.startTimeMicros;
  // Made an object explicitly: with no files a default value would be written as null, which
  // ReadHeader refuses.
  nlohmann::ordered_json files = nlohmann::ordered_json::object();
  // File contents may be any bytes, while a JSON string must be valid UTF-8, so they are stored as
  // Base64.
  for (const auto& [path, bytes] : h.files) files[path] = Orvane::Base64::Encode(bytes);
  j["files"] = files;
  return j;
}

// A header value is used to size the run and to set its clock, and the
// checksum is no signature: anyone can write a replay. So every value must
// lie where a real recording puts it before any of it is used.
bool InRange(int64_t value, int64_t lo, int64_t hi) { return value >= lo && value <= hi; }

bool IsRegion(const std::string& region) {
  return region.empty() || (region.size() == 2 && std::isalpha(static_cast<unsigned char>(region[0])) &&
                            std::isalpha(static_cast<unsigned char>(region[1])));
}

// A whole number of the header (by member name or array index) within
// [lo, hi]; throws for any other value.
template <class Key>
int64_t Whole(const nlohmann::ordered_json& j, Key key, int64_t lo, int64_t hi) {
  const auto& v = j.at(key);
  // The unsigned test comes before the conversion to int64_t, which would turn
  // 18446744073709551615 into -1. It relies on hi not being negative. A value written as 1.0 is a
  // float and is refused too.
  if (!v.is_number_integer() || (v.is_number_unsigned() && v.template get<uint64_t>() > static_cast<uint64_t>(hi))) {
    throw std::runtime_error("header");
  }
  const int64_t value = v.template get<int64_t>();
  if (!InRange(value, lo, hi)) throw std::runtime_error("header");
  return value;
}

std::string Name(const nlohmann::ordered_json& j, const char* name) {
  std::string text = j.at(name).get<std::string>();
  // Names are printed in a refusal's one line: no control characters, no second line.
  const bool control = std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; });
  if (text.size() > ReplayLimits::MaxNameLength || control) throw std::runtime_error("header");
  return text;
}

// Filling an ordered object walks its members for every new one, so a header
// of a hundred thousand stored files would take quadratic time to read: the
// counts are checked first on an unordered reading, which does not.
bool FewMembers(const std::string& line) {
  const nlohmann::json j = nlohmann::json::parse(line);
  // Allows 24 members, more than HeaderJson writes, so a header with a few extra ones still gets
  // through to ReadHeader.
  if (!j.is_object() || j.size() > 2 * kHeaderMembers) return false;
  const auto files = j.find("files");
  // A missing "files" passes here because this only limits size; ReadHeader's at() then throws for
  // it.
  return files == j.end() || files->size() <= ReplayLimits::MaxFiles;
}

// The ".." test matches anywhere in the path, so a plain name such as a..b is refused as well.
bool IsStoredPath(const std::string& path) {
  // Paths stay inside the data folder the replay is unpacked into.
  return !path.empty() && path.size() <= ReplayLimits::MaxNameLength && path.front() != '/' &&
         path.find("..") == std::string::npos;
}

// Refuses in two ways: by returning false, or by an exception from at(), get(), Whole or Name when
// a member is missing, mistyped or out of range. Parse treats both alike. The header may be half
// filled by then and must not be used.
bool ReadHeader(const nlohmann::ordered_json& j, ReplayHeader& h) {
  using L = ReplayLimits;
  if (!j.is_object()) return false;
  h.version = Name(j, "version");
  // The full unsigned range is a valid seed, so this doesn't go through Whole, whose int64_t
  // result could not hold the upper half.
  h.seed = j.at("seed").get<uint64_t>();
  h.stage = static_cast<int>(Whole(j, "stage", 0, Orvane::StageScoreManager::MaxStageId));
  h.matches = static_cast<int>(Whole(j, "matches", 0, L::MaxMatches));
  h.frames = Whole(j, "frames", 0, L::MaxEndFrame);
  h.window = j.at("window").get<bool>();
  h.autoplay = j.at("autoplay").get<bool>();
  // Replays from before the option always shopped.
  const auto shops = j.find("shops");
  if (shops != j.end() && !shops->is_boolean()) return false;
  h.shops = shops == j.end() || shops->get<bool>();
  h.region = Name(j, "region");
  h.scene = Name(j, "scene");
  const auto& screen = j.at("screen");
  if (!screen.is_array() || screen.size() != 2) return false;
  h.screenWidth = static_cast<int>(Whole(screen, size_t{0}, 1, L::MaxScreenSide));
  h.screenHeight = static_cast<int>(Whole(screen, size_t{1}, 1, L::MaxScreenSide));
  h.startTimeMicros = Whole(j, "startTimeMicros", 0, L::LatestStartMicros);
  const auto& files = j.at("files");
  if (!IsRegion(h.region) || h.scene.empty() || !files.is_object() || files.size() > L::MaxFiles) return false;
  for (const auto& [path, encoded] : files.items()) {
    if (!IsStoredPath(path)) return false;
    h.files.emplace_back(path, Orvane::Base64::Decode(encoded.get<std::string>()));
  }
  return true;
}

std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> out;
  size_t at = 0;
  // The <= keeps an empty last field: "5 T " gives "5", "T" and "", which is how a text event with
  // no characters reads back.
  while (at <= line.size()) {
    size_t space = line.find(' ', at);
    if (space == std::string::npos) space = line.size();
    out.push_back(line.substr(at, space - at));
    at = space + 1;
  }
  return out;
}

using Kind = engine::InputEvent::Kind;

// Leaves kind alone when the code is not a pointer's, so ParseEvent can go on to the other codes.
bool ParsePointerKind(const std::string& code, Kind& kind) {
  if (code == "D") kind = Kind::Down;
  else if (code == "M") kind = Kind::Move;
  else if (code == "U") kind = Kind::Up;
  else return false;
  return true;
}

// Expects at least three fields, which Parse checks first; f[0] is the frame and is parsed there.
// "120 D 0 10.5 20" is pointer 0 going down at (10.5, 20). On false the event may be partly
// filled.
bool ParseEvent(const std::vector<std::string>& f, engine::InputEvent& e) {
  const std::string& code = f[1];
  if (ParsePointerKind(code, e.kind)) {
    return f.size() == 5 && ParseNumber(f[2], e.pointer) && ParseNumber(f[3], e.position.x) &&
           ParseNumber(f[4], e.position.y);
  }
  int value = 0;
  if (code == "H") {
    e.kind = Kind::Hover;
    return f.size() == 4 && ParseNumber(f[2], e.position.x) && ParseNumber(f[3], e.position.y);
  }
  if (code == "K" || code == "k") {
    e.kind = code == "K" ? Kind::KeyDown : Kind::KeyUp;
    // The number is checked before the cast, with F12 taken as the highest key code; a key added
    // after it would be refused here until this bound moves.
    if (f.size() != 3 || !ParseNumber(f[2], value) || value < 0 || value > static_cast<int>(engine::KeyCode::F12)) {
      return false;
    }
    e.key = static_cast<engine::KeyCode>(value);
    return true;
  }
  if (code == "T") {
    e.kind = Kind::Text;
    return f.size() == 3 && Unhex(f[2], e.text);
  }
  if (code == "P") {
    e.kind = Kind::Focus;
    e.paused = f.size() == 3 && f[2] == "1";
    return f.size() == 3 && (f[2] == "1" || f[2] == "0");
  }
  if (code == "S") {
    e.kind = Kind::ScreenSize;
    return f.size() == 4 && ParseNumber(f[2], e.position.x) && ParseNumber(f[3], e.position.y);
  }
  return false;
}

// Each kind needs a case here and a matching branch in ParseEvent. Without a case the line would
// hold only the frame, and the reader would refuse the whole replay.
std::string EventLine(const engine::InputTape::Entry& entry) {
  const engine::InputEvent& e = entry.event;
  std::string line = Number(entry.frame) + " ";
  switch (e.kind) {
    case Kind::Down:
    case Kind::Move:
    case Kind::Up:
      line += e.kind == Kind::Down ? "D " : e.kind == Kind::Move ? "M " : "U ";
      line += Number(e.pointer) + " " + Number(e.position.x) + " " + Number(e.position.y);
      break;
    case Kind::Hover: line += "H " + Number(e.position.x) + " " + Number(e.position.y); break;
    case Kind::KeyDown: line += "K " + Number(static_cast<int>(e.key)); break;
    case Kind::KeyUp: line += "k " + Number(static_cast<int>(e.key)); break;
    case Kind::Text: line += "T " + Hex(e.text); break;
    case Kind::Focus: line += std::string("P ") + (e.paused ? "1" : "0"); break;
    case Kind::ScreenSize: line += "S " + Number(e.position.x) + " " + Number(e.position.y); break;
  }
  return line + "\n";
}

// An "r" line brings back the previous event unchanged, so a field left out of this comparison
// would lose its change on replay. Positions are compared exactly for the same reason.
bool SameEvent(const engine::InputEvent& a, const engine::InputEvent& b) {
  return a.kind == b.kind && a.pointer == b.pointer && a.position.x == b.position.x && a.position.y == b.position.y &&
         a.key == b.key && a.text == b.text && a.paused == b.paused;
}

}  // namespace

// Everything after the magic line must be added through here, or hash_ no longer matches text_ and
// the finished replay is refused.
void ReplayWriter::Append(const std::string& line) {
  text_ += line;
  hash_ = Fnv(hash_, line.data(), line.size());
}

void ReplayWriter::Begin(const ReplayHeader& header) {
  text_.clear();
  text_.reserve(1 << 20);
  // The magic line stays outside the hash; Parse likewise starts hashing just after it.
  text_ = kMagic;
  hash_ = kFnvOffset;
  // Without this, the first event of a new recording could be written as "r", which the reader
  // refuses while its tape is empty.
  last_.reset();
  Append(HeaderJson(header).dump() + "\n");
}

void ReplayWriter::Add(const engine::InputTape::Entry& entry) {
  // Only the very next frame counts: a move at frame 7 repeated at 8 becomes "r", but the same
  // move again at 8 or at 10 is written in full, since the reader always adds exactly one frame.
  const bool repeat = last_ && entry.frame == last_->frame + 1 && SameEvent(entry.event, last_->event);
  Append(repeat ? std::string("r\n") : EventLine(entry));
  last_ = entry;
}

void ReplayWriter::AddFrameTime(double seconds) { Append("t " + Number(seconds) + "\n"); }

std::string ReplayWriter::EndLine(int64_t endFrame) const {
  char buf[64];
  return std::string(buf, FormatEnd(buf, sizeof buf, endFrame, hash_));
}

// The end line is never put into text_, so recording can go on afterwards and this can be called
// again with a later frame.
std::string ReplayWriter::Finish(int64_t endFrame) const { return text_ + EndLine(endFrame); }

bool ReplayWriter::WriteTo(int fd, int64_t endFrame) const {
  char end[64];
  const size_t endSize = FormatEnd(end, sizeof end, endFrame, hash_);
  // Two pieces written one after the other, since joining them would allocate memory.
  for (auto [data, size] : {std::pair<const char*, size_t>{text_.data(), text_.size()}, {end, endSize}}) {
    // write may take only part of the data, so the loop goes on from where it stopped. A result of
    // 0 counts as failure, or the loop could spin forever.
    while (size > 0) {
      const ssize_t n = ::write(fd, data, size);
      if (n <= 0) return false;
      data += n;
      size -= static_cast<size_t>(n);
    }
  }
  return true;
}

std::optional<Replay> ReplayReader::Parse(const std::string& text, std::string& error) {
  const std::string magic = kMagic;
  if (text.compare(0, magic.size(), magic) != 0) {
    error = "not a chompcity replay";
    return std::nullopt;
  }
  Replay replay;
  uint64_t hash = kFnvOffset;
  size_t at = magic.size();
  int lineNumber = 1;
  bool ended = false;
  while (at < text.size() && !ended) {
    size_t newline = text.find('\n', at);
    if (newline == std::string::npos) break;  // a last line without its end: cut short
    const std::string line = text.substr(at, newline - at);
    ++lineNumber;
    // Made only for a refusal: a long tape has a million lines.
    const auto where = [lineNumber] { return " (line " + std::to_string(lineNumber) + ")"; };
    if (lineNumber == 2) {
      try {
        // The order matters: nesting depth is checked on the raw text before anything parses it,
        // and member counts before the slower ordered parse.
        if (!platform::OutsideJson::DepthWithin(line) ||
            !FewMembers(line) || !ReadHeader(nlohmann::ordered_json::parse(line), replay.header)) {
          throw std::runtime_error("header");
        }
      } catch (const std::exception&) {
        error = "the replay's header is damaged";
        return std::nullopt;
      }
    } else if (line.rfind("end ", 0) == 0) {
      const std::vector<std::string> f = Fields(line);
      int64_t endFrame = 0;
      uint64_t stored = 0;
      // A crash may note its last frame just before the events of the frame it died in.
      if (f.size() != 3 || !ParseNumber(f[1], endFrame) || !InRange(endFrame, 0, ReplayLimits::MaxEndFrame) ||
          std::from_chars(f[2].data(), f[2].data() + f[2].size(), stored, 16).ec != std::errc()) {
        error = "the replay is damaged" + where();
        return std::nullopt;
      }
      // The hash doesn't include the end line yet, because it is updated at the bottom of the
      // loop; it covers the header up to the line before this one, just as the writer's did.
      if (stored != hash) {
        error = "the replay is damaged: its content does not match its checksum";
        return std::nullopt;
      }
      replay.tape.SetEndFrame(endFrame);
      ended = true;
    } else {
      // A held pointer's repeat is most of a long tape: it skips the splitting.
      const std::vector<std::string> f = line == "r" ? std::vector<std::string>{line} : Fields(line);
      double seconds = 0;
      int64_t frame = 0;
      engine::InputEvent event;
      const auto& entries = replay.tape.entries();
      // Lower bound for the next event's frame: several events may share a frame, but none may go
      // back. An empty tape starts at 0.
      const int64_t lastFrame = entries.empty() ? 0 : entries.back().frame;
      const bool room = entries.size() < ReplayLimits::MaxEntries;
      if (f.size() == 1 && f[0] == "r" && !entries.empty() && room && lastFrame < ReplayLimits::MaxEndFrame) {
        // A copy, because entries refers to the tape's own storage and Add changes it.
        const engine::InputTape::Entry last = entries.back();
        replay.tape.Add(last.frame + 1, last.event);
      } else if (f.size() == 2 && f[0] == "t" && ParseNumber(f[1], seconds) && seconds >= 0 && seconds <= 1 &&
                 replay.tape.frameTimes().size() < static_cast<size_t>(ReplayLimits::MaxEndFrame)) {
        replay.tape.AddFrameTime(seconds);
      } else if (f.size() >= 3 && room && ParseNumber(f[0], frame) && InRange(frame, lastFrame, ReplayLimits::MaxEndFrame) &&
                 ParseEvent(f, event)) {
        replay.tape.Add(frame, event);
      } else {
        error = "the replay is damaged" + where();
        return std::nullopt;
      }
    }
    // Includes the newline, as Append hashed each line with its own.
    hash = Fnv(hash, text.data() + at, newline + 1 - at);
    at = newline + 1;
  }
  if (!ended) {
    error = "the replay is cut short: its input ends before the run does";
    return std::nullopt;
  }
  return replay;
}

std::optional<Replay> ReplayReader::Load(const std::string& path, const std::string& thisVersion,
                                         std::string& error) {
  const platform::FileRead read = platform::FileSystem::Current().Read(path, platform::FileCaps::Replay);
  if (!read.Ok()) {
    error = "cannot read " + path + ": it " + read.Problem();
    return std::nullopt;
  }
  std::optional<Replay> replay = Parse(read.bytes, error);
  // When Parse refused, its error is kept and the empty result passes through. The version is
  // compared only after a full parse, so a damaged file is reported as damaged and not as made by
  // another build.
  if (replay && replay->header.version != thisVersion) {
    error = "made by chompcity " + replay->header.version + "; this is " + thisVersion;
    return std::nullopt;
  }
  return replay;
}
