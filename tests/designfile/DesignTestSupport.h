#pragma once

// Helpers shared by the design-file tests.

#include "Recorders.h"
#include "designfile/Cp1252.h"
#include "designfile/DesignReader.h"
#include "designfile/DesignWriter.h"
#include "model/SceneryDocument.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace designtest {

// The bytes of a design file written as lines joined with "\n": CR LF line ends,
// Windows-1252 text.
inline QByteArray vdn(QString text)
{
    text.replace(QLatin1String("\n"), QLatin1String("\r\n"));
    return veldrin::EncodeCp1252(text);
}

struct DesignTest : ::testing::Test
{
    veldrin::SceneryDocument doc;
    testsupport::RecordingSink sink;
    QTemporaryDir dir;
    veldrin::LoadOptions options;

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        options.readMacroFiles = true;
        options.fsDirectory = dir.filePath(QStringLiteral("fs"));
        options.macroDirectory = dir.filePath(QStringLiteral("api"));
    }

    veldrin::DesignLocation design(const QString &name = QStringLiteral("test.vdn")) const
    {
        return veldrin::DesignLocation::ofFile(dir.filePath(name));
    }

    veldrin::LoadResult load(const QString &text)
    {
        return veldrin::ReadDesignBytes(doc, vdn(text), design(), options, sink);
    }

    QString cell(veldrin::ObjectKind kind, int n, int row, int column) const
    {
        return doc.cell(kind, n, row, column).text();
    }
    QString cell(veldrin::Section s, int row, int column) const { return doc.section(s).text(row, column); }

    // The design written with a fixed header.
    QByteArray written(int fsVersion = 3) const
    {
        veldrin::SaveOptions o;
        o.fsVersion = fsVersion;
        return veldrin::WriteDesignBytes(doc, QStringLiteral("test.vdn"), o);
    }

    // The written line that begins with `start` (the first one), without its line end.
    QByteArray writtenLine(const QByteArray &bytes, const QByteArray &start) const
    {
        for (const QByteArray &line : bytes.split('\n'))
            if (line.startsWith(start))
                return line.endsWith('\r') ? line.chopped(1) : line;
        return QByteArray("<missing>");
    }

    // The texts of the messages about line `line`.
    QStringList messagesAt(int line) const
    {
        QStringList out;
        for (const veldrin::Message &m : sink.messages)
            if (m.line == line)
                out << m.text;
        return out;
    }
};

} // namespace designtest
