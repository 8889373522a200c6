#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "framework/storage/EncKeyCache.h"

namespace Orvane {

/// The framework's cipher: AES-256-CBC with PKCS#7 padding, key and vector
/// derived once from a password and a salt by PBKDF2-HMAC-SHA1 (1000
/// iterations, one 48-byte stream: 32 bytes of key, then 16 of vector);
/// a run derives each password and salt once (EncKeyCache).
/// Every call starts from the same vector, so equal texts give equal cipher
/// texts; that is what lets an enciphered name be looked up.
class Enc {
 public:
  /// Keeps the password and salt and takes the key and vector from the
  /// run's cache, deriving them the first time.
  Enc(std::string pass, std::string salt);
  /// Wipes the key material.
  ~Enc();
  Enc(const Enc&) = default;
  Enc& operator=(const Enc&) = default;

  /// Base64 text of the cipher text of the UTF-8 bytes of the text.
  std::string EncryptString(const std::string& sourceString) const;
  /// The text back from EncryptString's output; throws StorageFormatError
  /// when the input is not Base64 or does not decipher with this key.
  std::string DecryptString(const std::string& sourceString) const;
  /// The derivation: keySize/8 bytes of key, then blockSize/8 bytes of
  /// vector, sizes in bits.
  void GenerateKeyFromPassword(int keySize, std::vector<uint8_t>& key, int blockSize, std::vector<uint8_t>& iv) const;

 private:
  static constexpr int KeySizeBits = 256;
  static constexpr int BlockSizeBits = 128;
  static constexpr int Iterations = 1000;

  std::string Run(const std::string& input, bool encrypt) const;
  static void DeriveStream(const std::string& pass, const std::string& salt, EncKeyCache::Stream& out);

  std::string pass;
  std::string salt;
  std::array<uint8_t, KeySizeBits / 8> key_{};
  std::array<uint8_t, BlockSizeBits / 8> iv_{};
};

}  // namespace Orvane
