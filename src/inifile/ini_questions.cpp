/*
 * Asks the user for the initialization file's name and whether an existing file there may be
 * replaced, with replies read from the console.
 */
#include "inifile/ini_questions.h"

#include "console/read_reply.h"
#include "console/reply_parsing.h"
#include "files/file_names.h"

namespace quorvant {

// An empty name would make the hidden file ".ini".
std::string askIniFileName(Console& console) {
  std::string name;
  while (name.empty()) name = readText(console, "Enter FILENAME (.ini will be added): ");
  name = fileNameFromTyped(name);
  // The search looks anywhere in the name, so "x.ini.bak" gets nothing added.
  if (name.find(".ini") == std::string::npos) name += ".ini";
  return name;
}

bool confirmOverwrite(Console& console, const std::string& name) {
  console.writeData(fileNameForScreen(name));
  console.writeLine(" already exists; overwrite? [No]");
  return startsWithYes(console.waitForKey());
}

}  // namespace quorvant
