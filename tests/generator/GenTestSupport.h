/*
 * Builds a small design in code and runs section writers on it, returning the lines they emit. The
 * constructor clears the document, puts its reference point at N 10 E 20 and fills the generation
 * settings; tests then change rows or settings and call run, which computes the design values
 * afresh, builds a SourceWriter and calls each writer in the given order. addPolygon and addRoad
 * append objects with a fixed set of rows and their points, and expectLines and containsLine check
 * the output.
 */
#pragma once

// Small designs built in code for the source writers, and a way to run one
// writer on them and read back its lines.

#include "generator/GenerateSource.h"
#include "generator/SectionWriters.h"
#include "generator/SourceWriter.h"

#include "Recorders.h"

#include "model/PropertyRows.h"
#include "model/SceneryDocument.h"

#include <QRegularExpression>
#include <QStringList>
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

namespace gentest {

using namespace veldrin;

// Sets the value cells of a row from column 1 on.
inline void setRow(PropertyTable &t, int row, std::initializer_list<const char *> values)
{
    // Values fill columns 1, 2, ... in the order given; column 0 and cells past the list are left
    // untouched.
    int c = 1;
    for (const char *v : values)
        t.set(row, c++, Cell(v));
}

struct Pt
{
    // flag defaults to 0 and becomes the third member of the LocalPoint that setPoints stores.
    double x, y, flag = 0;
};

// A design whose reference point lies at N 10 0 0, E 20 0 0, for the simulator
// FS98, written into /opt/veldrin-test/design.
class Design
{
public:
    SceneryDocument doc;
    GenerationState state;
    GenerationSettings settings;
    testsupport::RecordingSink sink;
    NullProgress progress;

    Design()
    {
        ClearDocument(doc);
        setRow(doc.reference(), rows::reference::LATITUDE, {"N", "10", "D", "0", "M", "0", "S"});
        setRow(doc.reference(), rows::reference::LONGITUDE, {"E", "20", "D", "0", "M", "0", "S"});
        // Runs after the reference rows are set, so the values it derives come from N 10 E 20.
        RefreshDerivedValues(doc);
        // These are plain fields, so a test can change any of them, for example fsVersion, before
        // calling run.
        settings.designFolder = QStringLiteral("/data/design");
        settings.designTitle = QStringLiteral("test.vdn");
        settings.programFolder = QStringLiteral("/opt/veldrin");
        settings.fsVersion = kFs98;
    }

    PropertyTable &general() { return doc.general(); }
    PropertyTable &scene() { return doc.scene(); }

    // Runs writers on the design as it is now and returns their lines.
    QStringList run(std::initializer_list<void (*)(SourceWriter &)> writers)
    {
        // Computed on every call, so rows edited after construction or between runs are taken into
        // account.
        ComputeDesignValues(doc, state);
        // A new writer per call means lines never carry over between runs, whereas the sink is a
        // member and collects the messages of every run.
        SourceWriter w(doc, state, settings, sink, progress);
        for (auto write : writers)
            write(w);
        // Holds the result of the last run only; before any run it is false.
        failed = w.failed();
        return w.lines();
    }
    QStringList run(void (*writer)(SourceWriter &)) { return run({writer}); }
    bool failed = false;

    int add(ObjectKind kind)
    {
        const int n = doc.appendObject(kind);
        EXPECT_GT(n, 0);
        return n;
    }
    PropertyTable &rows(ObjectKind kind, int n) { return doc.object(kind, n)->rows; }

    int addPolygon(std::vector<Pt> points)
    {
        const int n = add(ObjectKind::Pol);
        PropertyTable &t = rows(ObjectKind::Pol, n);
        setRow(t, rows::pol::COULEUR, {"0a"});
        setRow(t, rows::pol::TEXTURE, {"", "1"});
        setRow(t, rows::pol::RANGE, {"20", "KM"});
        setRow(t, rows::pol::CLTAXI, {"02", "11"});
        setRow(t, rows::pol::ALTITUDE, {"0", "KM"});
        setRow(t, rows::pol::LAYER, {"8"});
        setRow(t, rows::pol::DETAIL, {"VERYSPARSE"});
        setRow(t, rows::pol::SPACING, {"20", "M"});
        setPoints(ObjectKind::Pol, n, points);
        return n;
    }

    int addRoad(std::vector<Pt> points)
    {
        const int n = add(ObjectKind::Rte);
        PropertyTable &t = rows(ObjectKind::Rte, n);
        setRow(t, rows::rte::COULEUR, {"05"});
        setRow(t, rows::rte::LARGEUR, {"0", "M"});
        setRow(t, rows::rte::DISTANCE, {"100", "M"});
        setRow(t, rows::rte::ESPACEMENT, {"0", "M", "0", "M", "0", "M"});
        setRow(t, rows::rte::RANGE, {"20", "KM"});
        setRow(t, rows::rte::DETAIL, {"VERYSPARSE"});
        setPoints(ObjectKind::Rte, n, points);
        return n;
    }

    void setPoints(ObjectKind kind, int n, const std::vector<Pt> &points)
    {
        // Only Pol selects the polygon count row; any other kind uses the road one. The count goes
        // into column 1 of that row, then the points are stored from 1 upward.
        const int maxRow = kind == ObjectKind::Pol ? rows::pol::MAX : rows::rte::MAX;
        rows(kind, n).set(maxRow, 1, Cell(qint64(points.size())));
        int p = 1;
        for (const Pt &pt : points)
            doc.setPoint(kind, n, p++, LocalPoint{pt.x, pt.y, pt.flag});
    }
};

// Compares two lists line by line, so that a failure names the first line
// that differs.
inline void expectLines(const QStringList &actual, const QStringList &expected)
{
    const qsizetype n = std::max(actual.size(), expected.size());
    for (qsizetype i = 0; i < n; ++i) {
        const QString a = i < actual.size() ? actual[i] : QStringLiteral("<missing>");
        const QString e = i < expected.size() ? expected[i] : QStringLiteral("<none>");
        if (a != e) {
            ADD_FAILURE() << "line " << i + 1 << "\n  actual:   [" << a.toStdString() << "]\n  expected: ["
                          << e.toStdString() << "]";
            return;
        }
    }
}

inline bool containsLine(const QStringList &lines, const QString &line)
{
    // A whole-line match: a line that merely contains the text does not count.
    return lines.contains(line);
}

} // namespace gentest
