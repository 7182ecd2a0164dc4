// Scans over a block of the data file a word at a time: the line rules look
// at only a few byte values, and the bytes between them are passed in bulk.
#pragma once

namespace quorvant {

// The first byte in [from, to) that a line rule acts on: NUL, LF, CR or the
// end-of-file mark (26).
// `to` when there is none.
const char* findRuleByte(const char* from, const char* to);

// The first byte in [from, to) that is not 0; `to` when there is none.
const char* skipZeros(const char* from, const char* to);

}  // namespace quorvant
