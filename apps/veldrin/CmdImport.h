#pragma once

#include <QStringList>

namespace veldrin {

struct ParsedCommandLine;

// veldrin --import-source SOURCE.tvx [--into DESIGN.vdn] --save-as OUT.vdn:
// reads a TORVEX source into a new design (or merges it into DESIGN) and saves
// the result as OUT. Messages go to standard error as "FILE:LINE: message".
// Exit code 0 when the import ran (also when it stopped at an error in the
// source) and OUT was written; 1 when the source or DESIGN could not be read or
// OUT could not be written; 2 for wrong arguments.
int RunImportSourceCommand(const ParsedCommandLine &command);

} // namespace veldrin
