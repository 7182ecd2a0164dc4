// A file that takes the place of its target only once it is complete.
#pragma once

#include <string>
#include <string_view>

struct stat;

namespace quorvant {

// Written under a temporary name beside the target and renamed over it at
// the end, so that a failure, an error or a signal at any point before that
// leaves an existing file exactly as it was.
//
// A target that is a symbolic link is written through: the file the link
// resolves to is replaced and the link itself stays. A directory raises
// error 75. A device or other special file cannot be replaced by renaming;
// it is written directly. The replaced file keeps its permission bits (and
// its owner where the system allows); as with any replacement, other hard
// links to it keep the old content.
class ReplacementFile {
 public:
  ReplacementFile() = default;
  ~ReplacementFile() { discard(); }
  ReplacementFile(const ReplacementFile&) = delete;
  ReplacementFile& operator=(const ReplacementFile&) = delete;

  // Opens the file for `name` for writing; the target itself is not touched
  // yet. Raises the open's error number (52, 64, 76, 70, 75, 67, ...).
  void create(const std::string& name);
  // Raises 61 when the disk is full, or the transfer's error number.
  void write(std::string_view bytes);
  // Flushes the file to disk, closes it and puts it in the target's place.
  void commit();

 private:
  void createTemporary(const std::string& name, unsigned mode, const struct stat* old);
  void openDirectly(const std::string& name);
  // Closes and removes an unfinished temporary file.
  void discard();
  [[noreturn]] void failCreate(const std::string& name, int errnum);
  [[noreturn]] void failTransfer(int errnum);

  int fd_ = -1;
  std::string target_;     // where the content goes, links resolved
  std::string temporary_;  // empty when writing directly
};

}  // namespace quorvant
