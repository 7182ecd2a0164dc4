#pragma once

#include <string>

#include "console/console.h"

namespace quorvant {

// The usage, screen and strategy pages; a key turns each of the first two.
void showHelpPages(Console& console);

// The three pages as plain UTF-8 text, one after another with an empty line
// between them and without their key prompts, then the command line and the
// exit statuses: the help for output that is no terminal.
std::string helpPagesText();

// "quorvant" and the version number.
std::string versionLine();

}  // namespace quorvant
