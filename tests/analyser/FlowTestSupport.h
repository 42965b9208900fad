#pragma once

#include "BglBuilder.h"

#include <QRegularExpression>

namespace bgltest {

// One fault as the listing shows it: offset in the area, level, message.
struct Shown
{
    int offset;
    int level;
    QString message;
    bool operator==(const Shown &o) const
    {
        return offset == o.offset && level == o.level && message == o.message;
    }
};

inline std::ostream &operator<<(std::ostream &os, const Shown &s)
{
    return os << "{0x" << std::hex << s.offset << std::dec << ", " << s.level << ", \""
              << s.message.toStdString() << "\"}";
}

// The report of a file with one area of type 8 holding `code`.
inline QStringList reportOfCode(const QByteArray &code, quint32 extraFlags = 0)
{
    BglFile f;
    f.section9 = visualSection({{area(code)}});
    AnalysisRun run;
    run.bgl = f.build();
    run.options.flags |= extraFlags;
    return run.report();
}

// The faults listed for a one-area file, with offsets counted from the code start.
inline QList<Shown> faultsOf(const QByteArray &code, quint32 extraFlags = 0)
{
    static const QRegularExpression re(QStringLiteral("^[0-9A-F]{6}: ([0-9A-F]{4}): (\\d+): (.*)$"));
    QList<Shown> out;
    for (const QString &line : reportOfCode(code, extraFlags)) {
        const auto m = re.match(line);
        if (m.hasMatch())
            out.append({m.captured(1).toInt(nullptr, 16) - 12, m.captured(2).toInt(), m.captured(3)});
    }
    return out;
}

} // namespace bgltest
