#include "whole_file/clean_sheets.h"

#include "whole_file/csv_rows.h"

namespace quorvant {

namespace {

bool fitsWithin(const FieldSpan& field, long length) { return field.fits(static_cast<std::size_t>(length)); }

std::size_t lengthOf(long length) { return length > 0 ? static_cast<std::size_t>(length) : 0; }

}  // namespace

CleanSheets::CleanSheets(const SheetFields& fields, const ResponseSet& responses, bool responsesKept)
    : name_(fields.name(false)),
      responses1_(fields.responses1(false)),
      responses2_(fields.responses2()),
      responsesKept_(responsesKept),
      twoRecords_(fields.readsSecondRecord()),
      first_(lengthOf(fields.firstRecordLength(false)), name_, responses1_, responses) {
  const long length1 = fields.firstRecordLength(false);
  const long length2 = fields.secondRecordLength();
  usable_ = length1 > 0 && fitsWithin(name_, length1) && fitsWithin(responses1_, length1) && first_.usable();
  if (twoRecords_) {
    second_.emplace(lengthOf(length2), std::nullopt, responses2_, responses);
    usable_ = usable_ && length2 > 0 && fitsWithin(responses2_, length2) && second_->usable();
  }
}

// The row SheetPass writes for a clean sheet (appendRowStart, appendRowEnd),
// its numbers counted on rather than written afresh.
void CleanSheets::appendRow(std::string& out, std::string_view first, bool namePlain,
                            std::string_view second) {
  out += sheet_.text();
  out += ',';
  out += line_.text();
  out += ',';
  std::string_view name = name_.cut(first);
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  if (namePlain) {
    out += name;
  } else {
    appendCsvField(out, name);
  }
  out += ',';
  const auto field = [&](std::string_view responses) {
    if (responsesKept_) {
      out += responses;
    } else {
      appendCsvField(out, responses);
    }
  };
  field(responses1_.cut(first));
  out += ',';
  if (twoRecords_) field(responses2_.cut(second));
  out += "\r\n";
}

CleanSheets::Taken CleanSheets::take(const RecordSource& source, std::string_view ahead, long sheet,
                                     long line, OutputChannel* csv) {
  Taken taken;
  if (!usable_) return taken;
  if (csv) {
    sheet_.set(sheet);
    line_.set(line);
  }
  for (;;) {
    const std::size_t start = taken.bytes;
    const std::size_t firstEnd = source.lineEndAt(ahead, start + first_.length());
    if (firstEnd == 0 || start + first_.bytesRead() > ahead.size()) return taken;
    const RecordScan::Result firstScan = first_.scan(ahead.data() + start);
    if (!firstScan.clean) return taken;
    const std::string_view first = ahead.substr(start, first_.length());
    std::size_t next = start + first_.length() + firstEnd;
    std::string_view second;
    if (twoRecords_) {
      const std::size_t secondEnd = source.lineEndAt(ahead, next + second_->length());
      if (secondEnd == 0 || next + second_->bytesRead() > ahead.size()) return taken;
      if (!second_->scan(ahead.data() + next).clean) return taken;
      second = ahead.substr(next, second_->length());
      next += second_->length() + secondEnd;
    }
    if (csv) {
      appendRow(csv->text(), first, firstScan.namePlain, second);
      csv->flushWhenFull();
      sheet_.add(1);
      line_.add(twoRecords_ ? 2 : 1);
    }
    taken.bytes = next;
    ++taken.sheets;
    taken.records += twoRecords_ ? 2 : 1;
  }
}

}  // namespace quorvant
