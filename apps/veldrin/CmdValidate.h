#pragma once

#include <QStringList>

namespace veldrin {

struct ParsedCommandLine;

// --validate FILE.vdn: loads a design and lists every problem of it on
// standard output, one line each, then a summary line. Exit code 0 without
// errors, 1 with errors (or a design that cannot be read), 2 for a wrong
// command line.
int RunValidateCommand(const ParsedCommandLine &command);

} // namespace veldrin
