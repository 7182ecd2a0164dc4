#include "terminal/sgr_state.h"

#include <charconv>
#include <vector>

#include "core/ascii.h"

namespace quorvant {

namespace {

constexpr unsigned bit(int attribute) { return 1u << attribute; }

// SGR 22 to 29 turn attributes off; 22 takes bold and faint together.
constexpr unsigned attributesOff(int code) { return code == 22 ? bit(1) | bit(2) : bit(code - 20); }

bool setColour(int& colour, const std::vector<int>& codes, std::size_t& i) {
  const int code = codes[i];
  const int base = code >= 90 ? code - 60 : code;  // 90-97 and 100-107: the bright eight
  const int offset = code >= 90 ? 8 : 0;
  if (base % 10 == 9) {
    colour = SgrState::kDefaultColour;
  } else if (base % 10 < 8) {
    colour = base % 10 + offset;
  } else if (offset == 0 && i + 2 < codes.size() && codes[i + 1] == 5 && codes[i + 2] <= 255) {
    colour = codes[i + 2];  // 38;5;n and 48;5;n
    i += 2;
  } else {
    return false;
  }
  return true;
}

bool applyCode(SgrState& state, const std::vector<int>& codes, std::size_t& i) {
  const int code = codes[i];
  if (code == 0) {
    state.known = true;
    state.foreground = state.background = SgrState::kDefaultColour;
    state.attributes = 0;
  } else if (code >= 10 && code <= 12) {
    state.font = code;  // not reset by SGR 0
  } else if ((code >= 1 && code <= 5) || (code >= 7 && code <= 9)) {
    state.attributes |= bit(code);
  } else if (code >= 22 && code <= 29 && code != 26) {
    state.attributes &= ~attributesOff(code);
  } else if ((code >= 30 && code <= 39) || (code >= 90 && code <= 97)) {
    return setColour(state.foreground, codes, i);
  } else if ((code >= 40 && code <= 49) || (code >= 100 && code <= 107)) {
    return setColour(state.background, codes, i);
  } else {
    return false;
  }
  return true;
}

// The parameters as numbers, an empty one counting as 0; nothing for
// sub-parameters (':') or anything else unusual.
bool parseCodes(std::string_view parameters, std::vector<int>& codes) {
  const char* at = parameters.data();
  const char* end = at + parameters.size();
  for (;;) {
    int code = 0;
    if (at != end && *at != ';') {
      const auto [next, error] = std::from_chars(at, end, code);
      if (error != std::errc() || (next != end && *next != ';')) return false;
      at = next;
    }
    codes.push_back(code);
    if (at == end) return true;
    ++at;  // the ';'
  }
}

void addCode(std::string& codes, int code) {
  codes += ';';
  codes += std::to_string(code);
}

void addColour(std::string& codes, int colour, int base) {
  if (colour == SgrState::kDefaultColour) {
    addCode(codes, base + 9);
  } else if (colour < 8) {
    addCode(codes, base + colour);
  } else if (colour < 16) {
    addCode(codes, base + 60 + colour - 8);
  } else {
    addCode(codes, base + 8);
    codes += ";5;" + std::to_string(colour);
  }
}

// The codes, each after a ';', that take `from` to `to` given no attribute
// of `from` must go.
std::string changedCodes(const SgrState& from, const SgrState& to) {
  std::string codes;
  for (int attribute = 1; attribute <= 9; ++attribute) {
    if ((to.attributes & ~from.attributes & bit(attribute)) != 0) addCode(codes, attribute);
  }
  if (to.foreground != from.foreground) addColour(codes, to.foreground, 30);
  if (to.background != from.background) addColour(codes, to.background, 40);
  return codes;
}

void addCharacterSet(std::string& out, char designator, char from, char to) {
  if (to != 0 && to != from) {
    out += ascii::kEscape;
    out += designator;
    out += to;
  }
}

}  // namespace

bool applySgr(SgrState& state, std::string_view parameters) {
  std::vector<int> codes;
  if (!parseCodes(parameters, codes)) return false;
  SgrState next = state;
  for (std::size_t i = 0; i < codes.size(); ++i) {
    if (!applyCode(next, codes, i)) return false;
  }
  state = next;
  return true;
}

std::string sgrBetween(const SgrState& from, const SgrState& to) {
  std::string out;
  addCharacterSet(out, '(', from.g0, to.g0);
  addCharacterSet(out, ')', from.g1, to.g1);
  if (to.shift != 0 && to.shift != from.shift) out += to.shift;

  // A reset first, then what is wanted; or, when no attribute must go (the
  // codes that end a single attribute are not understood everywhere), only
  // what changes. The shorter one.
  std::string codes = "0";
  codes += changedCodes(SgrState{.known = true}, to);
  if (from.known && (from.attributes & ~to.attributes) == 0) {
    const std::string changes = changedCodes(from, to);
    if (changes.size() < codes.size()) codes = changes.empty() ? "" : changes.substr(1);
  }
  if (to.font != 0 && to.font != from.font) {
    if (!codes.empty()) codes += ';';
    codes += std::to_string(to.font);
  }
  if (!codes.empty()) {
    out += "\x1b[";
    out += codes;
    out += 'm';
  }
  return out;
}

}  // namespace quorvant
