/*
 * Builds the message for a sample too short for the estimates: record 0 means a single record, any
 * other number names the short record, its length and the length needed.
 */
#include "editor/short_sample.h"

namespace quorvant {

std::string shortSampleSentence(const ShortSample& shortage, std::string_view fileName) {
  if (shortage.record == 0) {
    return "The sample file " + std::string(fileName) + " holds only one record; at least two are needed.";
  }
  return "Record " + std::to_string(shortage.record) + " of the sample file " + std::string(fileName) +
         " has " + std::to_string(shortage.length) + " characters; the NAME field needs at least " +
         std::to_string(shortage.needed) + ".";
}

}  // namespace quorvant
