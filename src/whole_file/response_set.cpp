/*
 * Builds response sets from UTF-8 text turned into code page 437 bytes; each set gets a
 * description for the summary, and standard() replaces the quoted text with a plain list.
 */
#include "whole_file/response_set.h"

#include "core/cp437.h"
#include "core/printable_text.h"

namespace quorvant {

ResponseSet ResponseSet::standard() {
  ResponseSet set = *fromUtf8("0123456789 *");
  set.describe("0123456789, blank and *");
  return set;
}

std::optional<ResponseSet> ResponseSet::fromUtf8(std::string_view utf8) {
  const auto bytes = utf8ToCp437Exactly(utf8);
  if (!bytes || bytes->empty()) return std::nullopt;
  ResponseSet set;
  for (const unsigned char byte : *bytes) set.members_.add(byte);
  set.describe("\"" + printableName(utf8) + "\"");
  return set;
}

}  // namespace quorvant
