// Writing a file over its old content without losing that content when the
// write cannot be finished.
#pragma once

namespace quorvant {

// Opens a file without a name for the new content, in $TMPDIR or /tmp, so
// that it takes nothing from the target's folder and needs no removal on any
// way the program ends. Returns the descriptor, or -1 with errno set.
int openSpoolFile();

// Copies the whole of `spool` over the start of `target` and cuts `target`
// to that length. What can be foreseen is checked before the first old byte
// is overwritten: the file-size limit, and room for the new length on the
// disk. Returns 0, or the errno of the failure.
int overwriteFromSpool(int spool, int target);

}  // namespace quorvant
