// Taking a typed reply apart: the text item, or the one number.
#include "console/reply_parsing.h"

#include <cctype>

#include "console/typed_number.h"

namespace quorvant {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

bool onlyBlanks(std::string_view rest) { return rest.find_first_not_of(' ') == std::string_view::npos; }

}  // namespace

bool startsWithYes(std::string_view reply) {
  return !reply.empty() && std::toupper(static_cast<unsigned char>(reply.front())) == 'Y';
}

std::optional<std::string> parseTextReply(std::string_view line) {
  std::size_t pos = 0;
  while (pos < line.size() && isBlank(line[pos])) ++pos;
  line.remove_prefix(pos);
  // A missing closing quote takes the rest of the line, so a reply of "a,b gives a,b with the
  // comma kept.
  if (!line.empty() && line.front() == '"') {
    const auto close = line.find('"', 1);
    if (close == std::string_view::npos) {
      return std::string(line.substr(1));
    }
    if (!onlyBlanks(line.substr(close + 1))) {
      return std::nullopt;
    }
    return std::string(line.substr(1, close - 1));
  }
  if (line.find(',') != std::string_view::npos) {
    return std::nullopt;
  }
  std::string item(line);
  // Only trailing spaces are removed. For an empty item, npos + 1 wraps to 0, so the item stays
  // empty.
  item.erase(item.find_last_not_of(' ') + 1);
  return item;
}

IntegerReply parseIntegerReply(std::string_view line) {
  std::size_t pos = 0;
  while (pos < line.size() && isBlank(line[pos])) ++pos;
  // onlyBlanks checks for spaces only, so a tab after the first non-blank character is not treated
  // as blank.
  if (onlyBlanks(line.substr(pos))) {
    return {IntegerReply::Outcome::kValue, 0};
  }
  const std::optional<TypedDecimal> number = scanWholeDecimal(line.substr(pos));
  if (!number) {
    return {IntegerReply::Outcome::kRedo, 0};
  }
  // A reply that scans as a number but rounds outside 16 bits counts as an overflow, not as a
  // redo.
  const std::optional<int> value = roundTypedDecimal(*number);
  if (!value) {
    return {IntegerReply::Outcome::kOverflow, 0};
  }
  return {IntegerReply::Outcome::kValue, *value};
}

}  // namespace quorvant
