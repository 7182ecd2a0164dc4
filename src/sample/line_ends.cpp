/*
 * Scans a piece of a file's beginning, jumping straight from one rule byte to the next with
 * findRuleByte.
 */
#include "sample/line_ends.h"

#include "core/ascii.h"
#include "sample/byte_scan.h"

namespace quorvant {

namespace {

using ascii::kCarriageReturn;
using ascii::kEndOfFileMark;
using ascii::kLineFeed;

}  // namespace

LineEndsSeen LineEndsJudge::take(const char* from, const char* to, bool markEndsData) {
  for (const char* at = findRuleByte(from, to); at != to; at = findRuleByte(at, to)) {
    switch (*at) {
      case kCarriageReturn:
        return {LineEnds::kCarriageReturn, true};
      case kLineFeed:
        // The count lasts across calls, so LFs split over several pieces add up; the tenth one
        // settles on LF unless a CR came first.
        if (++lineFeeds_ == kLineEndsThatDecide) return {LineEnds::kLineFeed, true};
        ++at;
        break;
      case kEndOfFileMark:
        // Without markEndsData, the mark is stepped over like any other data.
        if (markEndsData) return {soFar(), true};
        ++at;
        break;
      // Only NUL reaches here, and skipZeros passes a whole run of them at once.
      default:  // NULs, dropped from the data; they come in long runs
        at = skipZeros(at, to);
        break;
    }
  }
  return {soFar(), false};
}

}  // namespace quorvant
