// A sample too short for the starting estimates, and the sentence that says so.
#pragma once

#include <string>
#include <string_view>

namespace quorvant {

// Thrown by the estimates when the sample cannot give them: it holds a single
// record (record 0), or record `record` has `length` characters where the
// search for the NAME needs `needed`.
struct ShortSample {
  int record = 0;
  int length = 0;
  int needed = 0;
};

// One plain sentence naming the file and what it lacks. The file name is
// taken as it is: show the sentence as data.
std::string shortSampleSentence(const ShortSample& shortage, std::string_view fileName);

}  // namespace quorvant
