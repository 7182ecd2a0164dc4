// A file that takes the place of its target only once it is complete.
#pragma once

#include <string>
#include <string_view>

struct stat;

namespace quorvant {

// Whether a file that stands at the target's name may be replaced: only
// after the user has agreed to it.
enum class Existing { kKeep, kReplace };

// Written under a temporary name beside the target and renamed over it at
// the end, so that a failure, an error or a signal at any point before that
// leaves an existing file exactly as it was. Where no replacement was agreed
// the rename never replaces: a file that appeared at the target's name in the
// meantime stays, and commit says so.
//
// A target that is a symbolic link is written through: the file the link
// resolves to is replaced and the link itself stays. A link in a shared
// folder with the sticky bit (/tmp) is followed only when it belongs to the
// user or to the folder's owner, as the kernel rules for its own links;
// another's raises 70. A directory raises
// error 75. A device or a FIFO cannot be replaced by renaming; it is written
// directly (a FIFO without a reader raises 75 instead of waiting for one).
// The replaced file keeps its permission bits and its owner and group; the
// setuid and setgid bits are dropped. Where a replacement would split the
// file's hard links, could not keep its owner and group, or cannot be made
// because the folder refuses new files while the file itself can be written,
// the file is written over in place at commit, as a plain write would. Its
// new content waits in a spool file until then, and the old content is
// touched only once the file-size limit and room on the disk for the new
// length are checked.
class ReplacementFile {
 public:
  ReplacementFile() = default;
  ~ReplacementFile() { discard(); }
  ReplacementFile(const ReplacementFile&) = delete;
  ReplacementFile& operator=(const ReplacementFile&) = delete;

  // Opens the file for `name` for writing; the target itself is not touched
  // yet. False, with nothing opened, when a file stands at the name and
  // `existing` is kKeep. Raises the open's error number (52, 64, 76, 70, 75,
  // 67, ...).
  bool create(const std::string& name, Existing existing);
  bool isOpen() const { return fd_ >= 0; }
  // Raises 61 when the disk is full, or the transfer's error number.
  void write(std::string_view bytes);
  // Flushes the file to disk, closes it and puts it in the target's place.
  // False when a file appeared at the target's name that may not be
  // replaced: it stays as it is, and what was written is dropped.
  bool commit();

 private:
  enum class Mode { kTemporary, kDirect, kInPlace };

  void createTemporary(const std::string& name, unsigned mode, const struct stat* old);
  void openDirectly(const std::string& name, bool isFifo);
  void openInPlace(const std::string& name);
  bool placeTemporary();
  void writeInPlace();
  // Closes and removes an unfinished temporary file.
  void discard();
  [[noreturn]] void failCreate(const std::string& name, int errnum);
  [[noreturn]] void failTransfer(int errnum);

  int fd_ = -1;
  Mode mode_ = Mode::kTemporary;
  Existing existing_ = Existing::kKeep;
  std::string target_;     // where the content goes, links resolved
  std::string temporary_;  // set while a temporary file exists
  int spool_ = -1;         // the content of a file written in place at commit
};

}  // namespace quorvant
