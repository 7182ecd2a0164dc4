#include "terminal/output_filter.h"

#include <charconv>

#include "core/ascii.h"

namespace quorvant {

namespace {

using ascii::kEscape;
constexpr char kShiftOut = '\x0e';
constexpr char kShiftIn = '\x0f';
// Longer than any sequence curses sends: past it, the bytes are not understood.
constexpr std::size_t kLongestSequence = 64;

bool isFinalByte(char c) { return c >= 0x40 && c <= 0x7E; }

bool isCharacterSet(std::string_view sequence) {
  return sequence.size() == 3 && (sequence[1] == '(' || sequence[1] == ')');
}

// Whether `sequence` (ESC first) is whole: a CSI up to its final byte, or ESC,
// intermediate bytes and a final byte.
bool isWhole(std::string_view sequence) {
  if (sequence.size() < 2) return false;
  const char last = sequence.back();
  if (sequence[1] == '[') return sequence.size() > 2 && isFinalByte(last);
  return !(last >= 0x20 && last <= 0x2F);
}

// Strings (OSC, DCS and the like) run to a terminator this filter does not
// look for; curses never sends them.
bool startsString(std::string_view sequence) {
  return sequence.size() == 2 && (sequence[1] == ']' || sequence[1] == 'P' || sequence[1] == '_' ||
                                  sequence[1] == '^' || sequence[1] == 'X');
}

// The numbers of "ESC [ a ; b X"; false when the parameters are anything else.
bool twoNumbers(std::string_view parameters, int& first, int& second) {
  first = second = 1;
  const char* at = parameters.data();
  const char* end = at + parameters.size();
  int* target = &first;
  for (int index = 0; at != end; ++index) {
    if (index == 2) return false;
    if (*at != ';') {
      const auto [next, error] = std::from_chars(at, end, *target);
      if (error != std::errc() || *target < 1) return false;
      at = next;
    }
    if (at != end) {
      if (*at != ';') return false;
      ++at;
    }
    target = &second;
  }
  return true;
}

std::string csi(int number, char final) { return "\x1b[" + std::to_string(number) + final; }

}  // namespace

std::string OutputFilter::filter(std::string_view bytes) {
  out_.clear();
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (passThrough_) {
      out_ += partial_;
      partial_.clear();
      out_ += bytes.substr(i);
      break;
    }
    const char c = bytes[i];
    if (!partial_.empty() || c == kEscape) {
      partial_ += c;
      if (startsString(partial_) || partial_.size() > kLongestSequence) {
        releaseAttributes();
        passThrough_ = true;
      } else if (isWhole(partial_)) {
        const std::string sequence = std::move(partial_);
        partial_.clear();
        take(sequence);
      }
    } else if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
      takeControl(static_cast<unsigned char>(c));
    } else {
      takeText(static_cast<unsigned char>(c));
    }
  }
  return std::move(out_);
}

std::string OutputFilter::settle() {
  out_.clear();
  releaseAttributes();
  return std::move(out_);
}

void OutputFilter::setDefaultColours(int foreground, int background) {
  defaultForeground_ = foreground;
  defaultBackground_ = background;
  remapped_ = true;
}

void OutputFilter::setSize(int rows, int columns) {
  rows_ = rows;
  columns_ = columns;
  forgetCursor();
}

void OutputFilter::take(std::string_view sequence) {
  if (sequence[1] == '[') {
    takeCsi(sequence);
  } else if (isCharacterSet(sequence)) {
    takeAttribute(sequence);
  } else {
    releaseAttributes();
    out_ += sequence;
    forgetCursor();
  }
}

void OutputFilter::takeText(unsigned char byte) {
  releaseAttributes();
  out_ += static_cast<char>(byte);
  if (byte >= 0x80 && !options_.utf8) {
    forgetCursor();  // a character of a width not known here
  } else if ((byte < 0x80 || byte >= 0xC0) && column_ > 0 && ++column_ > columns_) {
    forgetCursor();  // at the edge: where the next one goes depends on the terminal
  }
}

void OutputFilter::takeControl(unsigned char byte) {
  switch (byte) {
    case '\r':
      out_ += '\r';
      column_ = 1;
      return;
    case '\b':
      out_ += '\b';
      column_ = column_ > 1 ? column_ - 1 : 0;
      return;
    case '\a':
      out_ += '\a';
      return;
    case kShiftOut:
    case kShiftIn:
      takeAttribute(std::string_view(reinterpret_cast<const char*>(&byte), 1));
      return;
    default:
      // Line feeds may scroll, with the background of the moment.
      releaseAttributes();
      out_ += static_cast<char>(byte);
      forgetCursor();
      return;
  }
}

void OutputFilter::takeCsi(std::string_view sequence) {
  const char final = sequence.back();
  const std::string_view parameters = sequence.substr(2, sequence.size() - 3);
  if (final == 'm') {
    takeAttribute(sequence);
    return;
  }
  int first = 1;
  int second = 1;
  const bool numbers = twoNumbers(parameters, first, second);
  if (numbers && (final == 'H' || final == 'f')) {
    takeCursorMove(first, second, sequence);
    return;
  }
  if (numbers && (final == 'G' || final == '`' || final == 'd' || final == 'C' || final == 'D')) {
    out_ += sequence;
    if (final == 'd') {
      row_ = first;
    } else if (final == 'C' || final == 'D') {
      const int column = column_ + (final == 'C' ? first : -first);
      column_ = column_ > 0 && column >= 1 && column <= columns_ ? column : 0;
    } else {
      column_ = first;
    }
    return;
  }
  // Erasing, inserting and deleting use the background of the moment;
  // anything else may move the cursor too.
  releaseAttributes();
  out_ += sequence;
  if (!(numbers && (final == 'K' || final == 'J' || final == 'X' || final == 'P' || final == '@'))) {
    forgetCursor();
  }
}

void OutputFilter::takeCursorMove(int row, int column, std::string_view sequence) {
  if (row > rows_ || column > columns_) {
    out_ += sequence;
    forgetCursor();
    return;
  }
  if (row == row_ && column == column_) {
    // already there
  } else if (options_.lineMoves && row == row_) {
    out_ += column == 1 ? std::string("\r") : csi(column, 'G');
  } else if (options_.lineMoves && column == column_) {
    out_ += csi(row, 'd');
  } else {
    out_ += sequence;
  }
  row_ = row;
  column_ = column;
}

void OutputFilter::takeAttribute(std::string_view sequence) {
  if (sequence.size() == 1) {
    wanted_.shift = sequence[0];
  } else if (isCharacterSet(sequence)) {
    (sequence[1] == '(' ? wanted_.g0 : wanted_.g1) = sequence[2];
  } else if (!applySgr(wanted_, sequence.substr(2, sequence.size() - 3))) {
    releaseAttributes();
    out_ += sequence;
    passThrough_ = true;
    return;
  }
  heldRaw_ += sequence;
}

SgrState OutputFilter::shown(const SgrState& wanted) const {
  SgrState state = wanted;
  if (state.foreground == SgrState::kDefaultColour) state.foreground = defaultForeground_;
  if (state.background == SgrState::kDefaultColour) state.background = defaultBackground_;
  return state;
}

void OutputFilter::releaseAttributes() {
  if (heldRaw_.empty() && !remapped_) return;
  const SgrState target = shown(wanted_);
  if (target.known) {
    out_ += sgrBetween(sent_, target);
    sent_ = target;
  } else {
    out_ += heldRaw_;  // not known yet: as curses wrote it
    sent_ = wanted_;
  }
  heldRaw_.clear();
  remapped_ = false;
}

}  // namespace quorvant
