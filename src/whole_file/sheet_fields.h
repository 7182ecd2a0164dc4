// Where the fields of a sheet lie in its records, by a saved layout, and
// what the records of each kind should measure.
#pragma once

#include <string>
#include <string_view>

#include "inifile/ini_reader.h"

namespace quorvant {

// A field in the columns of a record, counted from 1; a field of length 0
// or less holds nothing.
struct FieldSpan {
  std::string_view label;
  long start;
  long length;

  long end() const { return start + length - 1; }
  // The field lies whole within a record of `size` characters.
  bool fits(std::size_t size) const {
    return length <= 0 || (start >= 1 && end() <= static_cast<long>(size));
  }
  // What the record holds of the field, cut as the preview cuts it. A field
  // within the record, the usual case on every record, is cut here.
  std::string_view cut(std::string_view record) const {
    if (length > 0 && start >= 1 && end() <= static_cast<long>(record.size())) {
      return record.substr(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(length));
    }
    return cutAcrossEdges(record);
  }
  // "NAME (columns 11 to 31)".
  std::string withColumns() const;

 private:
  std::string_view cutAcrossEdges(std::string_view record) const;
};

class SheetFields {
 public:
  explicit SheetFields(const SavedLayout& saved);

  // Whether each sheet has a second record, as the preview takes it.
  bool readsSecondRecord() const { return readsSecondRecord_; }
  // NAME and RESPONSES1 in a sheet's first record; the file's very first
  // record is shorter by ShortFirst, and its fields lie that much further left.
  FieldSpan name(bool fileFirst) const { return shifted(name_, fileFirst); }
  FieldSpan responses1(bool fileFirst) const { return shifted(responses1_, fileFirst); }
  FieldSpan responses2() const { return responses2_; }
  // The field of that label ("NAME", "RESPONSES1", "RESPONSES2") in the
  // first record of any sheet but the file's first.
  FieldSpan labelled(std::string_view label) const;

  // The length the layout expects of the file's first record, of the first
  // record of every later sheet, and of a second record.
  long firstRecordLength(bool fileFirst) const { return fileFirst ? length1_ : length1_ + shortFirst_; }
  long secondRecordLength() const { return length2_; }

 private:
  FieldSpan shifted(FieldSpan span, bool fileFirst) const {
    if (fileFirst) span.start -= shortFirst_;
    return span;
  }

  bool readsSecondRecord_;
  long shortFirst_;
  long length1_;
  long length2_;
  FieldSpan name_;
  FieldSpan responses1_;
  FieldSpan responses2_;
};

}  // namespace quorvant
