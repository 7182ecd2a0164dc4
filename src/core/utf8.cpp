/*
 * Decodes and encodes UTF-8 by hand. It rejects overlong forms, surrogates, values past U+10FFFF
 * and cut sequences, so a decoded code point re-encodes to the same bytes.
 */
#include "core/utf8.h"

namespace quorvant {

namespace {

// The bits a lead byte of each length keeps, and the smallest code point each
// length may carry (anything smaller is an overlong form).
constexpr char32_t kLeadMask[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};

}  // namespace

std::size_t utf8LengthOf(unsigned char lead) {
  if (lead < 0x80) return 1;
  // C0 and C1 could only start overlong two-byte forms.
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  // Leads above F4 would encode values past U+10FFFF.
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

bool isUtf8Continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

std::size_t utf8SequenceAt(std::string_view text, std::size_t pos, char32_t& code) {
  const std::size_t length = utf8LengthOf(static_cast<unsigned char>(text[pos]));
  // `pos` must lie inside `text`; a sequence that runs past the end counts as invalid.
  if (length == 0 || pos + length > text.size()) return 0;
  code = static_cast<unsigned char>(text[pos]) & kLeadMask[length];
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[pos + i]);
    if (!isUtf8Continuation(next)) return 0;
    code = (code << 6) | (next & 0x3Fu);
  }
  const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
  // The lead byte alone cannot catch every overlong form: E0 80 80 decodes to 0, which is below
  // 0x800, and is rejected here.
  return code < kSmallest[length] || code > 0x10FFFF || surrogate ? 0 : length;
}

void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    // For example, U+00E9 becomes 0xC3 0xA9: the high bits go in the lead byte and the low six in
    // the continuation byte.
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace quorvant
