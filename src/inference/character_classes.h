// The kinds of character the inference tells apart in the columns of a data
// file.
#pragma once

namespace quorvant {

inline bool isLetter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
inline bool isDigit(unsigned char c) { return c >= '0' && c <= '9'; }
inline bool isBlank(unsigned char c) { return c == ' '; }
// Marks that names carry besides letters: "Last, First M.", "O'Neil", "Ruiz-Lopez".
inline bool isNamePunctuation(unsigned char c) { return c == ',' || c == '.' || c == '\'' || c == '-'; }
// A mark the scoring program reads as an answer: a digit, or a letter A to J.
inline bool isAnswerMark(unsigned char c) { return isDigit(c) || (c >= 'A' && c <= 'J'); }
// Two sheets marked on one question.
inline bool isMultipleMark(unsigned char c) { return c == '*'; }

}  // namespace quorvant
