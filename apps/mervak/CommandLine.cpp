/*
 * Handles the options that run without a window. It recognises them, parses them into
 * AnalysisOptions and a file path, runs the analysis into a ReportBuffer and writes the report's
 * saved text to standard output. The exit codes are 0 for help or an analysis that returns 0, 1
 * when the analysis returns anything else, and 2 for any usage error.
 */
#include "CommandLine.h"

#include "analyser/Analyser.h"
#include "analyser/ReportFiles.h"

#include <cstdio>

namespace mervak {

namespace {

const char *const kUsage =
    "usage: mervak [--report FILE.bgl [--options HEX] [--lines N]]\n"
    "  --report FILE.bgl  analyse the file and print the report\n"
    "  --options HEX      analysis option flags (default 9C)\n"
    "  --lines N          source lines shown around an error (default 3)\n";

bool parseHex(QString text, quint32 &value)
{
    // Accepts an optional 0x or 0X prefix; when the rest is not hexadecimal, value becomes 0 and
    // false is returned.
    if (text.startsWith(QStringLiteral("0x"), Qt::CaseInsensitive))
        text = text.mid(2);
    bool ok = false;
    value = text.toUInt(&ok, 16);
    return ok;
}

} // namespace

bool IsHeadlessCommand(const QStringList &arguments)
{
    // mid(1) skips the program name in the first entry.
    for (const QString &a : arguments.mid(1))
        if (a == QStringLiteral("--report") || a == QStringLiteral("--help"))
            return true;
    return false;
}

int RunHeadlessCommand(const QStringList &arguments)
{
    const QStringList args = arguments.mid(1);
    QString bglPath;
    AnalysisOptions options;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        // A flag given as the last argument has no value and falls to the unexpected-argument
        // branch; when --report is given twice, the last path wins.
        const bool hasValue = i + 1 < args.size();
        if (a == QStringLiteral("--help")) {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (a == QStringLiteral("--report") && hasValue) {
            bglPath = args[++i];
        } else if (a == QStringLiteral("--options") && hasValue) {
            if (!parseHex(args[++i], options.flags)) {
                std::fprintf(stderr, "mervak: --options needs a hexadecimal number\n%s", kUsage);
                return 2;
            }
        } else if (a == QStringLiteral("--lines") && hasValue) {
            bool ok = false;
            options.linesAroundError = args[++i].toInt(&ok);
            if (!ok) {
                std::fprintf(stderr, "mervak: --lines needs a number\n%s", kUsage);
                return 2;
            }
        } else {
            std::fprintf(stderr, "mervak: unexpected argument \"%s\"\n%s", qPrintable(a), kUsage);
            return 2;
        }
    }
    if (bglPath.isEmpty()) {
        std::fputs(kUsage, stderr);
        return 2;
    }

    ReportBuffer report;
    // Flags 0 leaves FollowEnd and RequestRepaints off, since no view follows this report while it
    // fills.
    report.reset(0);
    const int result = RunAnalysis(report, bglPath, ResolveMapPath(bglPath), options);
    const QByteArray text = report.savedText();
    // The saved text is written as raw bytes, without conversion.
    std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
    std::fflush(stdout);
    return result == 0 ? 0 : 1;
}

} // namespace mervak
