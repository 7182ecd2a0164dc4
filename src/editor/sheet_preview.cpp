// The preview of the first sample sheets, cut into their pieces by the layout.
#include "editor/sheet_preview.h"

#include <string>

#include "core/pc_colour.h"
#include "editor/record_cut.h"

namespace quorvant {

namespace {

constexpr int kLabelWidth = 11;
constexpr std::size_t kPieceLineWidth = 67;  // 11 + "┤" + 67 + "├" fills a row
constexpr int kSheets = 5;

std::string labelField(std::string_view label) {
  return std::string(kLabelWidth - label.size(), ' ') + std::string(label);
}

// Up to `count` characters of `text` from index `from`; none past its end.
std::string_view part(std::string_view text, std::size_t from, std::size_t count = std::string_view::npos) {
  return from < text.size() ? text.substr(from, count) : std::string_view{};
}

// One redraw: the console, the line budget and the lines drawn so far.
class Preview {
 public:
  Preview(Console& console, const ScreenGeometry& geometry)
      : console_(console), budget_(geometry.previewLineBudget) {}

  Console& console() { return console_; }
  Int16 linesUsed() const { return linesUsed_; }
  Int16 budget() const { return budget_; }
  bool lineAvailable() const { return linesUsed_ < budget_; }
  void countLine() { linesUsed_ = linesUsed_ + 1; }

  // Counts a piece's first line and writes its label in the current colour.
  void startLine(std::string_view label) {
    countLine();
    console_.writeText(labelField(label));
  }

  // The first line's bracketed text and up to two continuation lines. How many
  // continuation lines follow depends on n, the count the piece was cut with,
  // not on how many characters the cut holds.
  void printWrappedPiece(std::string_view text, int n, std::string_view label) {
    console_.setColour(pc_colour::kText);
    writeBracketed(part(text, 0, kPieceLineWidth));
    if (!lineAvailable() || n <= static_cast<int>(kPieceLineWidth)) return;
    startLine(label);
    writeBracketed(part(text, kPieceLineWidth, kPieceLineWidth));
    if (!lineAvailable() || n <= static_cast<int>(2 * kPieceLineWidth)) return;
    startLine(label);
    // The rest may be longer than the row: the fit rule moves it to the next row.
    writeBracketed(part(text, 2 * kPieceLineWidth));
  }

 private:
  // "┤", the text as record glyphs, "├", and the line end.
  void writeBracketed(std::string_view text) {
    console_.writeText(cp437("┤"));
    console_.writeData(text);
    console_.writeText(cp437("├"));
    console_.lineEnd();
  }

  Console& console_;
  Int16 budget_;
  Int16 linesUsed_ = 0;
};

// Junk1, NAME, Junk2, RESPONSES1 and Junk3 of a sheet's first record;
// `offset` shifts its columns (the display offset, on the file's very first
// record only). Columns and counts are sums of layout values, taken on int.
void drawFirstRecord(Preview& preview, const FieldLayout& layout, const LayoutDerived& derived, int offset,
                     std::string_view record, int recordLength) {
  Console& console = preview.console();
  const int nameStart = layout.nameStart.value();
  const int responseStart = layout.responseStart.value();
  const int responseLength = layout.responseLength.value();

  if (nameStart > 1 && preview.lineAvailable()) {
    preview.startLine("Junk1");
    const int n = nameStart - 1 - offset;
    preview.printWrappedPiece(cutRecord(record, 1, n), n, "Junk1");
  }
  if (preview.lineAvailable()) {
    // NAME is at most 21 characters: it never continues on a second line.
    preview.startLine("Name");
    console.setColour(pc_colour::kName);
    console.writeText(cp437("┤"));
    console.writeData(cutRecord(record, nameStart - offset, layout.nameLength.value()));
    console.writeText(cp437("├"));
    console.lineEnd();
  }
  console.setColour(pc_colour::kText);

  const int junk2 = responseStart - derived.nameEnd;
  if (junk2 > 0 && preview.lineAvailable()) {
    preview.startLine("Junk2");
    preview.printWrappedPiece(cutRecord(record, derived.nameEnd - offset, junk2), junk2, "Junk2");
  }
  if (responseLength > 0 && preview.lineAvailable()) {
    preview.startLine("Response1");
    preview.printWrappedPiece(cutRecord(record, responseStart - offset, responseLength), responseLength,
                              "Response1");
  }
  const int junk3 = recordLength - (derived.responseEnd - offset) + 1;
  if (junk3 > 0 && preview.lineAvailable()) {
    preview.startLine("Junk3");
    preview.printWrappedPiece(cutRecord(record, derived.responseEnd - offset, junk3), junk3, "Junk3");
  }
}

// Junk4, RESPONSES2 and Junk5 of a sheet's second record.
void drawSecondRecord(Preview& preview, const FieldLayout& layout, std::string_view record,
                      int recordLength) {
  const int response2Start = layout.response2Start.value();
  const int response2Length = layout.response2Length.value();
  const int junk4 = response2Start - 1;
  if (junk4 > 0 && preview.lineAvailable()) {
    preview.startLine("Junk4");
    preview.printWrappedPiece(cutRecord(record, 1, junk4), junk4, "Junk4");
  }
  const std::string_view responses2 = cutRecord(record, response2Start, response2Length);
  if (preview.lineAvailable()) {
    preview.startLine("Response2");
    preview.printWrappedPiece(responses2, response2Length, "Response2");
  }
  const int response2End = response2Start + response2Length;
  const int junk5 = recordLength - response2End + 1;
  if (junk5 > 0 && preview.lineAvailable()) {
    preview.startLine("Junk5");
    preview.printWrappedPiece(cutRecord(record, response2End, junk5), junk5, "Junk5");
  }
}

void wipePreviewRows(Console& console, const ScreenGeometry& geometry) {
  // The cursor stands after the values of row 4, so by the fit rule the first
  // line of blanks begins on row 5.
  const std::string blanks(kColumns, ' ');
  for (int i = 0; i < geometry.previewClearRows; ++i) {
    console.writeLine(blanks);
  }
}

}  // namespace

void drawSheetPreview(Console& console, const FieldLayout& layout, const LayoutDerived& derived,
                      const SampleSet& sample, const ScreenGeometry& geometry) {
  wipePreviewRows(console, geometry);
  console.moveCursor(6, 1);
  Preview preview(console, geometry);
  Int16 record = 0;
  for (Int16 sheet = 1; sheet <= kSheets; sheet = sheet + 1) {
    record = record + 1;
    console.setColour(pc_colour::kBright);
    const int offset = sheet == 1 ? derived.displayOffset : 0;
    drawFirstRecord(preview, layout, derived, offset, sample.record(record.value()),
                    sample.length(record.value()).value());
    if (layoutReadsSecondRecord(layout)) {
      record = record + 1;
      drawSecondRecord(preview, layout, sample.record(record.value()), sample.length(record.value()).value());
    }
    if (preview.lineAvailable()) {
      preview.countLine();
      console.lineEnd();
    }
    // Room for about one more sheet of the average size so far.
    const Int16 used = preview.linesUsed();
    if (used + used / sheet - 1 > preview.budget()) break;
  }
}

}  // namespace quorvant
