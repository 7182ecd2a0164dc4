// ReadReply: the prompt, the edited line entry, and the two reply forms.
#include <cmath>
#include <cstdlib>
#include <vector>

#include "console/console.h"
#include "console/cp437.h"
#include "console/reply_parsing.h"

namespace quorvant {

namespace {

constexpr std::size_t kMaxReplyLength = 255;
constexpr char kEnter = 13;
constexpr char kBackspace = 8;
constexpr char kEscape = 27;

bool isBlank(char c) { return c == ' ' || c == '\t'; }

bool onlyBlanks(std::string_view rest) { return rest.find_first_not_of(' ') == std::string_view::npos; }

}  // namespace

std::optional<std::string> parseTextReply(std::string_view line) {
  std::size_t pos = 0;
  while (pos < line.size() && isBlank(line[pos])) ++pos;
  line.remove_prefix(pos);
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
  item.erase(item.find_last_not_of(' ') + 1);
  return item;
}

IntegerReply parseIntegerReply(std::string_view line) {
  std::size_t pos = 0;
  while (pos < line.size() && isBlank(line[pos])) ++pos;
  if (onlyBlanks(line.substr(pos))) {
    return {IntegerReply::Outcome::kValue, 0};
  }
  // The number's extent: sign, digits, point, digits, exponent.
  std::string number;
  const auto take = [&](auto accepts) {
    while (pos < line.size() && accepts(line[pos])) number += line[pos++];
  };
  const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  if (pos < line.size() && (line[pos] == '+' || line[pos] == '-')) number += line[pos++];
  const std::size_t mantissaStart = number.size();
  take(isDigit);
  if (pos < line.size() && line[pos] == '.') {
    number += line[pos++];
    take(isDigit);
  }
  const bool hasDigits = number.find_first_of("0123456789", mantissaStart) != std::string::npos;
  if (hasDigits && pos < line.size() && std::string_view("EeDd").find(line[pos]) != std::string_view::npos) {
    std::string exponent = "e";
    std::size_t at = pos + 1;
    if (at < line.size() && (line[at] == '+' || line[at] == '-')) exponent += line[at++];
    const std::size_t digitsStart = at;
    while (at < line.size() && isDigit(line[at])) exponent += line[at++];
    if (at > digitsStart) {
      number += exponent;
      pos = at;
    }
  }
  if (!hasDigits || !onlyBlanks(line.substr(pos))) {
    return {IntegerReply::Outcome::kRedo, 0};
  }
  const double value = std::nearbyint(std::strtod(number.c_str(), nullptr));  // ties to even
  if (!(value >= -32768.0 && value <= 32767.0)) {
    return {IntegerReply::Outcome::kOverflow, 0};
  }
  return {IntegerReply::Outcome::kValue, static_cast<int>(value)};
}

std::string Console::readLine() {
  std::string line;
  // Where each echoed character was put, its row counted from the top of the
  // window as it stood before any scroll, so that scrolls caused by the entry
  // itself are allowed for.
  struct Place {
    long row;
    int column;
  };
  std::vector<Place> places;
  const auto echo = [&](char c) {
    screen_.put(static_cast<std::uint8_t>(c));
    places.push_back({screen_.cursorRow() + screen_.scrollCount(), screen_.cursorColumn() - 1});
  };
  const auto eraseBack = [&](std::size_t keep) {
    while (line.size() > keep) {
      line.pop_back();
      const Place place = places.back();
      places.pop_back();
      const long row = place.row - screen_.scrollCount();
      if (row >= 1 && row <= screen_.rows()) {
        screen_.setCursor(static_cast<int>(row), place.column);
        screen_.put(' ');
        screen_.setCursor(static_cast<int>(row), place.column);
      }
    }
  };
  for (;;) {
    const Key key = waitForKey();
    if (key.size() != 1) {
      continue;  // extended keys do not edit the line
    }
    const char c = key[0];
    if (c == kEnter) {
      break;
    }
    if (c == kBackspace) {
      eraseBack(line.empty() ? 0 : line.size() - 1);
    } else if (c == kEscape) {
      eraseBack(0);
    } else if (static_cast<unsigned char>(c) < 32) {
      continue;  // other control keys are not part of a reply
    } else if (line.size() >= kMaxReplyLength) {
      display_.beep();
    } else {
      line += c;
      echo(c);
    }
  }
  display_.transcribeText(cp437ToUtf8(line));
  return line;
}

std::string Console::readText(std::string_view prompt, ReplyOptions options) {
  for (;;) {
    writeText(prompt);
    if (options.questionMark) writeText("? ");
    const std::string line = readLine();
    if (!options.stayOnLine) lineEnd();
    if (auto item = parseTextReply(line)) {
      return *item;
    }
    lineEnd();
    writeLine("Redo from start");
  }
}

Int16 Console::readInteger(std::string_view prompt, ReplyOptions options) {
  for (;;) {
    writeText(prompt);
    if (options.questionMark) writeText("? ");
    const std::string line = readLine();
    if (!options.stayOnLine) lineEnd();
    const IntegerReply reply = parseIntegerReply(line);
    if (reply.outcome == IntegerReply::Outcome::kValue) {
      return Int16(reply.value);
    }
    if (reply.outcome == IntegerReply::Outcome::kOverflow) {
      lineEnd();
      writeText("Overflow");
    }
    lineEnd();
    writeLine("Redo from start");
  }
}

}  // namespace quorvant
