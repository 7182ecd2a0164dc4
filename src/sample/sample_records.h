// Reading the sample set from any source of bytes.
#pragma once

#include "console/console.h"
#include "sample/byte_source.h"
#include "sample/sample_set.h"

namespace quorvant {

// Reads records until the tenth or the end of the data, masking each one.
// `isDevice`: the bytes come from a character device or a pipe, where the
// character 26 does not end the data.
SampleSet readSampleRecords(Console& console, ByteSource& bytes, bool isDevice);

}  // namespace quorvant
