/*
 * Tests NAME, RESPONSES1 and RESPONSES2, in that order, for a start below column 1, and joins the
 * names found into one sentence; a field of length 0 is never named.
 */
#include "editor/layout_check.h"

#include <vector>

namespace quorvant {

namespace {

bool startsBeforeColumnOne(Int16 start, Int16 length) { return length != 0 && start < 1; }

// "A", "A and B", "A, B and C".
std::string listed(const std::vector<const char*>& names) {
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i) {
    // With three names, index 1 adds ", " and index 2, the last, adds " and ".
    if (i > 0) text += i + 1 == names.size() ? " and " : ", ";
    text += names[i];
  }
  return text;
}

}  // namespace

std::string fieldsBeforeColumnOne(const FieldLayout& layout) {
  std::vector<const char*> names;
  if (startsBeforeColumnOne(layout.nameStart, layout.nameLength)) names.push_back("NAME");
  if (startsBeforeColumnOne(layout.responseStart, layout.responseLength)) names.push_back("RESPONSES1");
  if (startsBeforeColumnOne(layout.response2Start, layout.response2Length)) names.push_back("RESPONSES2");
  if (names.empty()) return {};
  return listed(names) + (names.size() == 1 ? " starts" : " start") + " before column 1";
}

}  // namespace quorvant
