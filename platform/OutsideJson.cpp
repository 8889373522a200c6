/*
 * Measures nesting with a depth counter and two string-state flags, stopping at the first excess
 * level.
 */
#include "platform/OutsideJson.h"

namespace platform {

bool OutsideJson::DepthWithin(std::string_view text, int maxDepth) {
  int depth = 0;
  bool inString = false;
  bool escaped = false;
  for (const char c : text) {
    if (inString) {
      // After two backslashes the flag is clear again, so a following quote ends the string.
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') inString = false;
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > maxDepth) return false;
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return true;
}

}  // namespace platform
