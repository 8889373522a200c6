// A replay of any content, re-signed so that it passes the checksum: it is
// refused with one reason or read into a tape whose every value lies in the
// range a run can use. Nothing crashes, overflows or grows without bound.
#include <cstddef>
#include <cstdint>
#include <string>

#include "apps/chompcity/ReplayFile.h"

namespace {
constexpr uint64_t kFnvOffset = 14695981039346656037ULL;
constexpr uint64_t kFnvPrime = 1099511628211ULL;

// The input with a correct end line, so the bytes get past the checksum: it
// guards against accidents, not against whoever writes the file.
std::string ReSigned(const std::string& input) {
  const std::string magic = "chompcity-replay 1\n";
  std::string body = magic + input;
  if (body.back() != '\n') body += '\n';
  const size_t end = body.rfind("\nend ");
  if (end != std::string::npos) body.resize(end + 1);
  uint64_t hash = kFnvOffset;
  for (size_t i = magic.size(); i < body.size(); ++i) {
    hash ^= static_cast<unsigned char>(body[i]);
    hash *= kFnvPrime;
  }
  char hex[17];
  for (int i = 0; i < 16; ++i) hex[i] = "0123456789abcdef"[(hash >> (60 - 4 * i)) & 15];
  hex[16] = '\0';
  const std::string frame = input.size() % 3 == 0 ? "9223372036854775807" : std::to_string(input.size());
  return body + "end " + frame + " " + hex + "\n";
}

void Check(const std::string& text) {
  std::string error;
  const std::optional<Replay> replay = ReplayReader::Parse(text, error);
  if (!replay) {
    if (error.empty() || error.find('\n') != std::string::npos) __builtin_trap();
    return;
  }
  const ReplayHeader& h = replay->header;
  if (replay->tape.endFrame() < 0 || replay->tape.endFrame() > ReplayLimits::MaxEndFrame ||
      replay->tape.entries().size() > ReplayLimits::MaxEntries || h.files.size() > ReplayLimits::MaxFiles ||
      h.startTimeMicros < 0 || h.startTimeMicros > ReplayLimits::LatestStartMicros || h.screenWidth < 1 ||
      h.screenHeight < 1) {
    __builtin_trap();
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  Check(input);
  Check(ReSigned(input));
  return 0;
}
