/*
 * Joins the errors in order without a trailing line feed; none gives empty text.
 */
#include "framework/analytics/Validation.h"

namespace Orvane::Analytics {

std::string Validation::ToString() const {
  std::string text;
  for (size_t i = 0; i < errors.size(); ++i) {
    if (i) text += '\n';
    text += errors[i];
  }
  return text;
}

}  // namespace Orvane::Analytics
