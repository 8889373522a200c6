#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "BuildSettings.h"
#include "support/RunProgram.h"
#include "framework/storage/Enc.h"
#include "framework/storage/EncKeyCache.h"
#include "framework/storage/StorageFormatError.h"

namespace {
using Orvane::Enc;

std::string Hex(const std::vector<uint8_t>& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (uint8_t b : bytes) {
    out += digits[b >> 4];
    out += digits[b & 15];
  }
  return out;
}

std::string Shell(const std::string& command) { return RunCommand(command).output; }

TEST(EncTest, RoundTripsAndEqualTextsGiveEqualCipherTexts) {
  const Enc enc("password", "salt");
  for (const char* text : {"", "a", "0123456789abcdef", "Größe 🦖 {\"k\":[1,2]}"}) {
    const std::string cipher = enc.EncryptString(text);
    EXPECT_EQ(cipher, enc.EncryptString(text));
    EXPECT_EQ(enc.DecryptString(cipher), text);
  }
  // The empty text still takes one full block of padding.
  EXPECT_EQ(enc.EncryptString("").size(), 24u);
}

TEST(EncTest, KeyAndVectorAreOneContinuousPbkdf2Stream) {
  const Enc enc("password", "salt");
  std::vector<uint8_t> key, iv;
  enc.GenerateKeyFromPassword(256, key, 128, iv);
  // PBKDF2-HMAC-SHA1("password", "salt", 1000), first 48 bytes.
  EXPECT_EQ(Hex(key), "6e88be8bad7eae9d9e10aa061224034fed48d03fcbad968b56006784539d5214");
  EXPECT_EQ(Hex(iv), "ce970d912ec2049b04231d47c2eb8850");
}

TEST(EncTest, DamagedInputThrowsTheStorageError) {
  const Enc enc("password", "salt");
  const Enc other("password", "pepper");
  const std::string good = enc.EncryptString("{\"a\":1}");
  std::string flipped = good;
  flipped[3] = flipped[3] == 'A' ? 'B' : 'A';
  for (const std::string& bad : {std::string(), std::string("not base64!"), good.substr(0, good.size() - 4),
                                std::string("QUJD"), other.EncryptString("{\"a\":1}"), flipped}) {
    EXPECT_THROW(enc.DecryptString(bad), Orvane::StorageFormatError) << bad;
  }
  EXPECT_THROW(enc.DecryptString(other.EncryptString("x")), Orvane::StorageFormatError);
}

TEST(EncTest, EachPasswordAndSaltIsDerivedOncePerRun) {
  auto& cache = Orvane::EncKeyCache::Shared();
  cache.Clear();
  const uint64_t before = cache.Derivations();
  const Enc first("cached password", "cached salt");
  const Enc second("cached password", "cached salt");
  EXPECT_EQ(cache.Derivations(), before + 1);
  EXPECT_EQ(second.DecryptString(first.EncryptString("same key")), "same key");
  // A pair that only differs in where the password ends is another pair.
  const Enc shifted("cached passwordc", "ached salt");
  EXPECT_EQ(cache.Derivations(), before + 2);
  EXPECT_THROW(shifted.DecryptString(first.EncryptString("{\"a\":1}")), Orvane::StorageFormatError);
}

// More pairs than the cache keeps: the ones pushed out are derived again,
// and every cipher still has its own pair's key.
TEST(EncTest, ACipherFromAFullCacheStillHasItsOwnKey) {
  Orvane::EncKeyCache::Shared().Clear();
  for (int round = 0; round < 2; ++round) {
    for (int i = 0; i < 12; ++i) {
      const Enc enc("pass" + std::to_string(i), "salt");
      std::vector<uint8_t> key, iv;
      enc.GenerateKeyFromPassword(256, key, 128, iv);
      const Enc fresh("pass" + std::to_string(i), "salt");
      EXPECT_EQ(fresh.DecryptString(enc.EncryptString("x" + std::to_string(i))), "x" + std::to_string(i));
      const Enc other("pass" + std::to_string((i + 1) % 12), "salt");
      EXPECT_THROW(other.DecryptString(enc.EncryptString("{\"k\":0}")), Orvane::StorageFormatError) << i;
    }
  }
}

// An independent tool reads what we write: the openssl command line, with
// the same PBKDF2 stream split into key and vector.
TEST(EncTest, OpensslCommandLineDecipheresOurCipherText) {
  if (Shell("command -v openssl").empty()) GTEST_SKIP() << "openssl not installed";
  const Enc enc(build_settings::kPrefsPassword, build_settings::kPrefsSalt);
  const std::string cipher = enc.EncryptString("{\"TotalGames\":0}");
  // openssl kdf derives the same 48-byte stream; the first 32 bytes are the
  // key and the next 16 the vector.
  const std::string derive = std::string("openssl kdf -keylen 48 -kdfopt digest:SHA1 -kdfopt pass:") +
                             build_settings::kPrefsPassword + " -kdfopt salt:" + build_settings::kPrefsSalt +
                             " -kdfopt iter:1000 PBKDF2 | tr -d ':\\n'";
  const std::string command = "k=$(" + derive + "); printf '%s' '" + cipher +
                              "' | openssl enc -d -aes-256-cbc -a -A -K $(echo $k | cut -c1-64)"
                              " -iv $(echo $k | cut -c65-96) 2>&1";
  EXPECT_EQ(Shell(command), "{\"TotalGames\":0}");
}

}  // namespace
