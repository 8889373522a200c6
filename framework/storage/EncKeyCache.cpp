/*
 * Remembers derived key streams in a small table, so that a repeated password and salt skip the
 * slow derivation. Find hashes the pair, searches for the digest under the mutex, and on a miss
 * runs the caller's function and stores its result. Once the table is full, next_ walks its slots
 * as a ring.
 */
#include "framework/storage/EncKeyCache.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <algorithm>

namespace Orvane {

EncKeyCache& EncKeyCache::Shared() {
  static EncKeyCache cache;
  return cache;
}

std::array<uint8_t, 32> EncKeyCache::Digest(const std::string& pass, const std::string& salt) {
  // The pass's length goes first so that ("ab", "c") and ("a", "bc") differ.
  const uint64_t passSize = pass.size();
  std::array<uint8_t, 32> digest{};
  unsigned int length = 0;
  EVP_MD_CTX* ctx = EVP_MD_CTX_new();
  if (ctx != nullptr && EVP_DigestInit_ex(ctx, EVP_sha256(), nullptr) == 1) {
    EVP_DigestUpdate(ctx, &passSize, sizeof passSize);
    EVP_DigestUpdate(ctx, pass.data(), pass.size());
    EVP_DigestUpdate(ctx, salt.data(), salt.size());
    EVP_DigestFinal_ex(ctx, digest.data(), &length);
  }
  EVP_MD_CTX_free(ctx);
  return digest;
}

void EncKeyCache::Wipe(Entry& entry) {
  OPENSSL_cleanse(entry.stream.data(), entry.stream.size());
  OPENSSL_cleanse(entry.digest.data(), entry.digest.size());
}

void EncKeyCache::Find(const std::string& pass, const std::string& salt, Derive derive, Stream& out) {
  const std::array<uint8_t, 32> digest = Digest(pass, salt);
  std::lock_guard<std::mutex> lock(mutex_);
  auto hit = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.digest == digest; });
  if (hit != entries_.end()) {
    out = hit->stream;
    return;
  }
  // Runs with the mutex held, so threads asking for the same new pair derive it once. The function
  // must not call back into this cache, because the mutex is not recursive.
  derive(pass, salt, out);
  ++derivations_;
  if (entries_.size() < Capacity) {
    entries_.push_back({digest, out});
    return;
  }
  // Full: the oldest entry makes room.
  Wipe(entries_[next_]);
  // The ninth pair replaces slot 0, the tenth slot 1, and after slot 7 the ring returns to 0. Hits
  // do not change this order.
  entries_[next_] = {digest, out};
  next_ = (next_ + 1) % Capacity;
}

uint64_t EncKeyCache::Derivations() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return derivations_;
}

void EncKeyCache::Clear() {
  std::lock_guard<std::mutex> lock(mutex_);
  for (Entry& e : entries_) Wipe(e);
  entries_.clear();
  // Refilling starts at slot 0 again, so that must be the first slot to be replaced.
  next_ = 0;
}

EncKeyCache::~EncKeyCache() { Clear(); }

}  // namespace Orvane
