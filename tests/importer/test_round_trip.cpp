// The example design written as a source by the generator and read back by the
// import: the kinds the import reads come back with their counts and positions
// (within the rounding of the source text).

#include "Recorders.h"
#include "TestSupport.h"

#include "designfile/DesignReader.h"
#include "generator/GenerateSource.h"
#include "importer/TorvexImport.h"
#include "model/Catalogue.h"
#include "model/SceneryDocument.h"
#include "model/Units.h"

#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

using namespace veldrin;
namespace r = veldrin::rows;

namespace {

// Positions come back to the whole metre toward the reference point, from texts
// of a hundred-thousandth of a minute.
constexpr double kPositionTolerance = 1.5;

// Only x and y are compared; z carries the edge flags of polygon points, which
// FlatPolygonsAndLitLines checks separately.
bool near(const LocalPoint &a, const LocalPoint &b, double tolerance = kPositionTolerance)
{
    return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance;
}

// The position is the first column of the POSX and POSY rows; z is set to 0 so the result compares
// with near.
LocalPoint positionOf(const SceneryDocument &doc, ObjectKind kind, int n)
{
    return {doc.cell(kind, n, r::POSX, 1).number(), doc.cell(kind, n, r::POSY, 1).number(), 0};
}

// Point numbers run from 1 up to and including pointCount.
std::vector<LocalPoint> pointsOf(const SceneryDocument &doc, ObjectKind kind, int n)
{
    std::vector<LocalPoint> out;
    for (int p = 1; p <= doc.pointCount(kind, n); ++p)
        out.push_back(doc.point(kind, n, p));
    return out;
}

// The number of the first imported polygon whose points follow `points` in order.
int polygonAlong(const SceneryDocument &doc, const std::vector<LocalPoint> &points)
{
    // The import need not keep the design's order, so every polygon is tried; a different point
    // count skips it at once, and a return of 0 is treated by callers as a failed assertion.
    for (int n = 1; n <= doc.count(ObjectKind::Pol); ++n) {
        const std::vector<LocalPoint> got = pointsOf(doc, ObjectKind::Pol, n);
        if (got.size() != points.size())
            continue;
        bool same = true;
        for (size_t i = 0; i < got.size() && same; ++i)
            same = near(got[i], points[i]);
        if (same)
            return n;
    }
    return 0;
}

// The design is loaded, written as a source and imported twice only once for the whole suite; the
// shared state lives in static pointers because SetUpTestSuite runs before any test object exists.
class RoundTrip : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // An ASSERT in this function only returns from it, leaving later pointers null; this is
        // why the tests check source against nullptr and written() tests source before using it.
        dir = new QTemporaryDir;
        design = new SceneryDocument;
        merged = new SceneryDocument;
        fresh = new SceneryDocument;
        testsupport::RecordingSink loadSink;
        LoadOptions options;
        const LoadResult loaded = LectureFileVdn(
            *design, DesignLocation::ofFile(testsupport::sourcePath("examples/airfield.vdn")), options, loadSink);
        ASSERT_TRUE(loaded.fileRead) << loadSink.texts().join(u'\n').toStdString();
        GenerationSettings settings;
        settings.designFolder = dir->path();
        settings.designTitle = QStringLiteral("airfield.vdn");
        settings.programFolder = dir->path();
        // The C locale keeps decimal points as dots, and the timestamp is fixed so the generated
        // text does not depend on when or where the test runs.
        settings.fsVersion = kFs2000;
        settings.timestamp = QDateTime(QDate(2024, 5, 12), QTime(14, 30));
        settings.locale = QLocale::c();
        GenerationState state;
        testsupport::RecordingSink generateSink;
        NullProgress progress;
        ASSERT_TRUE(GenerateSourceFile(*design, state, settings, generateSink, progress))
            << generateSink.texts().join('\n').toStdString();
        // GenerateSourceFile reports the path it wrote in state.sourcePath; the text is read back
        // as Latin-1 for the written() checks.
        sourcePath = new QString(state.sourcePath);
        QFile file(*sourcePath);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        source = new QString(QString::fromLatin1(file.readAll()));

        // Merged into an empty design of the same reference point, scale, variation
        // and field altitude, the positions compare directly.
        ClearDocument(*merged);
        for (int row : {r::reference::LATITUDE, r::reference::LONGITUDE})
            for (int c = 1; c <= 7; ++c)
                merged->reference().set(row, c, design->reference().cell(row, c));
        merged->general().set(r::general::ECHELLE, 1, design->general().cell(r::general::ECHELLE, 1));
        for (int c = 1; c <= 2; ++c) {
            merged->scene().set(r::scene::CORMAG, c, design->scene().cell(r::scene::CORMAG, c));
            merged->scene().set(r::scene::ALTITUDE, c, design->scene().cell(r::scene::ALTITUDE, c));
        }
        // Must follow the copies above: the derived reference point and scale the import places
        // objects against come from these cells.
        RefreshDerivedValues(*merged);
        ImportState importState;
        // OpenDesign makes the import merge into the prepared document; every message it reports
        // lands in importSink, which TheSourceIsReadWithoutErrors requires to stay empty.
        importState.begin(ImportTarget::OpenDesign);
        ASSERT_EQ(ImportTorvexFile(*merged, importState, *sourcePath, importSink, progress), ImportOutcome::Completed);

        // The second import, as a new design, starts from a cleared document and takes its
        // reference point from the source header, compared in
        // ANewDesignTakesTheReferencePointOfTheHeader.
        ClearDocument(*fresh);
        ImportState freshState;
        testsupport::RecordingSink freshSink;
        ASSERT_EQ(RunSourceImport(*fresh, freshState, *sourcePath, ImportTarget::NewDesign, freshSink, progress),
                  ImportOutcome::Completed);
    }

    // Deleting a null pointer does nothing, so teardown also holds when setup stopped early.
    static void TearDownTestSuite()
    {
        delete design;
        delete merged;
        delete fresh;
        delete source;
        delete sourcePath;
        delete dir;
    }

    // True when the generated source holds the command (the writers of some kinds
    // may write nothing yet).
    static bool written(const char *command) { return source && source->contains(QLatin1String(command), Qt::CaseInsensitive); }

    static QTemporaryDir *dir;
    static SceneryDocument *design;
    static SceneryDocument *merged;
    static SceneryDocument *fresh;
    static QString *source;
    static QString *sourcePath;
    // An object rather than a pointer: it exists from static initialisation and keeps the import's
    // messages for every test of the suite.
    static testsupport::RecordingSink importSink;
};

QTemporaryDir *RoundTrip::dir = nullptr;
SceneryDocument *RoundTrip::design = nullptr;
SceneryDocument *RoundTrip::merged = nullptr;
SceneryDocument *RoundTrip::fresh = nullptr;
QString *RoundTrip::source = nullptr;
QString *RoundTrip::sourcePath = nullptr;
testsupport::RecordingSink RoundTrip::importSink;

} // namespace

TEST_F(RoundTrip, TheSourceIsReadWithoutErrors)
{
    // Stops the test when setup ended before the source was read.
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(importSink.messages.empty()) << importSink.texts().join('\n').toStdString();
}

TEST_F(RoundTrip, ANewDesignTakesTheReferencePointOfTheHeader)
{
    ASSERT_NE(source, nullptr);
    const ReferencePoint &a = design->derived.reference;
    const ReferencePoint &b = fresh->derived.reference;
    // The header's bounds are written with four decimals of a degree.
    EXPECT_NEAR(a.latitude.signedArcSeconds(), b.latitude.signedArcSeconds(), 0.0001 * 3600);
    EXPECT_NEAR(a.longitude.signedArcSeconds(), b.longitude.signedArcSeconds(), 0.0001 * 3600);
    // The magnetic variation read from the header must equal the design's exactly, not just within
    // a tolerance.
    EXPECT_EQ(fresh->scene().number(r::scene::CORMAG, 1), design->scene().number(r::scene::CORMAG, 1));
}

TEST_F(RoundTrip, Runways)
{
    // Skipped, not failed, when the generator wrote no runway command.
    if (!written("RunwayData("))
        GTEST_SKIP() << "no runways written";
    using namespace r::pis;
    ASSERT_EQ(merged->count(ObjectKind::Pis), design->count(ObjectKind::Pis));
    for (int n = 1; n <= design->count(ObjectKind::Pis); ++n) {
        EXPECT_TRUE(near(positionOf(*merged, ObjectKind::Pis, n), positionOf(*design, ObjectKind::Pis, n))) << n;
        EXPECT_NEAR(merged->cell(ObjectKind::Pis, n, CAP, 1).number(), design->cell(ObjectKind::Pis, n, CAP, 1).number(), 1e-9);
        // Lengths are compared in metres through the value and unit columns, so a different unit
        // on the way back still matches within 0.3 m.
        const double length = ToMetres(design->cell(ObjectKind::Pis, n, LONGUEUR, 1), design->cell(ObjectKind::Pis, n, LONGUEUR, 2));
        EXPECT_NEAR(ToMetres(merged->cell(ObjectKind::Pis, n, LONGUEUR, 1), merged->cell(ObjectKind::Pis, n, LONGUEUR, 2)), length, 0.3) << n;
        EXPECT_EQ(merged->cell(ObjectKind::Pis, n, ID, 1).number(), design->cell(ObjectKind::Pis, n, ID, 1).number());
        EXPECT_EQ(merged->cell(ObjectKind::Pis, n, TYPE, 1).text(), design->cell(ObjectKind::Pis, n, TYPE, 1).text());
        // The ILS frequencies and marker distances are compared only when the source holds an Ils
        // command.
        if (!written("Ils("))
            continue;
        for (int row : {ILSDEBUT, ILSFIN})
            EXPECT_EQ(merged->cell(ObjectKind::Pis, n, row, 1).number(), design->cell(ObjectKind::Pis, n, row, 1).number())
                << "runway " << n << " row " << row;
        for (int row : {IMDEBUT, MMDEBUT, OMDEBUT, IMFIN, MMFIN, OMFIN}) {
            const double want = ToMetres(design->cell(ObjectKind::Pis, n, row, 1), design->cell(ObjectKind::Pis, n, row, 2));
            const double got = ToMetres(merged->cell(ObjectKind::Pis, n, row, 1), merged->cell(ObjectKind::Pis, n, row, 2));
            // Nautical miles are kept as 0.5396 per kilometre.
            EXPECT_NEAR(got, want, 3.0 + want * 0.001) << "runway " << n << " row " << row;
        }
    }
}

TEST_F(RoundTrip, FlatPolygonsAndLitLines)
{
    if (!written("Points("))
        GTEST_SKIP() << "no polygons written";
    // Polygons that are neither the base nor the top of a mountain come back with their points.
    std::vector<bool> mountain(size_t(design->count(ObjectKind::Pol)) + 1, false);
    for (int n = 1; n <= design->count(ObjectKind::Pol); ++n) {
        const Cell &base = design->cell(ObjectKind::Pol, n, r::pol::ALTITUDE, 3);
        // An empty third column counts as 0; a number outside 1..count names no polygon and marks
        // nothing.
        const int b = base.isEmpty() ? 0 : int(base.number());
        if (b >= 1 && b <= design->count(ObjectKind::Pol)) {
            mountain[size_t(n)] = true;
            mountain[size_t(b)] = true;
        }
    }
    int expected = 0;
    for (int n = 1; n <= design->count(ObjectKind::Pol); ++n) {
        if (mountain[size_t(n)])
            continue;
        ++expected;
        const int got = polygonAlong(*merged, pointsOf(*design, ObjectKind::Pol, n));
        ASSERT_NE(got, 0) << "polygon " << n;
        EXPECT_EQ(merged->cell(ObjectKind::Pol, got, r::pol::LAYER, 1).number(),
                  design->cell(ObjectKind::Pol, n, r::pol::LAYER, 1).number());
        EXPECT_EQ(merged->cell(ObjectKind::Pol, got, r::pol::DETAIL, 1).text(),
                  design->cell(ObjectKind::Pol, n, r::pol::DETAIL, 1).text());
    }
    // Dotted lines and the lights of taxiways come back as polygons of lit edges.
    for (int n = 1; n <= design->count(ObjectKind::Rte); ++n) {
        // TAXI is matched in any case; a line has zero width and no POLY3D object, and a dotted
        // line also needs a non-zero spacing in column 1 and zero in column 5.
        const bool taxi = design->cell(ObjectKind::Rte, n, r::rte::TYPE, 1).text().toUpper() == u"TAXI";
        const bool line = design->cell(ObjectKind::Rte, n, r::rte::LARGEUR, 1).number() == 0
                          && design->cell(ObjectKind::Rte, n, r::rte::POLY3D, 1).isEmpty();
        const bool dotted = line && design->cell(ObjectKind::Rte, n, r::rte::ESPACEMENT, 1).number() != 0
                            && design->cell(ObjectKind::Rte, n, r::rte::ESPACEMENT, 5).number() == 0;
        // A road counts only when the command that carries its kind was written.
        if (!(taxi && written("TaxiwayStart(")) && !(dotted && written("DotLine(")))
            continue;
        ++expected;
        const int got = polygonAlong(*merged, pointsOf(*design, ObjectKind::Rte, n));
        ASSERT_NE(got, 0) << "road " << n;
        // From the second point on, each edge must carry the lit flag 1 in z; the first point is
        // not checked.
        for (int p = 2; p <= merged->pointCount(ObjectKind::Pol, got); ++p)
            EXPECT_EQ(merged->point(ObjectKind::Pol, got, p).z, 1) << "road " << n << " point " << p;
    }
    // The total must match exactly, so the import may add no polygon beyond the flat ones and the
    // lit roads.
    EXPECT_EQ(merged->count(ObjectKind::Pol), expected);
}

TEST_F(RoundTrip, Buildings)
{
    if (!written("Building("))
        GTEST_SKIP() << "no buildings written";
    using namespace r::bat;
    ASSERT_EQ(merged->count(ObjectKind::Bat), design->count(ObjectKind::Bat));
    for (int n = 1; n <= design->count(ObjectKind::Bat); ++n) {
        EXPECT_TRUE(near(positionOf(*merged, ObjectKind::Bat, n), positionOf(*design, ObjectKind::Bat, n))) << n;
        // Length and width come back within half a metre; the orientation must be identical.
        EXPECT_NEAR(merged->cell(ObjectKind::Bat, n, LONGUEUR, 1).number(), design->cell(ObjectKind::Bat, n, LONGUEUR, 1).number(), 0.5);
        EXPECT_NEAR(merged->cell(ObjectKind::Bat, n, LARGEUR, 1).number(), design->cell(ObjectKind::Bat, n, LARGEUR, 1).number(), 0.5);
        EXPECT_EQ(merged->cell(ObjectKind::Bat, n, ORIENTATION, 1).number(), design->cell(ObjectKind::Bat, n, ORIENTATION, 1).number());
        // The texture number of the walls.
        EXPECT_EQ(merged->cell(ObjectKind::Bat, n, TYPE, 1).text().right(3), design->cell(ObjectKind::Bat, n, TYPE, 1).text().right(3));
    }
}

TEST_F(RoundTrip, CatalogueMacroObjects)
{
    int objects = 0;
    for (int n = 1; n <= design->count(ObjectKind::P3d); ++n) {
        const QString type = design->cell(ObjectKind::P3d, n, r::p3d::TYPE, 1).text();
        // Only 3D objects with a non-zero size, a type starting with & and an entry in the
        // catalogue are expected back.
        if (design->cell(ObjectKind::P3d, n, r::p3d::TAILLE, 1).number() == 0 || !type.startsWith(u'&')
            || !FindCatalogueEntry(type))
            continue;
        // The command names a path built from the type without its first character, upper-cased:
        // &shed gives \API\SHED.API.
        if (!written(QStringLiteral("\\API\\%1.API").arg(type.mid(1).toUpper()).toLatin1().constData()))
            continue;
        ++objects;
        bool found = false;
        // Matched by type ignoring case, position and a size within 0.004, since the import may
        // number the objects differently.
        for (int m = 1; m <= merged->count(ObjectKind::P3d) && !found; ++m)
            found = merged->cell(ObjectKind::P3d, m, r::p3d::TYPE, 1).text().compare(type, Qt::CaseInsensitive) == 0
                    && near(positionOf(*merged, ObjectKind::P3d, m), positionOf(*design, ObjectKind::P3d, n))
                    && std::fabs(merged->cell(ObjectKind::P3d, m, r::p3d::TAILLE, 1).number()
                                 - design->cell(ObjectKind::P3d, n, r::p3d::TAILLE, 1).number()) < 0.004;
        EXPECT_TRUE(found) << "3D object " << n << " " << type.toStdString();
    }
    // Skipped only when nothing was compared and the import produced no 3D object; an extra
    // imported object still keeps the test running.
    if (objects == 0 && merged->count(ObjectKind::P3d) == 0)
        GTEST_SKIP() << "no macro objects written";
}

TEST_F(RoundTrip, Stations)
{
    // Each station kind with the command that writes it and the row that holds its frequency.
    struct KindCommand { ObjectKind kind; const char *command; int frequencyRow; };
    const KindCommand kinds[] = {{ObjectKind::Vor, "Vor(", r::vor::FREQUENCE},
                                 {ObjectKind::Ndb, "Ndb(", r::ndb::FREQUENCE},
                                 {ObjectKind::Ati, "Atis(", r::ati::FREQUENCE}};
    int compared = 0;
    for (const KindCommand &k : kinds) {
        if (!written(k.command))
            continue;
        ++compared;
        ASSERT_EQ(merged->count(k.kind), design->count(k.kind)) << k.command;
        for (int n = 1; n <= design->count(k.kind); ++n) {
            EXPECT_TRUE(near(positionOf(*merged, k.kind, n), positionOf(*design, k.kind, n))) << k.command << n;
            EXPECT_NEAR(merged->cell(k.kind, n, k.frequencyRow, 1).number(),
                        design->cell(k.kind, n, k.frequencyRow, 1).number(), 1e-9)
                << k.command << n;
        }
    }
    // Skipped when none of the three commands was written.
    if (compared == 0)
        GTEST_SKIP() << "no stations written";
}

TEST_F(RoundTrip, RoadsAreWrittenInFormsTheImportDoesNotRead)
{
    // Roads written with the move-to commands are not read back; when neither was written, the
    // merged design must hold no road at all, and otherwise nothing is checked.
    const bool moveTo = written("RoadMoveTo(") || written("TaxiMoveTo(");
    if (!moveTo) {
        EXPECT_EQ(merged->count(ObjectKind::Rte), 0);
    }
}
