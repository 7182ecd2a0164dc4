#include "whole_file/clean_sheets.h"

#include <cstring>
#include <iterator>

#include "whole_file/csv_rows.h"

namespace quorvant {

namespace {

bool fitsWithin(const FieldSpan& field, long length) { return field.fits(static_cast<std::size_t>(length)); }

std::size_t lengthOf(long length) { return length > 0 ? static_cast<std::size_t>(length) : 0; }

// Where a field lies in a record that holds it whole; nowhere when empty.
CleanSheets::Cut cutOf(const FieldSpan& field) {
  if (field.length <= 0) return {0, 0};
  return {static_cast<std::size_t>(field.start - 1), static_cast<std::size_t>(field.length)};
}

// Copies a field of a row. The fields are short and of the same lengths
// sheet after sheet: copied in pieces of 16 bytes, the last one ending at
// the field's end and overlapping the one before, the copy takes fewer steps
// than a call of memcpy, and never reads or writes a byte outside the field.
char* copyField(char* to, std::string_view field) {
  const char* from = field.data();
  const std::size_t size = field.size();
  if (size >= 16) {
    for (std::size_t at = 0; at + 16 < size; at += 16) std::memcpy(to + at, from + at, 16);
    std::memcpy(to + size - 16, from + size - 16, 16);
  } else if (size >= 8) {
    std::memcpy(to, from, 8);
    std::memcpy(to + size - 8, from + size - 8, 8);
  } else if (size >= 4) {
    std::memcpy(to, from, 4);
    std::memcpy(to + size - 4, from + size - 4, 4);
  } else {
    for (std::size_t at = 0; at < size; ++at) to[at] = from[at];
  }
  return to + size;
}

}  // namespace

CleanSheets::CleanSheets(const SheetFields& fields, const ResponseSet& responses, bool responsesKept,
                         bool exporting)
    : name_(fields.name(false)),
      responses1_(fields.responses1(false)),
      responses2_(fields.responses2()),
      responsesKept_(responsesKept),
      twoRecords_(fields.readsSecondRecord()),
      nameOffset_(static_cast<std::size_t>(std::max(name_.start - 1, 0L))),
      responses1Cut_(cutOf(responses1_)),
      responses2Cut_(cutOf(responses2_)),
      first_(lengthOf(fields.firstRecordLength(false)), name_, responses1_, responses, exporting) {
  const long length1 = fields.firstRecordLength(false);
  const long length2 = fields.secondRecordLength();
  usable_ = length1 > 0 && fitsWithin(name_, length1) && fitsWithin(responses1_, length1) && first_.usable();
  if (twoRecords_) {
    second_.emplace(lengthOf(length2), std::nullopt, responses2_, responses, exporting);
    usable_ = usable_ && length2 > 0 && fitsWithin(responses2_, length2) && second_->usable();
  }
  if (usable_ && exporting) {
    // Two numbers, the fields and the commas, CR and LF.
    constexpr std::size_t kNumbers = 2 * 20;
    longestRow_ = kNumbers + lengthOf(name_.length) + lengthOf(responses1_.length) +
                  (twoRecords_ ? lengthOf(responses2_.length) : 0) + 6;
    rows_ = makePageAlignedBuffer(kRowsBlock + longestRow_);
  }
}

void CleanSheets::appendFieldByField(std::string& out, std::string_view name, std::string_view responses1,
                                     std::string_view responses2) const {
  out += sheet_.text();
  out += ',';
  out += line_.text();
  out += ',';
  appendCsvField(out, name);
  out += ',';
  for (const std::string_view responses : {responses1, responses2}) {
    if (responsesKept_) {
      out += responses;
    } else {
      appendCsvField(out, responses);
    }
    out += ',';
  }
  out.back() = '\r';
  out += '\n';
}

// The rows gathered go out after what the channel holds: a few are added to
// it, so that sheets with problems here and there do not cost a write each.
void CleanSheets::writeRows(OutputChannel& csv) {
  constexpr std::size_t kFewRows = 4096;
  const std::string_view rows(rows_.get(), rowsSize_);
  rowsSize_ = 0;
  if (rows.size() >= kFewRows) {
    csv.writeDirect(rows);
    return;
  }
  csv.text() += rows;
  csv.flushWhenFull();
}

// The row SheetPass writes for a clean sheet (appendRowStart, appendRowEnd),
// its numbers counted on rather than written afresh. The usual row, every
// field as it is, is written in one go.
void CleanSheets::writeRow(OutputChannel& csv, const char* first, const RecordScan::Sheet& scan,
                           const char* second) {
  const std::string_view name(first + nameOffset_, scan.nameEnd - nameOffset_);
  const std::string_view responses1(first + responses1Cut_.offset, responses1Cut_.length);
  const std::string_view responses2 =
      twoRecords_ ? std::string_view(second + responses2Cut_.offset, responses2Cut_.length)
                  : std::string_view{};
  if (!scan.namePlain || !responsesKept_) {
    writeRows(csv);
    appendFieldByField(csv.text(), name, responses1, responses2);
    csv.flushWhenFull();
    return;
  }
  char* at = rows_.get() + rowsSize_;
  at = copyField(at, sheet_.text());
  *at++ = ',';
  at = copyField(at, line_.text());
  *at++ = ',';
  at = copyField(at, name);
  *at++ = ',';
  at = copyField(at, responses1);
  *at++ = ',';
  at = copyField(at, responses2);
  *at++ = '\r';
  *at++ = '\n';
  rowsSize_ = static_cast<std::size_t>(at - rows_.get());
  if (rowsSize_ >= kRowsBlock) writeRows(csv);
}

CleanSheets::Taken CleanSheets::take(const RecordSource& source, std::string_view ahead, long sheet,
                                     long line, OutputChannel* csv) {
  Taken taken;
  if (!usable_) return taken;
  if (csv) {
    sheet_.set(sheet);
    line_.set(line);
  }
  const RecordScan* const second = twoRecords_ ? &*second_ : nullptr;
  for (;;) {
    const RecordScan::Run run = first_.sheetRun(second, source, ahead.substr(taken.bytes), found_);
    if (csv) {
      const char* const data = ahead.data() + taken.bytes;
      for (std::size_t i = 0; i < run.sheets; ++i) {
        const RecordScan::Sheet& found = found_[i];
        writeRow(*csv, data + found.first, found, data + found.second);
        sheet_.add(1);
        line_.add(twoRecords_ ? 2 : 1);
      }
    }
    taken.bytes += run.bytes;
    taken.sheets += static_cast<long>(run.sheets);
    taken.records += static_cast<long>(run.sheets) * (twoRecords_ ? 2 : 1);
    if (run.sheets < found_.size()) break;
  }
  // What the record-by-record checks write next comes after these rows.
  if (csv) writeRows(*csv);
  return taken;
}

}  // namespace quorvant
