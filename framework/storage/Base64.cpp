/*
 * Converts bytes to Base64 and back with OpenSSL's block functions, checking the text strictly
 * before decoding and trimming the padding bytes afterwards.
 */
#include "framework/storage/Base64.h"

#include <openssl/evp.h>

#include "framework/storage/StorageFormatError.h"

namespace Orvane {
namespace {
bool IsAlphabet(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

// EVP_DecodeBlock forgives more than we want (spaces, missing padding), so
// the shape is checked here first.
size_t CheckedPadding(std::string_view text) {
  if (text.empty() || text.size() % 4 != 0) throw StorageFormatError("not Base64");
  size_t padding = 0;
  while (padding < 2 && text[text.size() - 1 - padding] == '=') ++padding;
  // At most two '=' count as padding, so in "A===" the third one is refused here.
  for (size_t i = 0; i < text.size() - padding; ++i) {
    if (!IsAlphabet(text[i])) throw StorageFormatError("not Base64");
  }
  return padding;
}
}  // namespace

std::string Base64::Encode(std::string_view bytes) {
  // Each started group of 3 bytes takes 4 characters: 5 bytes give 4 * (7 / 3) = 8. The NUL that
  // EVP_EncodeBlock adds falls on the string's own terminator.
  std::string out(4 * ((bytes.size() + 2) / 3), '\0');
  const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
  out.resize(static_cast<size_t>(n));
  return out;
}

std::string Base64::Decode(std::string_view text) {
  const size_t padding = CheckedPadding(text);
  std::string out(text.size() / 4 * 3, '\0');
  const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
  if (n < 0 || static_cast<size_t>(n) < padding) throw StorageFormatError("not Base64");
  // EVP_DecodeBlock counts padding as zero bytes: "TWE=" yields 3, less 1 for the padding, so 2
  // bytes remain.
  out.resize(static_cast<size_t>(n) - padding);
  return out;
}

}  // namespace Orvane
