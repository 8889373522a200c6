#pragma once

#include <cstdint>
#include <fstream>
#include <string>

namespace engine {

/// Streams 16-bit stereo PCM into a RIFF/WAVE file. The sizes in the header
/// are patched on Close, so a run of any length never sits in memory.
class WavWriter {
 public:
  WavWriter() = default;
  ~WavWriter();
  WavWriter(const WavWriter&) = delete;
  WavWriter& operator=(const WavWriter&) = delete;

  /// Creates (or truncates) the file and writes a header; false when it cannot be written.
  bool Open(const std::string& path, int sampleRate);
  /// True between a successful Open and Close.
  bool isOpen() const { return out_.is_open(); }
  /// Appends interleaved left/right samples in [-1, 1] (clamped).
  void Write(const float* interleaved, int frames);
  /// Patches the header and closes; false when any write failed.
  bool Close();
  /// Stereo frames written so far.
  int64_t frames() const { return frames_; }
  const std::string& path() const { return path_; }

 private:
  void WriteHeader(uint32_t dataBytes);
  std::ofstream out_;
  std::string path_;
  int rate_ = 44100;
  int64_t frames_ = 0;
  bool failed_ = false;
};

}  // namespace engine
