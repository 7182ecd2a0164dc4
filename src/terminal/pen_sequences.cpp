/*
 * Builds the bytes that move the terminal's pen from the renderer's last known state to a wanted
 * one, using the terminfo entry's strings. penChange first checks whether anything must return to
 * plain; if so it sends sgr0 and continues from kPlainPen. It then adds only the attributes,
 * colours and character-set switch that still differ. Finally mergedSgr folds each run of adjacent
 * SGR sequences in the result into one.
 */
#include "terminal/pen_sequences.h"

#include <optional>

namespace quorvant {

namespace {

// A reset is needed when the state is unknown, when bold or reverse must go, or when a colour must
// return to the terminal's own; for example, going from bold red to plain red sends sgr0 and then
// setaf red.
bool mustReset(const PenState& state, const Pen& to) {
  const Pen& from = state.pen;
  return !state.known || (from.bold && !to.bold) || (from.reverse && !to.reverse) ||
         (from.foreground != Pen::kOwnColour && to.foreground == Pen::kOwnColour) ||
         (from.background != Pen::kOwnColour && to.background == Pen::kOwnColour);
}

void addColours(const TerminalStrings& strings, std::string& out, const Pen& from, const Pen& to) {
  if (to.foreground != from.foreground) out += expand(strings.setaf, to.foreground);
  if (to.background != from.background) out += expand(strings.setab, to.background);
}

// The parameters of the "ESC [ ... m" at `at`, or nothing when another
// sequence or text stands there.
std::optional<std::string_view> sgrParameters(std::string_view bytes, std::size_t at) {
  if (bytes.substr(at, 2) != "\x1b[") return std::nullopt;
  std::size_t end = at + 2;
  while (end < bytes.size() && ((bytes[end] >= '0' && bytes[end] <= '9') || bytes[end] == ';')) ++end;
  // An unterminated sequence or another final byte gives nothing, so those bytes are copied as
  // they stand.
  if (end >= bytes.size() || bytes[end] != 'm') return std::nullopt;
  return bytes.substr(at + 2, end - at - 2);
}

}  // namespace

std::string penChange(const TerminalStrings& strings, PenState& state, const Pen& to, bool lineDrawing) {
  // An unknown state never returns early: it always passes through the reset.
  if (state.known && state.pen == to && state.lineDrawing == lineDrawing) return {};
  std::string out;
  if (mustReset(state, to)) {
    out += strings.sgr0;  // plain attributes, own colours, the ordinary character set
    // From here on, each comparison is against plain, so a bold or colour that is still wanted is
    // sent again after sgr0.
    state = kPlainPen;
  }
  if (to.bold && !state.pen.bold) out += strings.bold;
  if (to.reverse && !state.pen.reverse) out += strings.rev;
  addColours(strings, out, state.pen, to);
  // After a reset the state says ordinary set, so smacs is sent again wherever line drawing is
  // wanted.
  if (lineDrawing != state.lineDrawing) out += lineDrawing ? strings.smacs : strings.rmacs;
  state.pen = to;
  state.lineDrawing = lineDrawing;
  return mergedSgr(out);
}

std::string mergedSgr(std::string_view bytes) {
  std::string out;
  std::size_t at = 0;
  while (at < bytes.size()) {
    std::optional<std::string_view> parameters = sgrParameters(bytes, at);
    if (!parameters) {
      // Anything that is not an SGR is copied one byte at a time.
      out += bytes[at++];
      continue;
    }
    const std::size_t start = at;
    std::string merged;
    int count = 0;
    for (; parameters; ++count) {
      if (!merged.empty()) merged += ';';
      // An empty parameter list becomes an explicit 0, so the reset keeps its place among the
      // merged codes.
      merged += parameters->empty() ? std::string_view("0") : *parameters;
      // The 3 covers ESC, '[' and 'm'; for example, "ESC[1m ESC[37m" takes at 0 to 4 to 9 and
      // gives "ESC[1;37m".
      at += parameters->size() + 3;
      parameters = sgrParameters(bytes, at);
    }
    // One alone is kept as it is: "ESC [ m" is shorter than "ESC [ 0 m".
    out += count == 1 ? std::string(bytes.substr(start, at - start)) : "\x1b[" + merged + "m";
  }
  return out;
}

}  // namespace quorvant
