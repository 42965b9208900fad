#pragma once

#include <QStringList>

namespace veldrin {

struct ParsedCommandLine;

// veldrin --generate FILE.vdn: loads the design and writes its TORVEX source
// beside it (FILE.tvx), as the Generate command of the File menu does. The date
// and time of the source's header come from SOURCE_DATE_EPOCH (seconds, UTC)
// when it is set, so that the same design gives the same bytes. Messages go to
// standard error as "FILE[:LINE]: message"; the path of the written source goes
// to standard output. Exit code 0 when the source was written, 1 when the design
// could not be read completely or the source could not be written.
int RunGenerateCommand(const ParsedCommandLine &command);

} // namespace veldrin
