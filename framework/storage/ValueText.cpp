/*
 * Provides the whitespace trimming and the boolean matching behind the templated parser.
 */
#include "framework/storage/ValueText.h"

#include <strings.h>

namespace Orvane {

std::string_view ValueText::Trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

bool ValueText::ParseBool(std::string_view text, bool& out) {
  // strcasecmp needs a terminating null, which a string_view does not guarantee, hence the copy.
  const std::string word(text);
  if (strcasecmp(word.c_str(), "true") == 0) out = true;
  else if (strcasecmp(word.c_str(), "false") == 0) out = false;
  else return false;
  return true;
}

}  // namespace Orvane
