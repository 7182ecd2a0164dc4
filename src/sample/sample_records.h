// Reading the sample set from any source of bytes.
#pragma once

#include <functional>
#include <string>

#include "console/console.h"
#include "core/int16.h"
#include "sample/byte_source.h"
#include "sample/sample_set.h"

namespace quorvant {

// Reads records until the tenth or the end of the data, masking each one.
// `isDevice`: the bytes come from a character device or a pipe, where the
// character 26 does not end the data.
SampleSet readSampleRecords(Console& console, ByteSource& bytes, bool isDevice);

// The same reading, with `eachRecord` in place of the mask: it sees every
// record as soon as it is read, before the next one is.
SampleSet readSampleRecords(ByteSource& bytes, bool isDevice,
                            const std::function<void(std::string& record, Int16 length)>& eachRecord);

}  // namespace quorvant
