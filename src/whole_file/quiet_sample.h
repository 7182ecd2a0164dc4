// The sample as the dialogue reads it, without a display.
#pragma once

#include "sample/byte_source.h"
#include "sample/sample_set.h"

namespace quorvant {

// Up to 10 records by the sample's line rules, as the dialogue reads them,
// but unmasked: the mask changes no length and none of the characters the
// estimates look at. Raises the reader's errors (62 for an empty file, 5
// for a record past its bounds).
SampleSet readSampleQuietly(ByteSource& bytes, bool isDevice);

}  // namespace quorvant
