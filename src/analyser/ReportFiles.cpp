#include "ReportFiles.h"

#include "Analyser.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <unistd.h>

namespace mervak {

QString ResolveMapPath(const QString &bglPath)
{
    const QString upper = MapPathFor(bglPath);
    if (QFileInfo::exists(upper))
        return upper;
    QString lower = upper;
    lower.chop(4);
    lower += QStringLiteral(".mpf");
    if (QFileInfo::exists(lower))
        return lower;
    return upper;
}

bool IsBglFileName(const QString &name)
{
    return name.endsWith(QStringLiteral(".bgl"), Qt::CaseInsensitive);
}

bool SaveReport(const ReportBuffer &report, const QString &path)
{
    // The report replaces the file only when all of it was written and synced:
    // unbuffered, so that a full disk shows at the write and not after it.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    const QByteArray text = report.savedText();
    if (file.write(text) != text.size() || !file.flush() || ::fsync(file.handle()) != 0) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

HelpResult LoadHelpText(ReportBuffer &report, const QString &path)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly) || file.size() == 0)
        return HelpResult::Missing;
    report.reset(0);
    constexpr qint64 kMaxLine = 128;
    QByteArray line;
    char c;
    // Lines of at most 128 bytes: a longer line goes on in the next piece.
    while (file.getChar(&c)) {
        if (c == '\r')
            continue;
        line.append(c);
        if (c == '\n' || line.size() >= kMaxLine) {
            report.print("%s", line.constData());
            line.clear();
        }
    }
    if (!line.isEmpty())
        report.print("%s", line.constData());
    return HelpResult::Shown;
}

int ParseLinesAroundError(const QString &text)
{
    const QByteArray t = text.left(7).toLatin1();
    qsizetype i = 0;
    while (i < t.size() && (t[i] == ' ' || t[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < t.size() && (t[i] == '-' || t[i] == '+'))
        negative = t[i++] == '-';
    long value = 0;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9')
        value = value * 10 + (t[i++] - '0');
    return int(negative ? -value : value);
}

} // namespace mervak
