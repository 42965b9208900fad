#pragma once

#include <QStringList>

namespace veldrin {

struct ParsedCommandLine;

// veldrin --check FILE.vdn: loads the design, prints every load message as
// "FILE:LINE: message" on standard error and the count of every section and kind
// on standard output. Exit code 0 when the file was read, 1 when it could not be.
int RunCheckCommand(const ParsedCommandLine &command);

// veldrin --save-as OUT.vdn FILE.vdn: loads FILE and saves it as OUT. Exit code 0
// when OUT was written; 1 when FILE could not be read completely or OUT could not
// be written (a design that lost objects while loading is not saved).
int RunSaveAsCommand(const ParsedCommandLine &command);

} // namespace veldrin
