/*
 * Reads the terminfo entry for the terminal on a descriptor into a TerminalStrings record once,
 * then drops libtinfo's copy, so later code only uses the copied strings, flags and numbers. The
 * small readers fill the record by capability group, each through a wrapper that turns a missing
 * or mistyped capability into an empty string, false or 0. Padding is stripped from every string
 * capability as it is read. `expand` fills in parameters with tiparm.
 */
#include "terminal/terminfo_strings.h"

#include <term.h>

// term.h names every capability as a macro; none of them may reach the code below.
#undef lines
#undef columns
#undef bell

namespace quorvant {

namespace {

// tigetstr gives null for a capability the entry lacks and (char*)-1 for a name that is not a
// string capability; both become the empty string that means "lacking".
std::string stringCapability(const char* name) {
  const char* value = tigetstr(const_cast<char*>(name));
  if (value == nullptr || value == reinterpret_cast<char*>(-1)) return {};
  return withoutPadding(value);
}

// tigetflag returns -1 for a name that is not a flag and 0 for an absent one, so only a positive
// result counts as set.
bool flagCapability(const char* name) { return tigetflag(const_cast<char*>(name)) > 0; }

// tigetnum's negative results (absent, or not a number) become 0, so a missing "colors" reads as
// no colours.
int numberCapability(const char* name) {
  const int value = tigetnum(const_cast<char*>(name));
  return value > 0 ? value : 0;
}

void readMoves(TerminalStrings& t) {
  t.cup = stringCapability("cup");
  t.hpa = stringCapability("hpa");
  t.vpa = stringCapability("vpa");
  t.cuf = stringCapability("cuf");
  t.cub = stringCapability("cub");
  t.cuu = stringCapability("cuu");
  t.cud = stringCapability("cud");
  t.cuf1 = stringCapability("cuf1");
  t.cub1 = stringCapability("cub1");
  t.cuu1 = stringCapability("cuu1");
  t.home = stringCapability("home");
  t.cr = stringCapability("cr");
}

void readEditing(TerminalStrings& t) {
  t.clear = stringCapability("clear");
  t.el = stringCapability("el");
  t.ich = stringCapability("ich");
  t.ich1 = stringCapability("ich1");
  t.dch = stringCapability("dch");
  t.dch1 = stringCapability("dch1");
}

void readLooks(TerminalStrings& t) {
  t.sgr0 = stringCapability("sgr0");
  t.bold = stringCapability("bold");
  t.rev = stringCapability("rev");
  t.setaf = stringCapability("setaf");
  t.setab = stringCapability("setab");
  t.smacs = stringCapability("smacs");
  t.rmacs = stringCapability("rmacs");
  t.enacs = stringCapability("enacs");
  t.acsc = stringCapability("acsc");
  t.colours = numberCapability("colors");
}

void readScreenModes(TerminalStrings& t) {
  t.smcup = stringCapability("smcup");
  t.rmcup = stringCapability("rmcup");
  t.civis = stringCapability("civis");
  t.cnorm = stringCapability("cnorm");
  t.bel = stringCapability("bel");
  t.rmkx = stringCapability("rmkx");
  t.backgroundErase = flagCapability("bce");
  t.autoMargin = flagCapability("am");
  t.lateWrap = flagCapability("xenl");
  t.movesInAttributes = flagCapability("msgr");
  t.lines = numberCapability("lines");
  t.columns = numberCapability("cols");
}

}  // namespace

std::optional<TerminalStrings> readTerminfo(int fd) {
  int status = 0;
  // With a status pointer given, setupterm reports a missing or unknown entry through its result
  // rather than printing and exiting; a null name means the TERM variable is used.
  if (setupterm(nullptr, fd, &status) != 0) return std::nullopt;  // 0 is OK
  TerminalStrings strings;
  readMoves(strings);
  readEditing(strings);
  readLooks(strings);
  readScreenModes(strings);
  // Everything needed is copied; libtinfo's own copy of the entry goes.
  del_curterm(cur_term);
  return strings;
}

std::string expand(const std::string& capability, int first, int second) {
  // An empty capability skips tiparm, so a lacking move expands to nothing.
  if (capability.empty()) return {};
  const char* expanded = tiparm(capability.c_str(), first, second);
  // tiparm's result is copied at once into the returned string.
  return expanded != nullptr ? std::string(expanded) : std::string();
}

// Each "$<...>" group is dropped whole: "ab$<5>c" gives "abc".
std::string withoutPadding(const char* capability) {
  std::string text;
  for (const char* at = capability; *at != '\0'; ++at) {
    if (at[0] == '$' && at[1] == '<') {
      const char* end = at + 2;
      while (*end != '\0' && *end != '>') ++end;
      // An unterminated "$<" is kept as plain text: "$<5" comes out unchanged.
      if (*end == '>') {
        at = end;
        continue;
      }
    }
    text += *at;
  }
  return text;
}

}  // namespace quorvant
