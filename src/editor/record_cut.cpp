#include "editor/record_cut.h"

namespace quorvant {

std::string_view cutRecord(std::string_view record, int column, int count) {
  // Wide arithmetic: a start before column 1 is no overflow of the layout.
  long first = column;
  long length = count;
  if (first < 1) {
    length -= 1 - first;
    first = 1;
  }
  if (length <= 0 || first > static_cast<long>(record.size())) {
    return {};
  }
  return record.substr(static_cast<std::size_t>(first - 1), static_cast<std::size_t>(length));
}

}  // namespace quorvant
