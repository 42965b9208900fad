#pragma once

// A design with a known reference point, and a way to import a small source text
// into it.

#include "Recorders.h"

#include "importer/TorvexImport.h"
#include "model/PropertyRows.h"
#include "model/SceneryDocument.h"

#include <QByteArray>
#include <QStringList>
#include <gtest/gtest.h>

// Readable strings in test failures.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace importtest {

// Records the progress reports of an import.
class RecordingProgress final : public veldrin::Progress
{
public:
    void setRange(int minimum, int maximum) override { this->minimum = minimum, this->maximum = maximum; }
    void setValue(int value) override { values.push_back(value); }
    void setText(const QString &t) override { text = t; }
    int minimum = 0, maximum = 0;
    std::vector<int> values;
    QString text;
};

class ImportTest : public ::testing::Test
{
protected:
    ImportTest()
    {
        veldrin::ClearDocument(doc);
        setReference(doc, u"N", 48, 30, u"E", 2, 0);
    }

    // Sets REFERENCE to whole degrees and minutes.
    static void setReference(veldrin::SceneryDocument &d, QStringView latHem, int latDeg, int latMin,
                             QStringView lonHem, int lonDeg, int lonMin)
    {
        using veldrin::Cell;
        auto &ref = d.reference();
        ref.set(1, 1, Cell(latHem.toString()));
        ref.set(1, 2, Cell(latDeg));
        ref.set(1, 4, Cell(latMin));
        ref.set(1, 6, Cell(0));
        ref.set(2, 1, Cell(lonHem.toString()));
        ref.set(2, 2, Cell(lonDeg));
        ref.set(2, 4, Cell(lonMin));
        ref.set(2, 6, Cell(0));
        veldrin::RefreshDerivedValues(d);
    }

    // Imports a source given as lines (joined with CR LF) into the design.
    veldrin::ImportOutcome import(const QStringList &lines,
                                  veldrin::ImportTarget target = veldrin::ImportTarget::OpenDesign)
    {
        state.begin(target);
        return importMore(lines);
    }

    // Imports without preparing the state again (a later file of the same import).
    veldrin::ImportOutcome importMore(const QStringList &lines)
    {
        QByteArray bytes = lines.join(QStringLiteral("\r\n")).toLatin1();
        if (!lines.isEmpty())
            bytes += "\r\n";
        return veldrin::ImportTorvexText(doc, state, QStringLiteral("test.tvx"), bytes, sink, progress);
    }

    int count(veldrin::ObjectKind kind) const { return doc.count(kind); }
    QString text(veldrin::ObjectKind kind, int n, int row, int column = 1) const
    {
        return doc.cell(kind, n, row, column).text();
    }
    double number(veldrin::ObjectKind kind, int n, int row, int column = 1) const
    {
        return doc.cell(kind, n, row, column).number();
    }

    // Metres east of the reference for a number of arc-seconds of longitude.
    double eastMetres(double seconds) const
    {
        return seconds * doc.derived.reference.metresPerLongitudeSecond;
    }

    veldrin::SceneryDocument doc;
    veldrin::ImportState state;
    testsupport::RecordingSink sink;
    RecordingProgress progress;
};

} // namespace importtest
