// UTF-8: the encoding of the program's own texts, of typed characters in a
// UTF-8 locale and of what the transcript and the CSV rows show.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quorvant {

// How many bytes the sequence that begins with `lead` has: 1 to 4, or 0 for
// a byte that cannot begin one (a continuation byte, or a lead of an overlong
// form or a value past Unicode).
std::size_t utf8LengthOf(unsigned char lead);

// Whether `byte` continues a sequence (10xxxxxx).
bool isUtf8Continuation(unsigned char byte);

// The length of the valid UTF-8 sequence at `pos` of `text`, with its code
// point in `code`; 0 when the bytes there are not one (overlong forms,
// surrogates and cut sequences included).
std::size_t utf8SequenceAt(std::string_view text, std::size_t pos, char32_t& code);

// Appends the UTF-8 form of a code point.
void appendUtf8(std::string& out, char32_t codePoint);

}  // namespace quorvant
