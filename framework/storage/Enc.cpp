/*
 * Turns text into Base64 cipher text and back with AES-256-CBC. Building an Enc takes a 48-byte
 * stream from the shared key cache and splits it into key and vector. Both directions then go
 * through Run, which borrows a per-thread OpenSSL context from ReadyContext and throws
 * StorageFormatError when a step fails. Base64 is the outer layer: applied after enciphering,
 * removed before deciphering.
 */
#include "framework/storage/Enc.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <algorithm>
#include <memory>

#include "framework/storage/Base64.h"
#include "framework/storage/EncKeyCache.h"
#include "framework/storage/StorageFormatError.h"

namespace Orvane {
namespace {
struct CipherContextFree {
  void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree>;

void Pbkdf2(const std::string& pass, const std::string& salt, int iterations, uint8_t* out, size_t size) {
  PKCS5_PBKDF2_HMAC(pass.data(), static_cast<int>(pass.size()), reinterpret_cast<const unsigned char*>(salt.data()),
                    static_cast<int>(salt.size()), iterations, EVP_sha1(), static_cast<int>(size), out);
}
}  // namespace

Enc::Enc(std::string pass_, std::string salt_) : pass(std::move(pass_)), salt(std::move(salt_)) {
  static_assert(sizeof(EncKeyCache::Stream) == KeySizeBits / 8 + BlockSizeBits / 8);
  EncKeyCache::Stream stream{};
  EncKeyCache::Shared().Find(pass, salt, &DeriveStream, stream);
  // The first 32 bytes of the stream are the key, the last 16 the vector; another split would make
  // stored entries unreadable.
  std::copy(stream.begin(), stream.begin() + key_.size(), key_.begin());
  std::copy(stream.begin() + key_.size(), stream.end(), iv_.begin());
  // OPENSSL_cleanse is not optimised away, as a plain fill of a dying local could be.
  OPENSSL_cleanse(stream.data(), stream.size());
}

// Handed to the cache as a plain function pointer, so it is static and gets the pair as arguments;
// it runs on a miss only.
void Enc::DeriveStream(const std::string& pass, const std::string& salt, EncKeyCache::Stream& out) {
  Pbkdf2(pass, salt, Iterations, out.data(), out.size());
}

Enc::~Enc() {
  OPENSSL_cleanse(key_.data(), key_.size());
  OPENSSL_cleanse(iv_.data(), iv_.size());
}

// Derives afresh, past the cache. The vector starts where the key ends, so keySize moves it: 256
// and 128 give bytes 0-31 and 32-47, as in the constructor, while 128 and 128 give 0-15 and 16-31.
void Enc::GenerateKeyFromPassword(int keySize, std::vector<uint8_t>& key, int blockSize,
                                  std::vector<uint8_t>& iv) const {
  const size_t keyBytes = static_cast<size_t>(keySize / 8);
  const size_t ivBytes = static_cast<size_t>(blockSize / 8);
  std::vector<uint8_t> stream(keyBytes + ivBytes);
  Pbkdf2(pass, salt, Iterations, stream.data(), stream.size());
  key.assign(stream.begin(), stream.begin() + static_cast<std::ptrdiff_t>(keyBytes));
  iv.assign(stream.begin() + static_cast<std::ptrdiff_t>(keyBytes), stream.end());
  OPENSSL_cleanse(stream.data(), stream.size());
}

namespace {
// Every save enciphers a record: the cipher is looked up once and each thread
// keeps its contexts, where a fresh pair per call cost more than the
// enciphering itself.
const EVP_CIPHER* Aes256Cbc() {
#if OPENSSL_VERSION_NUMBER >= 0x30000000L
  // Fetched once per process and kept for its whole life; a null result falls through to the
  // built-in cipher below.
  static EVP_CIPHER* const fetched = EVP_CIPHER_fetch(nullptr, "AES-256-CBC", nullptr);
  if (fetched) return fetched;
#endif
  return EVP_aes_256_cbc();
}

// A context per thread and direction keeps the key schedule of the key it
// was last given: the game's ciphers share one key, so a call after the first
// only sets the vector back, where setting the key again cost as much as
// enciphering a whole record.
constexpr size_t kKeyBytes = 32;
struct ThreadCipher {
  CipherContext ctx{EVP_CIPHER_CTX_new()};
  std::array<uint8_t, kKeyBytes> key{};
  bool keyed = false;
  ThreadCipher() = default;
  ~ThreadCipher() { OPENSSL_cleanse(key.data(), key.size()); }
  ThreadCipher(const ThreadCipher&) = delete;
  ThreadCipher& operator=(const ThreadCipher&) = delete;
};

EVP_CIPHER_CTX* ReadyContext(const uint8_t* key, const uint8_t* iv, bool encrypt) {
  // AES expands a key differently for each direction, so one shared context would need rekeying at
  // every switch.
  thread_local ThreadCipher ciphers[2];
  ThreadCipher& cipher = ciphers[encrypt ? 1 : 0];
  if (!cipher.ctx) return nullptr;
  const bool sameKey = cipher.keyed && CRYPTO_memcmp(cipher.key.data(), key, kKeyBytes) == 0;
  // Cleared until the init succeeds, so after a failure the next call sets cipher and key in full
  // instead of trusting a half-set context.
  cipher.keyed = false;
  // Null cipher and key keep the expanded key; the vector is passed each time because the previous
  // run's chaining moved it on.
  if (EVP_CipherInit_ex(cipher.ctx.get(), sameKey ? nullptr : Aes256Cbc(), nullptr, sameKey ? nullptr : key, iv,
                        encrypt ? 1 : 0) != 1) {
    return nullptr;
  }
  std::copy(key, key + kKeyBytes, cipher.key.begin());
  cipher.keyed = true;
  return cipher.ctx.get();
}
}  // namespace

std::string Enc::Run(const std::string& input, bool encrypt) const {
  EVP_CIPHER_CTX* ctx = ReadyContext(key_.data(), iv_.data(), encrypt);
  if (!ctx) throw StorageFormatError("cipher unavailable");
  static_assert(sizeof(key_) == kKeyBytes);
  // Padding adds 1 to 16 bytes: 20 bytes of input become 32, and 32 become 48.
  std::string out(input.size() + EVP_MAX_BLOCK_LENGTH, '\0');
  int written = 0, last = 0;
  auto* dst = reinterpret_cast<unsigned char*>(out.data());
  if (EVP_CipherUpdate(ctx, dst, &written, reinterpret_cast<const unsigned char*>(input.data()),
                       static_cast<int>(input.size())) != 1 ||
      EVP_CipherFinal_ex(ctx, dst + written, &last) != 1) {
    // In deciphering, the final call checks the padding, which is where a wrong key usually shows.
    throw StorageFormatError("does not decipher");
  }
  out.resize(static_cast<size_t>(written + last));
  return out;
}

std::string Enc::EncryptString(const std::string& sourceString) const {
  return Base64::Encode(Run(sourceString, true));
}

std::string Enc::DecryptString(const std::string& sourceString) const {
  const std::string cipher = Base64::Decode(sourceString);
  // Padding gives even an empty text one block, so genuine cipher text is a non-zero multiple of
  // 16.
  if (cipher.empty() || cipher.size() % 16 != 0) throw StorageFormatError("does not decipher");
  return Run(cipher, false);
}

}  // namespace Orvane
