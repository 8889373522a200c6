#pragma once

#include <array>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace Orvane {

/// The derived key and vector of each password and salt a run has used, so
/// that building a cipher (every store builds one) pays the slow key
/// derivation once per pair, not once per object. Entries are found by a
/// SHA-256 digest of the pair, so the cache never holds a password; the key
/// material is wiped when an entry goes. Safe to use from any thread.
class EncKeyCache {
 public:
  /// The derived key and vector, in that order, as one stream.
  using Stream = std::array<uint8_t, 48>;
  /// Derives the stream; called only when the pair is not cached yet.
  using Derive = void (*)(const std::string& pass, const std::string& salt, Stream& out);

  /// The process-wide cache.
  static EncKeyCache& Shared();

  /// Fills `out` with the stream of the pair, deriving it on a miss.
  void Find(const std::string& pass, const std::string& salt, Derive derive, Stream& out);
  /// How many derivations this cache has run (for tests and benchmarks).
  uint64_t Derivations() const;
  /// Drops and wipes every entry.
  void Clear();
  /// Wipes every entry.
  ~EncKeyCache();

 private:
  /// A run uses two or three pairs; a small cap keeps a caller that makes
  /// ciphers from many passwords from growing the cache without end.
  static constexpr size_t Capacity = 8;

  struct Entry {
    std::array<uint8_t, 32> digest{};
    Stream stream{};
  };

  static std::array<uint8_t, 32> Digest(const std::string& pass, const std::string& salt);
  static void Wipe(Entry& entry);

  mutable std::mutex mutex_;
  std::vector<Entry> entries_;
  size_t next_ = 0;
  uint64_t derivations_ = 0;
};

}  // namespace Orvane
