// The design check: one design per problem, each reporting exactly its
// problem on the right object; the example design reports nothing; the
// tracker follows changes as a whole check would.

#include "TestSupport.h"

#include "designfile/DesignReader.h"
#include "editors/DesignCheck.h"
#include "model/DesignSnapshot.h"
#include "model/PropertyRows.h"
#include "model/SceneryDocument.h"
#include "settings/Preferences.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>
#include <gtest/gtest.h>

using namespace veldrin;

namespace {

void loadExample(SceneryDocument &doc)
{
    NullMessageSink sink;
    LoadOptions options;
    const LoadResult r = LectureFileVdn(
        doc, DesignLocation::ofFile(testsupport::sourcePath("examples/airfield.vdn")), options, sink);
    ASSERT_TRUE(r.success);
}

// The example's folder, the built program's data, and every texture found.
CheckContext contextFor()
{
    CheckContext c = CheckContextFor(DefaultPreferences(), QFileInfo(testsupport::sourcePath("examples/airfield.vdn")).absolutePath());
    c.rules.textureFound = [](const QString &) { return true; };
    c.textureInstalled = [](const QString &name) { return name.compare(QLatin1String("gone.r8"), Qt::CaseInsensitive) != 0; };
    c.programFolder = testsupport::binaryDir();
    return c;
}

void setCells(PropertyTable &t, int row, std::initializer_list<const char *> values)
{
    int column = 1;
    for (const char *v : values)
        t.set(row, column++, Cell(QString::fromUtf8(v)));
}

std::string describe(const ProblemList &list)
{
    std::string out;
    for (const Problem &p : list)
        out += "  " + ProblemSubject(p).toStdString() + ": " + SeverityWord(p.severity).toStdString() + ": "
               + p.message.toStdString() + "\n";
    return out;
}

struct Case
{
    const char *name;
    std::function<void(SceneryDocument &)> change;
    const char *subject;     // "pol 2", "DYN2", ...
    Severity severity;
    const char *message;     // a part of the message
    // Problems in all: a change that the editors refuse too reports their
    // refusals before it.
    size_t count = 1;
};

} // namespace

TEST(DesignCheck, TheExampleReportsNothing)
{
    SceneryDocument doc;
    loadExample(doc);
    const ProblemList problems = CheckDesign(doc, contextFor());
    EXPECT_TRUE(problems.empty()) << describe(problems);
}

TEST(DesignCheck, EachDesignReportsExactlyItsProblem)
{
    using K = ObjectKind;
    const Case cases[] = {
        {"polygon without points", [](SceneryDocument &d) { d.object(K::Pol, 1)->rows.set(rows::pol::MAX, 1, Cell(qint64(0))); },
         "pol 1", Severity::Error, "Polygon 1 has no points and is not written."},
        {"road line spacing 0", [](SceneryDocument &d) {
             PropertyTable &t = d.object(K::Rte, 1)->rows;
             setCells(t, rows::rte::POLY3D, {"&TX", "1"});
             setCells(t, rows::rte::DISTANCE, {"0", "M"});
         }, "rte 1", Severity::Error, "the spacing of its 3D objects is 0"},
        {"unknown dynamic type", [](SceneryDocument &d) { setCells(d.object(K::Dyn, 1)->rows, rows::dyn::TYPE, {"ZEPPELIN"}); },
         "dyn 1", Severity::Error, "its type \"ZEPPELIN\" is not one of"},
        {"circuit without a type", [](SceneryDocument &d) { setCells(d.dyn2(), rows::dyn2::TYPE, {"BOAT"}); },
         "DYN2", Severity::Error, "has no circuit"},
        {"missing user macro", [](SceneryDocument &d) { setCells(d.object(K::P3d, 4)->rows, rows::p3d::TYPE, {"@nowhere.api"}); },
         "p3d 4", Severity::Error, "nowhere.api\" does not exist."},
        {"unknown built-in shape", [](SceneryDocument &d) {
             PropertyTable &t = d.object(K::P3d, 1)->rows;
             setCells(t, rows::p3d::TYPE, {"NOSHAPE"});
             t.set(rows::p3d::TAILLE, 1, Cell(qint64(0)));
         }, "p3d 1", Severity::Error, "is not a built-in shape", 3},
        {"mountain top that does not match its base", [](SceneryDocument &d) {
             PropertyTable &top = d.object(K::Pol, 2)->rows;
             top.set(rows::pol::MAX, 1, Cell(qint64(top.number(rows::pol::MAX, 1) - 1)));
         }, "pol 2", Severity::Error, "Mountain polygons 3 and 2 must have the same amount of points"},
        {"text the source cannot carry", [](SceneryDocument &d) { setCells(d.object(K::Bat, 1)->rows, rows::bat::COMMENT, {"Hangar;2"}); },
         "bat 1", Severity::Warning, "COMMENT \"Hangar;2\" holds \";\""},
        {"building outside the scenery's area", [](SceneryDocument &d) { d.object(K::Bat, 2)->rows.set(rows::POSX, 1, Cell(qint64(12000))); },
         "bat 2", Severity::Warning, "outside the scenery's area"},
        {"duplicate navaid", [](SceneryDocument &d) {
             const PropertyTable first = d.object(K::Vor, 1)->rows;
             PropertyTable &t = d.object(K::Vor, 2)->rows;
             t.set(rows::vor::NOM, 1, first.cell(rows::vor::NOM, 1));
             t.set(rows::vor::FREQUENCE, 1, first.cell(rows::vor::FREQUENCE, 1));
         }, "vor 2", Severity::Warning, "are those of VOR 1"},
        {"runway ID against its heading", [](SceneryDocument &d) { d.object(K::Pis, 1)->rows.set(rows::pis::ID, 1, Cell(qint64(3))); },
         "pis 1", Severity::Warning, "does not match its heading"},
        {"texture not installed", [](SceneryDocument &d) { setCells(d.object(K::Pol, 1)->rows, rows::pol::TEXTURE, {"gone.r8", "1"}); },
         "design", Severity::Warning, "The texture file gone.r8 is not found in the simulator's texture folders"},
        {"macro line without a file", [](SceneryDocument &d) { d.macroLines[0].set(1, 1, Cell(QString())); },
         "INCLURE 1", Severity::Error, "names no file"},
    };
    const CheckContext context = contextFor();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SceneryDocument doc;
        loadExample(doc);
        c.change(doc);
        RefreshDerivedValues(doc);
        const ProblemList problems = CheckDesign(doc, context);
        ASSERT_EQ(problems.size(), c.count) << describe(problems);
        const Problem &p = problems.back();
        EXPECT_EQ(ProblemSubject(p), QString::fromUtf8(c.subject));
        EXPECT_EQ(p.severity, c.severity);
        EXPECT_TRUE(p.message.contains(QString::fromUtf8(c.message))) << describe(problems);
    }
}

TEST(DesignCheck, AnObjectFarAwayLiesOutsideTheAreaAndTheSyntheticBlocks)
{
    SceneryDocument doc;
    loadExample(doc);
    doc.object(ObjectKind::Bat, 2)->rows.set(rows::POSX, 1, Cell(qint64(30000)));
    const ProblemList problems = CheckDesign(doc, contextFor());
    ASSERT_EQ(problems.size(), 2u) << describe(problems);
    EXPECT_TRUE(problems[0].message.contains(QStringLiteral("outside the scenery's area")));
    EXPECT_TRUE(problems[1].message.contains(QStringLiteral("outside the synthetic scenery blocks")));
    EXPECT_EQ(ProblemSubject(problems[1]), QStringLiteral("bat 2"));
}

TEST(DesignCheck, OverlappingRunwaysWithOneIdAreReported)
{
    SceneryDocument doc;
    loadExample(doc);
    const int copy = doc.appendObject(ObjectKind::Pis);
    ASSERT_GT(copy, 0);
    doc.object(ObjectKind::Pis, copy)->rows = doc.object(ObjectKind::Pis, 1)->rows;
    doc.object(ObjectKind::Pis, copy)->rows.set(rows::POSX, 1,
                                               Cell(doc.object(ObjectKind::Pis, 1)->rows.number(rows::POSX, 1) + 40));
    RefreshDerivedValues(doc);
    const ProblemList problems = CheckDesign(doc, contextFor());
    ASSERT_EQ(problems.size(), 1u) << describe(problems);
    EXPECT_EQ(ProblemSubject(problems[0]), QStringLiteral("pis %1").arg(copy));
    EXPECT_TRUE(problems[0].message.contains(QStringLiteral("lies over runway 1"))) << describe(problems);
}

TEST(DesignCheck, TheTrackerFollowsChangesAsAWholeCheckWould)
{
    SceneryDocument doc;
    loadExample(doc);
    const CheckContext context = contextFor();
    ProblemTracker tracker;
    tracker.reset(doc, context);
    EXPECT_EQ(tracker.errors(), 0);

    setCells(doc.object(ObjectKind::Dyn, 1)->rows, rows::dyn::TYPE, {"ZEPPELIN"});
    tracker.update(doc, context, ChangeScope::object(ObjectKind::Dyn, 1));
    EXPECT_EQ(tracker.errors(), 1);
    EXPECT_EQ(tracker.problems(), CheckDesign(doc, context));

    // Removing every runway leaves the circuit aircraft without its runway.
    while (doc.count(ObjectKind::Pis) > 0)
        doc.removeObject(ObjectKind::Pis, 1);
    tracker.update(doc, context, ChangeScope::table(ObjectKind::Pis));
    EXPECT_EQ(tracker.problems(), CheckDesign(doc, context)) << describe(tracker.problems());
    EXPECT_EQ(tracker.errors(), 2);
}
