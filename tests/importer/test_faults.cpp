// Broken sources and merges: the import reports and goes on or stops cleanly, and
// never moves the design it merges into.

#include "ImportFixture.h"

#include "TestSupport.h"
#include "model/Numbers.h"
#include "model/Version.h"

#include <QTemporaryDir>
#include <cmath>

using namespace veldrin;
using namespace importtest;
namespace r = veldrin::rows;

namespace {

// One arc-minute of latitude in local units: the tests expect a station one minute north of the
// reference point at this POSY, and one minute south at its negative.
constexpr double kNorthMinute = 1852.0;

// Adds nothing to ImportTest; every test uses its document, sink, state and import helpers.
class Faults : public ImportTest
{
};

const QStringList kFarAwaySource{
    ";  MagVar = 7",
    "Header( 1 10.6 10.4 20.6 20.4 )",
    "Vor( 113.5 40 1 0 ABC ABC 48:31.0 002:00.0 100 0 )",
    "RunwayData( 48:30.0 002:00.0 Heading 90 Length 6562 )",
};

} // namespace

TEST_F(Faults, MergingKeepsTheDesignsReferencePointAndVariation)
{
    // The design's variation is set to -3 before the merge, so the check at the end can tell the
    // design's variation from the source's 7.
    doc.scene().set(r::scene::CORMAG, 1, Cell(-3));
    RefreshDerivedValues(doc);
    const int before = CreateObject(doc, ObjectKind::Bat, 100, 200, 1, sink);
    ConfirmCreation(doc);

    // A merge keeps the design's reference point of 48°30' north, 2° east. The source's header and
    // MagVar do not replace it.
    EXPECT_EQ(import(kFarAwaySource, ImportTarget::OpenDesign), ImportOutcome::Completed);
    EXPECT_EQ(doc.reference().text(1, 1), "N");
    EXPECT_EQ(doc.reference().number(1, 2), 48);
    EXPECT_EQ(doc.reference().number(1, 4), 30);
    EXPECT_EQ(doc.reference().number(2, 2), 2);
    EXPECT_EQ(doc.scene().number(r::scene::CORMAG, 1), -3);
    // The design's own object stays, the imported ones are placed around its reference.
    EXPECT_EQ(doc.cell(ObjectKind::Bat, before, r::POSX, 1).number(), 100);
    ASSERT_EQ(count(ObjectKind::Vor), 1);
    // The VOR at 48:31.0 lies exactly one minute north of the kept reference, so it lands at POSY
    // 1852 and POSX 0.
    EXPECT_EQ(number(ObjectKind::Vor, 1, r::POSY), kNorthMinute);
    EXPECT_EQ(number(ObjectKind::Vor, 1, r::POSX), 0);
    // The runway keeps its true heading under the design's variation.
    EXPECT_EQ(number(ObjectKind::Pis, 1, r::pis::CAP) - doc.scene().number(r::scene::CORMAG, 1), 90);
}

// A new design takes the header's reference point and the MagVar comment, so the runway's CAP is
// 90 + 7 = 97.
TEST_F(Faults, ANewDesignTakesTheSourcesReferencePointAndVariation)
{
    ClearDocument(doc);
    EXPECT_EQ(import(kFarAwaySource, ImportTarget::NewDesign), ImportOutcome::Completed);
    EXPECT_EQ(doc.reference().number(1, 2), 10);
    // The 30 minutes come from averaging 10.6 and 10.4, so the result is compared with a tolerance
    // rather than exactly.
    EXPECT_NEAR(doc.reference().number(1, 4), 30, 1e-9);
    EXPECT_EQ(doc.reference().number(2, 2), 20);
    EXPECT_EQ(doc.scene().number(r::scene::CORMAG, 1), 7);
    EXPECT_EQ(number(ObjectKind::Pis, 1, r::pis::CAP), 97);
    // Positions are measured from the new reference point.
    EXPECT_GT(number(ObjectKind::Vor, 1, r::POSY), 4e6);
}

// Once an object has been read, a later Header and MagVar are ignored, even for a new design. The
// reference set just before stays, and the variation stays 0.
TEST_F(Faults, AHeaderAfterTheFirstObjectMovesNothing)
{
    ClearDocument(doc);
    setReference(doc, u"N", 48, 30, u"E", 2, 0);
    import({"Vor( 113.5 40 1 0 ABC ABC 48:31.0 002:00.0 100 0 )", "Header( 1 10.6 10.4 20.6 20.4 )",
            ";  MagVar = 7", "Ndb( 350 25 XY XY 48:29.0 002:00.0 120 )"},
           ImportTarget::NewDesign);
    EXPECT_EQ(doc.reference().number(1, 2), 48);
    EXPECT_EQ(doc.scene().number(r::scene::CORMAG, 1), 0);
    EXPECT_EQ(number(ObjectKind::Vor, 1, r::POSY), kNorthMinute);
    // The NDB at 48:29.0 is one minute south of the kept 48°30', so its POSY is the negative of
    // kNorthMinute.
    EXPECT_EQ(number(ObjectKind::Ndb, 1, r::POSY), -kNorthMinute);
}

// The far-away reference point from an earlier import must not carry over into the state used by a
// later import that has no header.
TEST_F(Faults, ASourceWithoutHeaderUsesTheDesignsReferencePoint)
{
    // An earlier import of a source far away...
    ClearDocument(doc);
    import(kFarAwaySource, ImportTarget::NewDesign);
    // ...then a new design with its own reference point and a source without a HEADER.
    ClearDocument(doc);
    setReference(doc, u"N", 48, 30, u"E", 2, 0);
    import({"Vor( 113.5 40 1 0 ABC ABC 48:31.0 002:00.0 100 0 )",
            "Area( 5 48:31.0 002:00.0 10 )", "Points( 1 0 0 0 10 0 0 10 0 10 )", "EndA",
            "Building( 0 0 0 2 20 10 0 FFFF )"},
           ImportTarget::OpenDesign);
    EXPECT_EQ(number(ObjectKind::Vor, 1, r::POSY), kNorthMinute);
    // A point list and a building without a RefPoint of their own: the reference point.
    EXPECT_EQ(doc.point(ObjectKind::Pol, 1, 2), (LocalPoint{10, 0, 0}));
    EXPECT_EQ(number(ObjectKind::Bat, 1, r::POSY), 0);
}

// Lines still open when the source ends, with no EndA or closing command, are flushed as objects.
// A lone TaxiMoveTo still gives a one-point route, and a DotLine inside an Area gives a two-point
// polygon.
TEST_F(Faults, LinesPendingAtTheEndOfTheSourceAreWritten)
{
    struct Case { QStringList source; ObjectKind kind; int points; };
    const Case cases[] = {
        {{"RoadMoveTo( 10 0 0 0 )", "RoadLineTo( 10 0 10 20 0 20 )"}, ObjectKind::Rte, 3},
        {{"TaxiMoveTo( 10 0 0 0 )", "TaxiLineTo( 10 0 10 )"}, ObjectKind::Rte, 2},
        {{"TaxiMoveTo( 10 5 0 5 )"}, ObjectKind::Rte, 1},
        {{"Area( 5 48:30 002:00 10 )", "DotLine( 0 0 0 10 0 10 2 )"}, ObjectKind::Pol, 2},
    };
    for (const Case &c : cases) {
        ClearDocument(doc);
        EXPECT_EQ(import(c.source), ImportOutcome::Completed);
        // The joined source lines name the failing case in the failure message.
        ASSERT_EQ(count(c.kind), 1) << c.source.join(" | ").toStdString();
        EXPECT_EQ(doc.pointCount(c.kind, 1), c.points);
        // After the flush, nothing may be left pending in the shared state for the next import.
        EXPECT_TRUE(state.pendingKind.isEmpty());
        EXPECT_FALSE(state.dottedPending);
    }
}

TEST_F(Faults, PointNumbersOutsideTheBufferAreReportedAndTheImportGoesOn)
{
    // A start index of 799 with three points, a negative start and a very large one each give
    // exactly one message. The polygon is dropped, and the VOR that follows is still made.
    for (const char *points : {"Points( 799 1 0 1 2 0 2 3 0 3 )", "Points( -1 1 0 1 )", "Points( 5000000 1 0 1 )"}) {
        ClearDocument(doc);
        sink.messages.clear();
        EXPECT_EQ(import({"Area( 5 48:30 002:00 10 )", points, "EndA", "Vor( 113.5 40 1 0 A A 48:30 002:00 0 0 )"}),
                  ImportOutcome::Completed);
        ASSERT_EQ(sink.messages.size(), 1u) << points;
        EXPECT_EQ(sink.messages[0].text, "Error in TORVEX_POINTS, Subscript out of range9");
        EXPECT_EQ(count(ObjectKind::Pol), 0);
        EXPECT_EQ(count(ObjectKind::Vor), 1);
    }
}

TEST_F(Faults, PointListsLongerThanAnObjectHoldsAreReported)
{
    // The Points list carries 201 triples, with z cycling 0 to 6, and the RoadLineTo carries 850.
    // Both are longer than one object can hold.
    QString many = "Points( 1";
    for (int i = 0; i < 201; ++i)
        many += QStringLiteral(" %1 0 %2").arg(i).arg(i % 7);
    many += " )";
    QString road = "RoadLineTo(";
    for (int i = 0; i < 850; ++i)
        road += QStringLiteral(" %1 0 1").arg(i);
    road += " )";
    EXPECT_EQ(import({"Area( 5 48:30 002:00 10 )", many, "RoadMoveTo( 10 0 0 0 )", road, "EndA",
                      "Vor( 113.5 40 1 0 A A 48:30 002:00 0 0 )"}),
              ImportOutcome::Completed);
    // Three messages are expected, in this order. Neither the polygon nor the road is kept, but
    // the import completes and the VOR is made.
    EXPECT_EQ(sink.texts(), (QStringList{"Error in LoadVeldrinPoints, Type=POLY Subscript out of range9",
                                         "Error in TORVEX_POINTS, Subscript out of range9",
                                         "Error in LoadVeldrinPoints, Type=ROAD Subscript out of range9"}));
    EXPECT_EQ(count(ObjectKind::Pol), 0);
    EXPECT_EQ(count(ObjectKind::Rte), 0);
    EXPECT_EQ(count(ObjectKind::Vor), 1);
}

TEST_F(Faults, HugeNumbersStopTheImportCleanly)
{
    const QString huge(40, u'9');
    struct Case { QString line; const char *command; };
    // The cases are a 40-digit altitude, a 40-digit latitude, a twelve-character building field
    // and a 400-digit frequency.
    const Case cases[] = {
        {"Area( 5 48:30 002:00 " + huge + " )", "AREA"},
        {"Vor( 113.5 40 1 0 A A " + huge + " 002:00 0 0 )", "VOR"},
        {"Building( 0 0 0 2 20 10 123456789ABC FFFF )", "BUILDING"},
        {"Vor( " + QString(400, u'9') + " 40 1 0 A A 48:30 002:00 0 0 )", "VOR"},
    };
    for (const Case &c : cases) {
        ClearDocument(doc);
        sink.messages.clear();
        EXPECT_EQ(import({"Ndb( 350 25 XY XY 48:29.0 002:00.0 120 )", c.line, "Ndb( 350 25 XY XY 48:29 002:00 1 )"}),
                  ImportOutcome::Stopped);
        ASSERT_EQ(sink.messages.size(), 1u) << c.line.toStdString();
        EXPECT_EQ(sink.messages[0].text, QStringLiteral("Error in Processing TORVEX File: test.tvx Command: %1 - Overflow6").arg(c.command));
        EXPECT_EQ(sink.messages[0].title, "Veldrin TORVEX Import");
        EXPECT_EQ(sink.messages[0].line, 2);
        EXPECT_EQ(count(ObjectKind::Ndb), 1);  // made before the error
    }
}

// An overflow inside a point list, or in a RefPoint, is reported and the import goes on. The
// area's later valid Points list still yields no polygon, while the VOR after EndA is made.
TEST_F(Faults, PointListsWithHugeValuesAreReportedAndSkipped)
{
    const QString huge(40, u'9');
    EXPECT_EQ(import({"Area( 5 48:30 002:00 10 )", "Points( 1 " + huge + " 0 0 )",
                      "RefPoint( 7 :T " + huge + " 48:30 002:00 )", "Points( 1 0 0 0 1 0 0 1 0 1 )", "EndA",
                      "Vor( 113.5 40 1 0 A A 48:30 002:00 0 0 )"}),
              ImportOutcome::Completed);
    EXPECT_EQ(sink.texts(), (QStringList{"Error in TORVEX_POINTS, Overflow6",
                                         "Error in LoadVeldrinPoints, Type=POLY Overflow6"}));
    EXPECT_EQ(count(ObjectKind::Pol), 0);
    EXPECT_EQ(count(ObjectKind::Vor), 1);
}

// Words in numeric fields become 0 with no message, so the VOR is still created with frequency
// text "0".
TEST_F(Faults, NonNumericValuesReadAsZero)
{
    EXPECT_EQ(import({"Vor( FREQ RANGE ZZ X ABC ABC NORTH EAST ALT X )"}), ImportOutcome::Completed);
    ASSERT_EQ(count(ObjectKind::Vor), 1);
    EXPECT_EQ(text(ObjectKind::Vor, 1, r::vor::FREQUENCE), "0");
    EXPECT_TRUE(sink.messages.empty());
}

// An end of source inside a point list is only that list's error. The move point plus the three
// triples read so far give a four-point road.
TEST_F(Faults, ASourceEndingInsideACommandStopsAndKeepsWhatWasRead)
{
    // Inside a point list: the list's error, and the points read so far make the road.
    EXPECT_EQ(import({"Area( 5 48:30 002:00 10 )", "RoadMoveTo( 10 0 0 0 )", "RoadLineTo( 10 0 10 20 0 20",
                      "  30 0 30"}),
              ImportOutcome::Completed);
    EXPECT_EQ(sink.texts(), QStringList{"Error in TORVEX_POINTS, Input past end of file62"});
    ASSERT_EQ(count(ObjectKind::Rte), 1);
    EXPECT_EQ(doc.pointCount(ObjectKind::Rte, 1), 4);

    // Inside any other command: the import stops, the pending road is still written.
    ClearDocument(doc);
    sink.messages.clear();
    // An end of source inside the NDB stops the import, yet the road pending before it is still
    // written.
    EXPECT_EQ(import({"RoadMoveTo( 10 0 0 0 )", "RoadLineTo( 10 0 10 )", "Ndb( 350 25"}), ImportOutcome::Stopped);
    EXPECT_EQ(sink.texts(), QStringList{"Error in Processing TORVEX File: test.tvx Command: NDB - Input past end of file62"});
    EXPECT_EQ(count(ObjectKind::Rte), 1);

    ClearDocument(doc);
    sink.messages.clear();
    // A VOR cut short is not created at all.
    EXPECT_EQ(import({"Vor( 113.5 40"}), ImportOutcome::Stopped);
    EXPECT_EQ(sink.texts(), QStringList{"Error in Processing TORVEX File: test.tvx Command: VOR - Input past end of file62"});
    EXPECT_EQ(count(ObjectKind::Vor), 0);
    // A later import starts with nothing pending.
    sink.messages.clear();
    // A following import must complete without messages, so the stopped import left nothing
    // pending in the state.
    EXPECT_EQ(importMore({"Ndb( 350 25 XY XY 48:29.0 002:00.0 120 )"}), ImportOutcome::Completed);
    EXPECT_TRUE(sink.messages.empty());
}

// Each kind is filled to one below its limit: 299 polygons, 999 3D objects and 49 VORs. Each gets
// exactly one more, to 300, 1000 and 50, and every later attempt is refused with a message while
// the import goes on.
TEST_F(Faults, ObjectLimitsReachedInTheMiddleOfASource)
{
    for (int i = 0; i < 299; ++i)
        doc.appendObject(ObjectKind::Pol);
    for (int i = 0; i < 999; ++i)
        doc.appendObject(ObjectKind::P3d);
    for (int i = 0; i < 49; ++i)
        doc.appendObject(ObjectKind::Vor);
    QStringList source{"Area( 5 48:30 002:00 10 )"};
    for (int i = 0; i < 3; ++i)
        source << "Points( 1 0 0 0 10 0 0 10 0 10 )";
    source << "Points( 1 0 5 0 10 5 0 )" << "Points( 1 0 5 0 10 5 0 )" << "EndA";
    source << "Vor( 113.5 40 1 0 A A 48:30 002:00 0 0 )" << "Vor( 113.5 40 1 0 B B 48:30 002:00 0 0 )";
    source << "Macro( x\\hangar1.api 48:30 002:00 )";
    source << "RunwayData( 48:30 002:00 Heading 90 )";
    EXPECT_EQ(import(source), ImportOutcome::Completed);
    EXPECT_EQ(count(ObjectKind::Pol), 300);
    EXPECT_EQ(count(ObjectKind::P3d), 1000);
    EXPECT_EQ(count(ObjectKind::Vor), 50);
    // The runway is still added even after the 3D limit message.
    EXPECT_EQ(count(ObjectKind::Pis), 1);
    EXPECT_EQ(sink.texts(), (QStringList{"ERROR - Max amount of polygones already reached.",
                                         "ERROR - Max amount of polygones already reached.",
                                         "Max amount of 3D objects already reached.",
                                         "Max amount VOR stations already reached.",
                                         "Max amount of 3D objects already reached."}));
    // Polygon limit messages carry a different title from the other limit messages.
    EXPECT_EQ(sink.messages[0].title, "Veldrin ERROR Message");
    EXPECT_EQ(sink.messages[2].title, ErrorTitle());
}

// 450 dotted lines of two points each exceed one polygon, so they are spread over at least five
// polygons. Each stays within MaxPoints, with MAX equal to its point count.
TEST_F(Faults, ManyDottedLinesNeverOverfillAPolygon)
{
    QStringList source{"Area( 5 48:30 002:00 10 )"};
    for (int i = 0; i < 450; ++i)
        source << QStringLiteral("DotLine( %1 0 0 %1 0 5 2 )").arg(i * 10);
    source << "EndA";
    EXPECT_EQ(import(source), ImportOutcome::Completed);
    ASSERT_GE(count(ObjectKind::Pol), 5);
    int lit = 0;
    for (int n = 1; n <= count(ObjectKind::Pol); ++n) {
        const int points = doc.pointCount(ObjectKind::Pol, n);
        EXPECT_LE(points, MaxPoints);
        EXPECT_EQ(number(ObjectKind::Pol, n, r::pol::MAX), points);
        for (int p = 1; p <= points; ++p)
            lit += int(doc.point(ObjectKind::Pol, n, p).z);
    }
    // The z values over all stored points sum to 450, one per DotLine, so splitting loses or
    // doubles no line.
    EXPECT_EQ(lit, 450);
}

TEST_F(Faults, AMissingFileIsReported)
{
    QTemporaryDir dir;
    const QString name = dir.filePath("nothing.tvx");
    // A missing file returns false with one message naming it and leaves the design's comment
    // unset.
    EXPECT_FALSE(ImportTorvexSource(doc, state, name, sink, progress));
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].text, "The file " + name + " doesn't exist.");
    EXPECT_EQ(sink.messages[0].title, ErrorTitle());
    EXPECT_EQ(doc.general().text(r::general::COMMENT1, 1), "");
    sink.messages.clear();
    // A directory path cannot be read as a source and gives Unreadable.
    EXPECT_EQ(ImportTorvexFile(doc, state, dir.path(), sink, progress), ImportOutcome::Unreadable);
}

TEST_F(Faults, AFileIsReadFromDisk)
{
    QTemporaryDir dir;
    const QString name = dir.filePath("small.tvx");
    // The file ends in CRLF, and a successful read records the file name in the design's first
    // comment.
    ASSERT_TRUE(testsupport::writeFileBytes(name, "Vor( 113.5 40 1 0 ABC ABC 48:31.0 002:00.0 100 0 )\r\n"));
    EXPECT_TRUE(ImportTorvexSource(doc, state, name, sink, progress));
    EXPECT_EQ(count(ObjectKind::Vor), 1);
    EXPECT_EQ(doc.general().text(r::general::COMMENT1, 1), "Import of TORVEX file: " + name);
}

TEST_F(Faults, TheImportCommandAsksNewOrMerge)
{
    testsupport::ScriptedPrompter yes(Answer::Yes), no(Answer::No);
    // Yes means a new design and No means a merge. Each prompter is asked once.
    EXPECT_EQ(AskImportTarget(yes), ImportTarget::NewDesign);
    EXPECT_EQ(AskImportTarget(no), ImportTarget::OpenDesign);
    ASSERT_EQ(yes.questions.size(), 1u);
    EXPECT_EQ(yes.questions[0].text,
              "Start with New Scenery Model [Yes] or Merge this TORVEX scenery to current scenery [No]?");
    EXPECT_EQ(yes.questions[0].title, "Veldrin " + VersionText() + " TORVEX Import");

    QTemporaryDir dir;
    const QString name = dir.filePath("far.tvx");
    ASSERT_TRUE(testsupport::writeFileBytes(name, kFarAwaySource.join("\r\n").toLatin1()));
    doc.appendObject(ObjectKind::Bat);
    // A new-design import clears the existing building and takes the file's 10° reference.
    EXPECT_EQ(RunSourceImport(doc, state, name, ImportTarget::NewDesign, sink, progress), ImportOutcome::Completed);
    EXPECT_EQ(count(ObjectKind::Bat), 0);
    EXPECT_EQ(doc.reference().number(1, 2), 10);
}

TEST_F(Faults, AHugeReferenceScaleIsReported)
{
    const QString huge(300, u'9');
    // A 300-digit :S scale overflows while loading the 3D polygon, giving two messages. The
    // Building then stops the import.
    EXPECT_EQ(import({"Area( 5 48:30 002:00 10 )", "RefPoint( 7 :S " + huge + " 48:30 002:00 )",
                      "Points( 0 0 0 0 10 20 30 )", "Building( 0 0 0 2 20 10 0 FFFF )", "EndA"}),
              ImportOutcome::Stopped);
    EXPECT_EQ(sink.texts(), (QStringList{"Error in LoadVeldrinPoly3D, Overflow6", "Error in LoadVeldrinPoly3D, Overflow6",
                                         "Error in Processing TORVEX File: test.tvx Command: BUILDING - Overflow6"}));
    // The 3D object is still made, with an empty LONGUEUR and a TAILLE of 1, but no building is
    // created.
    ASSERT_EQ(count(ObjectKind::P3d), 1);
    EXPECT_EQ(text(ObjectKind::P3d, 1, r::p3d::LONGUEUR), "");
    EXPECT_EQ(text(ObjectKind::P3d, 1, r::p3d::TAILLE), "1");
    EXPECT_EQ(count(ObjectKind::Bat), 0);
}
