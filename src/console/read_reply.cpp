// ReadReply: the prompt, the edited line entry, and the two reply forms.
#include "console/read_reply.h"

#include <vector>

#include "console/reply_parsing.h"
#include "core/ascii.h"
#include "core/cp437.h"

namespace quorvant {

namespace {

constexpr std::size_t kMaxReplyLength = 255;

}  // namespace

std::string readLine(Console& console) {
  Screen& screen = console.screen();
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
    screen.put(static_cast<std::uint8_t>(c));
    places.push_back({screen.cursorRow() + screen.scrollCount(), screen.cursorColumn() - 1});
  };
  const auto eraseBack = [&](std::size_t keep) {
    while (line.size() > keep) {
      line.pop_back();
      const Place place = places.back();
      places.pop_back();
      const long row = place.row - screen.scrollCount();
      if (row >= 1 && row <= screen.rows()) {
        screen.setCursor(static_cast<int>(row), place.column);
        screen.put(' ');
        screen.setCursor(static_cast<int>(row), place.column);
      }
    }
  };
  console.beginReply();
  for (;;) {
    const Key key = console.nextKey();
    if (key.size() != 1) {
      continue;  // extended keys do not edit the line
    }
    const char c = key[0];
    if (c == ascii::kCarriageReturn) {
      break;
    }
    if (c == ascii::kBackspace) {
      eraseBack(line.empty() ? 0 : line.size() - 1);
    } else if (c == ascii::kEscape) {
      eraseBack(0);
    } else if (static_cast<unsigned char>(c) < 32) {
      continue;  // other control keys are not part of a reply
    } else if (line.size() >= kMaxReplyLength) {
      console.refuseKey();
    } else {
      line += c;
      echo(c);
    }
  }
  console.display().transcribeText(cp437ToUtf8(line));
  return line;
}

std::optional<std::string> readTextOnce(Console& console, std::string_view prompt, ReplyOptions options) {
  console.writeText(prompt);
  if (options.questionMark) console.writeText("? ");
  const std::string line = readLine(console);
  if (!options.stayOnLine) console.lineEnd();
  std::optional<std::string> item = parseTextReply(line);
  if (!item) {
    console.lineEnd();
    console.writeLine("Redo from start");
  }
  return item;
}

std::string readText(Console& console, std::string_view prompt, ReplyOptions options) {
  for (;;) {
    if (auto item = readTextOnce(console, prompt, options)) return *item;
  }
}

Int16 readInteger(Console& console, std::string_view prompt, ReplyOptions options) {
  for (;;) {
    console.writeText(prompt);
    if (options.questionMark) console.writeText("? ");
    const std::string line = readLine(console);
    if (!options.stayOnLine) console.lineEnd();
    const IntegerReply reply = parseIntegerReply(line);
    if (reply.outcome == IntegerReply::Outcome::kValue) {
      return Int16(reply.value);
    }
    if (reply.outcome == IntegerReply::Outcome::kOverflow) {
      console.lineEnd();
      console.writeText("Overflow");
    }
    console.lineEnd();
    console.writeLine("Redo from start");
  }
}

}  // namespace quorvant
