/*
 * Writes float stereo frames as a 16-bit PCM WAV file. Open puts down a header with a zero data
 * size, Write appends samples and counts frames, and Close goes back to rewrite the header with
 * the real size. A failed write is remembered in failed_, so Close reports it even if it happened
 * long before.
 */
#include "engine/audio/WavWriter.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {
namespace {

// Low byte first, as WAV requires, whatever the machine's own byte order: 0x1234 becomes 34 12.
void Put16(std::ofstream& out, uint16_t v) {
  const char b[2] = {static_cast<char>(v & 0xff), static_cast<char>(v >> 8)};
  out.write(b, 2);
}

void Put32(std::ofstream& out, uint32_t v) {
  const char b[4] = {static_cast<char>(v & 0xff), static_cast<char>((v >> 8) & 0xff),
                     static_cast<char>((v >> 16) & 0xff), static_cast<char>(v >> 24)};
  out.write(b, 4);
}

constexpr uint16_t kChannels = 2;
constexpr uint16_t kBytesPerSample = 2;

}  // namespace

WavWriter::~WavWriter() {
  if (isOpen()) Close();
}

bool WavWriter::Open(const std::string& path, int sampleRate) {
  if (isOpen()) Close();
  path_ = path;
  rate_ = sampleRate;
  frames_ = 0;
  failed_ = false;
  out_.open(path, std::ios::binary | std::ios::trunc);
  if (!out_) return false;
  WriteHeader(0);
  return static_cast<bool>(out_);
}

void WavWriter::WriteHeader(uint32_t dataBytes) {
  out_.write("RIFF", 4);
  // The size counts what follows this field: 36 more header bytes plus the samples.
  Put32(out_, 36 + dataBytes);
  out_.write("WAVEfmt ", 8);
  Put32(out_, 16);
  Put16(out_, 1);  // plain PCM
  Put16(out_, kChannels);
  Put32(out_, static_cast<uint32_t>(rate_));
  Put32(out_, static_cast<uint32_t>(rate_) * kChannels * kBytesPerSample);
  Put16(out_, kChannels * kBytesPerSample);
  Put16(out_, 8 * kBytesPerSample);
  out_.write("data", 4);
  Put32(out_, dataBytes);
}

void WavWriter::Write(const float* interleaved, int frames) {
  if (!isOpen() || frames <= 0) return;
  std::vector<char> bytes(static_cast<size_t>(frames) * kChannels * kBytesPerSample);
  for (size_t i = 0; i < static_cast<size_t>(frames) * kChannels; ++i) {
    float s = std::clamp(interleaved[i], -1.0f, 1.0f);
    // Scaling by 32767 keeps both ends within 16 bits: 1.0 gives 32767 and -1.0 gives -32767.
    auto v = static_cast<int16_t>(std::lround(s * 32767.0f));
    bytes[2 * i] = static_cast<char>(v & 0xff);
    bytes[2 * i + 1] = static_cast<char>((static_cast<uint16_t>(v) >> 8) & 0xff);
  }
  out_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out_) failed_ = true;
  frames_ += frames;
}

bool WavWriter::Close() {
  if (!isOpen()) return !failed_;
  // A RIFF size field holds 32 bits; a run longer than about 6 hours stops
  // counting there, which players' tools read as a truncated file.
  int64_t bytes = frames_ * kChannels * kBytesPerSample;
  // Leaves room for the 36 that WriteHeader adds, which would otherwise wrap past 32 bits.
  auto data = static_cast<uint32_t>(std::min<int64_t>(bytes, 0xffffffffLL - 36));
  // The header has a fixed length, so rewriting it leaves the samples after it untouched.
  out_.seekp(0);
  WriteHeader(data);
  // Pushes buffered bytes out now, so a full disk shows up in the check below.
  out_.flush();
  if (!out_) failed_ = true;
  out_.close();
  return !failed_;
}

}  // namespace engine
