#include "whole_file/data_prefix.h"

#include <algorithm>
#include <cstring>

#include "core/error.h"

namespace quorvant {

DataPrefix::DataPrefix(SampleFile& file) : file_(file) {
  if (file.rewind()) {
    RecordSource records(file, file.isDevice());
    gather(records);
    if (file.rewind()) return;
  }
  keepPrefix();
}

void DataPrefix::gather(RecordSource& records) {
  try {
    while (!statistics_.full() && statistics_.records() < kStatisticsRecords && !records.atEnd()) {
      statistics_.add(records.nextLine());
    }
  } catch (const Error&) {
    // A record past its bounds: the pass meets it again, and tells it with
    // its line, after the sheets before it.
  }
}

void DataPrefix::keepPrefix() {
  kept_.resize(kKeptPrefixBytes);
  std::size_t filled = 0;
  while (filled < kept_.size()) {
    const std::size_t count = file_.read(kept_.data() + filled, kept_.size() - filled);
    if (count == 0) break;
    filled += count;
  }
  kept_.resize(filled);
  kept_.shrink_to_fit();
  // The statistics take whole records only, unless the prefix is the data.
  std::size_t counted = filled;
  if (filled == kKeptPrefixBytes) {
    const std::size_t lineEnd = kept_.find_last_of("\r\n");
    counted = lineEnd == std::string::npos ? 0 : lineEnd + 1;
  }
  MemorySource prefix(kept_.substr(0, counted), counted + 1);
  RecordSource records(prefix, file_.isDevice());
  gather(records);
}

std::size_t DataPrefix::read(char* buffer, std::size_t size) {
  if (handedOut_ < kept_.size()) {
    const std::size_t count = std::min(size, kept_.size() - handedOut_);
    std::memcpy(buffer, kept_.data() + handedOut_, count);
    handedOut_ += count;
    if (handedOut_ == kept_.size()) {
      // All handed out: the memory goes back, the file takes over.
      std::string().swap(kept_);
      handedOut_ = 0;
    }
    return count;
  }
  return file_.read(buffer, size);
}

}  // namespace quorvant
