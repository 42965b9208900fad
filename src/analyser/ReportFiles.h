#pragma once

#include "ReportBuffer.h"

#include <QString>

namespace mervak {

// The map file to use for a BGL file: MapPathFor's ".MPF" name, or the same name
// with ".mpf" when only that one exists (file names are case sensitive here).
QString ResolveMapPath(const QString &bglPath);

// Whether a file name ends in ".bgl", in any letter case.
bool IsBglFileName(const QString &name);

// Writes the report as Save does (every line in use, CR LF after each), replacing
// the file; false when it cannot be created or written.
bool SaveReport(const ReportBuffer &report, const QString &path);

enum class HelpResult { Shown, Missing };

// Shows a help file in the report: a fresh report without flags, lines of at most
// 128 bytes, carriage returns dropped. Missing when the file cannot be opened or is empty.
HelpResult LoadHelpText(ReportBuffer &report, const QString &path);

// "Lines around error" as the options dialog reads it: at most 7 characters, a
// decimal integer after optional blanks and sign; text that is no number gives 0.
int ParseLinesAroundError(const QString &text);

} // namespace mervak
