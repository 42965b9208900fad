// The design check: one design per problem, each reporting exactly its
// problem on the right object; the example design reports nothing; the
// tracker follows changes as a whole check would.

#include "TestSupport.h"

#include "designfile/DesignReader.h"
#include "editors/DesignCheck.h"
#include "editors/SectionEditorTables.h"
#include "generator/SourceChecks.h"
#include "model/DesignSnapshot.h"
#include "model/PropertyRows.h"
#include "model/SceneryDocument.h"
#include "settings/Preferences.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

using namespace veldrin;

namespace {

// Loads the example airfield design into the given document and ignores the reader's messages.
// ASSERT_TRUE inside this void helper ends only the helper when the load fails; the calling test
// records the failure and goes on with whatever was read.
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
    // textureFound accepts every name, so no rule fails because of the textures on the machine
    // running the tests. textureInstalled refuses only "gone.r8", in any letter case, so the
    // "texture not installed" cases can name that one texture as absent.
    CheckContext c = CheckContextFor(DefaultPreferences(), QFileInfo(testsupport::sourcePath("examples/airfield.vdn")).absolutePath());
    c.rules.textureFound = [](const QString &) { return true; };
    c.textureInstalled = [](const QString &name) { return name.compare(QLatin1String("gone.r8"), Qt::CaseInsensitive) != 0; };
    // The catalogue-macro case expects "&NOSUCH1" to be absent from this folder, while the example
    // itself must report nothing.
    c.programFolder = testsupport::binaryDir();
    return c;
}

// Writes the values into consecutive columns of one row, starting at column 1; column 0 is never
// touched. Every value is stored as a text cell, even a number: setCells(t, DISTANCE, {"0", "M"})
// puts "0" in column 1 and "M" in column 2.
void setCells(PropertyTable &t, int row, std::initializer_list<const char *> values)
{
    int column = 1;
    for (const char *v : values)
        t.set(row, column++, Cell(QString::fromUtf8(v)));
}

// Gives one line per problem, as "  subject: severity: message", so a failed assertion prints
// every problem the check found and not only the one it compared.
std::string describe(const ProblemList &list)
{
    std::string out;
    for (const Problem &p : list)
        out += "  " + ProblemSubject(p).toStdString() + ": " + SeverityWord(p.severity).toStdString() + ": "
               + p.message.toStdString() + "\n";
    return out;
}

// A design read from its file's text, as a hand-edited file gives it.
void readDesign(SceneryDocument &doc, const char *text)
{
    NullMessageSink sink;
    LoadOptions options;
    // Macro files are not read, so loading a hand-written text does not look for files on disk.
    options.readMacroFiles = false;
    // The design's location is a folder that does not exist, so nothing is found beside the
    // design.
    const DesignLocation design{QStringLiteral("/nonexistent/f.vdn"), QStringLiteral("f.vdn"),
                                QStringLiteral("/nonexistent")};
    // The reader's result is not checked: the tests check whatever document the text produced.
    ReadDesignBytes(doc, QByteArray(text), design, options, sink);
}

// True when at least one problem's message contains part as a substring. An empty list gives
// false.
bool anyMessageHolds(const ProblemList &list, const QString &part)
{
    return std::any_of(list.begin(), list.end(), [&part](const Problem &p) { return p.message.contains(part); });
}

// One row of the table below. The change is applied to a freshly loaded example. The check must
// then report count problems, and the last one must carry the subject, severity and message given
// here.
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

// This empty result is the baseline for every other test. Each problem they expect can then only
// come from their own change.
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
             // Gives road 1 3D objects and then sets their spacing to 0 M, so the spacing rule has
             // objects to apply to.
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
             // With TAILLE set to 0, the check reports three problems. The editors' refusals come
             // first and the unknown-shape error comes last, which is the one the loop compares.
             PropertyTable &t = d.object(K::P3d, 1)->rows;
             setCells(t, rows::p3d::TYPE, {"NOSHAPE"});
             t.set(rows::p3d::TAILLE, 1, Cell(qint64(0)));
         }, "p3d 1", Severity::Error, "is not a built-in shape", 3},
        {"mountain top that does not match its base", [](SceneryDocument &d) {
             // Lowers polygon 2's point count by one, for example from 8 to 7, so it no longer
             // matches polygon 3. The problem is reported on polygon 2, and the message names both
             // polygons.
             PropertyTable &top = d.object(K::Pol, 2)->rows;
             top.set(rows::pol::MAX, 1, Cell(qint64(top.number(rows::pol::MAX, 1) - 1)));
         }, "pol 2", Severity::Error, "Mountain polygons 3 and 2 must have the same amount of points"},
        {"text the source cannot carry", [](SceneryDocument &d) { setCells(d.object(K::Bat, 1)->rows, rows::bat::COMMENT, {"Hangar;2"}); },
         "bat 1", Severity::Warning, "COMMENT \"Hangar;2\" holds \";\""},
        {"building outside the scenery's area", [](SceneryDocument &d) { d.object(K::Bat, 2)->rows.set(rows::POSX, 1, Cell(qint64(12000))); },
         "bat 2", Severity::Warning, "outside the scenery's area"},
        {"duplicate navaid", [](SceneryDocument &d) {
             // first is a copy by value of VOR 1's table. VOR 2 then takes its name and frequency,
             // and the duplicate warning falls on VOR 2, the later of the two.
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
        {"polygon of two points", [](SceneryDocument &d) { d.object(K::Pol, 1)->rows.set(rows::pol::MAX, 1, Cell(qint64(2))); },
         "pol 1", Severity::Warning, "It has only 2 points: the area the source writes for it encloses nothing"},
        {"polygon of one point", [](SceneryDocument &d) { d.object(K::Pol, 1)->rows.set(rows::pol::MAX, 1, Cell(qint64(1))); },
         "pol 1", Severity::Warning, "It has only 1 point: the area"},
        {"line of one point", [](SceneryDocument &d) { d.object(K::Rte, 2)->rows.set(rows::rte::MAX, 1, Cell(qint64(1))); },
         "rte 2", Severity::Warning, "It has only 1 point: the line the source writes for it has no length"},
    };
    // The context is built once and shared by every case. The document is loaded again for each
    // case, so no change carries over to the next one.
    const CheckContext context = contextFor();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SceneryDocument doc;
        loadExample(doc);
        c.change(doc);
        // Recomputes the document's derived values from the changed cells, so the check sees the
        // change as a whole.
        RefreshDerivedValues(doc);
        const ProblemList problems = CheckDesign(doc, context);
        // This assertion leaves the whole test at the first case with a wrong count. It also
        // ensures that back() below reads a problem that exists, since every count is at least 1.
        ASSERT_EQ(problems.size(), c.count) << describe(problems);
        // The last problem is compared because a change the editors refuse reports those refusals
        // before its own problem.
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
    // At 30000, unlike the 12000 of the table case, the building lies beyond both the scenery's
    // area and the synthetic blocks. The check gives the area warning first and the blocks warning
    // second.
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
    // appendObject returns the new runway's number, which must be positive before it is used.
    const int copy = doc.appendObject(ObjectKind::Pis);
    ASSERT_GT(copy, 0);
    // The new runway copies all of runway 1's cells and is then shifted by 40 along POSX. It is
    // near enough to overlap runway 1 with the same ID, and the problem is reported on the copy.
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
    // reset runs a full check. Each update below must leave problems() equal to a fresh
    // CheckDesign of the changed document.
    tracker.reset(doc, context);
    EXPECT_EQ(tracker.errors(), 0);

    setCells(doc.object(ObjectKind::Dyn, 1)->rows, rows::dyn::TYPE, {"ZEPPELIN"});
    // The scope names only the changed dynamic object, yet the tracker's list must still equal a
    // whole check.
    tracker.update(doc, context, ChangeScope::object(ObjectKind::Dyn, 1));
    EXPECT_EQ(tracker.errors(), 1);
    EXPECT_EQ(tracker.problems(), CheckDesign(doc, context));

    // Removing every runway leaves the circuit aircraft without its runway.
    while (doc.count(ObjectKind::Pis) > 0)
        doc.removeObject(ObjectKind::Pis, 1);
    // A table scope covers every runway at once, including the removed ones, whose problems must
    // disappear.
    tracker.update(doc, context, ChangeScope::table(ObjectKind::Pis));
    EXPECT_EQ(tracker.problems(), CheckDesign(doc, context)) << describe(tracker.problems());
    // Two errors: the unknown "ZEPPELIN" type and the circuit aircraft left without a runway.
    EXPECT_EQ(tracker.errors(), 2);
}

TEST(DesignCheck, TheTrackerChecksTheSectionsAgainWhenTheyChange)
{
    SceneryDocument doc;
    loadExample(doc);
    const CheckContext context = contextFor();
    ProblemTracker tracker;
    tracker.reset(doc, context);
    // A ";" in the author field gives one warning in the sections, like a ";" in a building's
    // COMMENT.
    setCells(doc.general(), rows::general::AUTEUR, {"Jeanne;Martin"});
    tracker.update(doc, context, ChangeScope::sections());
    EXPECT_EQ(tracker.warnings(), 1);
    // An object's change leaves the sections' problems as they were.
    setCells(doc.object(ObjectKind::Dyn, 1)->rows, rows::dyn::TYPE, {"ZEPPELIN"});
    tracker.update(doc, context, ChangeScope::object(ObjectKind::Dyn, 1));
    EXPECT_EQ(tracker.problems(), CheckDesign(doc, context)) << describe(tracker.problems());
    // After an object-only update, the sections' warning must remain, next to the new error.
    EXPECT_EQ(tracker.warnings(), 1);
    EXPECT_EQ(tracker.errors(), 1);
    setCells(doc.general(), rows::general::AUTEUR, {"Jeanne"});
    // Taking the ";" out and updating the sections must drop their warning again.
    tracker.update(doc, context, ChangeScope::sections());
    EXPECT_EQ(tracker.problems(), CheckDesign(doc, context)) << describe(tracker.problems());
    EXPECT_EQ(tracker.warnings(), 0);
}

// Numbers a file may hold beyond the whole numbers are compared as numbers,
// never converted where they do not fit.
TEST(DesignCheck, ValuesBeyondTheWholeNumbersAreCheckedAsTheyStand)
{
    const CheckContext context = contextFor();
    const struct
    {
        const char *name;
        const char *design;
        // The case names the ID, heading, length, frequency and count values that the reader may
        // hold beyond the whole numbers.
        const char *expected;   // a part of a message, or nullptr for none about runways lying over others
    } cases[] = {
        {"the finding of the fuzzer", "PISTE 1\n-ID =  3000000000\n-CAP =  270\n", nullptr},
        {"two runways of different IDs beyond the whole numbers",
         "PISTE 1\n-ID =  3000000000\n-CAP =  270\n-LONGUEUR =  1000 M\n-LARGEUR =  30 M\n"
         "PISTE 2\n-ID =  3000000001\n-CAP =  270\n-LONGUEUR =  1000 M\n-LARGEUR =  30 M\n",
         nullptr},
        {"two runways of one ID beyond the whole numbers",
         "PISTE 1\n-ID =  -3000000000 L\n-CAP =  270\n-LONGUEUR =  1000 M\n-LARGEUR =  30 M\n"
         "PISTE 2\n-ID =  -3000000000 L\n-CAP =  270\n-LONGUEUR =  1000 M\n-LARGEUR =  30 M\n",
         "It lies over runway 1, which has the same ID -3000000000L."},
        {"headings, lengths, frequencies and counts beyond any use",
         "INCLURE\n-MAX =  1e300\n-VISUEL =  a.api 1e300\n"
         "PISTE 1\n-ID =  1e300\n-CAP =  -1e300\n-LONGUEUR =  1e300 M\n-LARGEUR =  1e300 M\n"
         "-ILSDEBUT =  1e300 MHZ 1e300 D IVDN X\n-IMDEBUT =  1e300 KM\n"
         "VOR 1\n-FREQUENCE =  1e300\n-PORTEE =  1e300 NM\n-NOM =  VDN V\n"
         "NDB 1\n-FREQUENCE =  1e300\n-PORTEE =  1e300 NM\n-NOM =  VDN N\n"
         "POLY3D 1\n-TYPE =  HANGAR3\n-LONGUEUR =  1e300\n-ORIENTATION =  1e300\n-TAILLE =  0\n",
         nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SceneryDocument doc;
        readDesign(doc, c.design);
        const ProblemList problems = CheckDesign(doc, context);
        if (c.expected)
            EXPECT_TRUE(anyMessageHolds(problems, QString::fromUtf8(c.expected))) << describe(problems);
        else
            EXPECT_FALSE(anyMessageHolds(problems, QStringLiteral("It lies over runway"))) << describe(problems);
        // The tracker's first full check must agree with CheckDesign on these values too.
        ProblemTracker tracker;
        tracker.reset(doc, context);
        EXPECT_EQ(tracker.problems(), problems);
    }
}

TEST(DesignCheck, ACountOfMacroLinesBeyondTheWholeNumbersShowsThemAll)
{
    SceneryDocument doc;
    loadExample(doc);
    // A count of 1e300 is capped at MaxMacroLines, and -1e300 gives 0. The count stays between 0
    // and MaxMacroLines.
    doc.inclure().set(rows::inclure::MAX, 1, Cell(1e300));
    EXPECT_EQ(IncludeLineCount(SectionsState::of(doc)), MaxMacroLines);
    doc.inclure().set(rows::inclure::MAX, 1, Cell(-1e300));
    EXPECT_EQ(IncludeLineCount(SectionsState::of(doc)), 0);
}

TEST(DesignCheck, ALongitudeBeyondOneTurnNamesTheBlockOfItsRemainder)
{
    qint64 row = 0, column = 0, expectedRow = 0, expectedColumn = 0;
    // The return value tells whether a block was found, and the row and column are written back
    // through the last two arguments.
    ASSERT_TRUE(SyntheticBlockAt(47.5, 7.5, 5, expectedRow, expectedColumn));
    // A longitude a million turns further on must name the same block as 7.5.
    ASSERT_TRUE(SyntheticBlockAt(47.5, 7.5 + 360 * 1e6, 5, row, column));
    EXPECT_EQ(row, expectedRow);
    EXPECT_EQ(column, expectedColumn);
    // For 1e300, the column must stay within 0 up to 256 * 16. An infinite longitude must return
    // false.
    ASSERT_TRUE(SyntheticBlockAt(47.5, 1e300, 5, row, column));
    EXPECT_GE(column, 0);
    EXPECT_LT(column, 256 * 16);
    EXPECT_FALSE(SyntheticBlockAt(47.5, std::numeric_limits<double>::infinity(), 5, row, column));
}

// The texts the check words itself follow the window's language; what the
// editors refuse and what the generator decides keep their own texts.
TEST(DesignCheck, ItsOwnTextsAreFrenchForAFrenchWindow)
{
    using K = ObjectKind;
    const struct
    {
        const char *name;
        std::function<void(SceneryDocument &)> change;
        const char *english;
        const char *french;
    } cases[] = {
        {"outside the area", [](SceneryDocument &d) { d.object(K::Bat, 2)->rows.set(rows::POSX, 1, Cell(qint64(30000))); },
         "It lies outside the scenery's area (", "L'objet se trouve hors de la zone de la scène ("},
        {"outside the blocks", [](SceneryDocument &d) { d.object(K::Bat, 2)->rows.set(rows::POSX, 1, Cell(qint64(30000))); },
         "It lies outside the synthetic scenery blocks written around the reference point.",
         "L'objet se trouve hors des blocs de paysage synthétique écrits autour du point de référence."},
        {"a text the source changes", [](SceneryDocument &d) { setCells(d.object(K::Bat, 1)->rows, rows::bat::COMMENT, {"Hangar;2"}); },
         "COMMENT \"Hangar;2\" holds \";\", which the TORVEX source cannot carry: it is written as",
         "COMMENT \"Hangar;2\" contient \";\", que le code source TORVEX ne peut pas porter : il est écrit"},
        {"two navaids of one identifier and frequency", [](SceneryDocument &d) {
             const PropertyTable first = d.object(K::Vor, 1)->rows;
             PropertyTable &t = d.object(K::Vor, 2)->rows;
             t.set(rows::vor::NOM, 1, first.cell(rows::vor::NOM, 1));
             t.set(rows::vor::FREQUENCE, 1, first.cell(rows::vor::FREQUENCE, 1));
         }, "are those of VOR 1: the simulator tunes only one of them.",
         "sont ceux du VOR 1 : le simulateur ne capte que l'un des deux."},
        {"a runway ID against its heading", [](SceneryDocument &d) { d.object(K::Pis, 1)->rows.set(rows::pis::ID, 1, Cell(qint64(3))); },
         "Its ID 03 does not match its heading 270 degrees, which gives runway 27.",
         "Son ID 03 ne correspond pas à son orientation de 270 degrés, qui donne la piste 27."},
        {"a texture not installed", [](SceneryDocument &d) { setCells(d.object(K::Pol, 1)->rows, rows::pol::TEXTURE, {"gone.r8", "1"}); },
         "The texture file gone.r8 is not found in the simulator's texture folders",
         "Le fichier de texture gone.r8 est introuvable dans les dossiers de textures du simulateur"},
        {"a polygon of two points", [](SceneryDocument &d) { d.object(K::Pol, 1)->rows.set(rows::pol::MAX, 1, Cell(qint64(2))); },
         "It has only 2 points", "Ce polygone n'a que 2 points : la surface que le code source écrit pour lui n'enferme rien"},
        {"a line of one point", [](SceneryDocument &d) { d.object(K::Rte, 2)->rows.set(rows::rte::MAX, 1, Cell(qint64(1))); },
         "It has only 1 point: the line", "Elle n'a qu'un point : la ligne que le code source écrit pour elle n'a aucune longueur"},
        {"a catalogue macro missing from the data folder", [](SceneryDocument &d) { setCells(d.object(K::P3d, 1)->rows, rows::p3d::TYPE, {"&NOSUCH1"}); },
         "is missing from the program's data folder: the assembler cannot build the scenery.",
         "manque dans le dossier de données du programme : l'assembleur ne peut pas construire la scène."},
        // Kept as the generator and the editors word them.
        {"a decision of the generator", [](SceneryDocument &d) { setCells(d.object(K::Dyn, 1)->rows, rows::dyn::TYPE, {"ZEPPELIN"}); },
         "Dynamic object 1 is not written: its type \"ZEPPELIN\"", "Dynamic object 1 is not written: its type \"ZEPPELIN\""},
    };
    // The two contexts differ only in the french flag, so every difference between the two results
    // comes from the language.
    CheckContext english = contextFor();
    CheckContext french = contextFor();
    french.french = true;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SceneryDocument doc;
        loadExample(doc);
        c.change(doc);
        RefreshDerivedValues(doc);
        const ProblemList inEnglish = CheckDesign(doc, english);
        const ProblemList inFrench = CheckDesign(doc, french);
        EXPECT_TRUE(anyMessageHolds(inEnglish, QString::fromUtf8(c.english))) << describe(inEnglish);
        EXPECT_TRUE(anyMessageHolds(inFrench, QString::fromUtf8(c.french))) << describe(inFrench);
        // The language changes only the wording, never the number of problems.
        ASSERT_EQ(inFrench.size(), inEnglish.size());
        ProblemTracker tracker;
        tracker.reset(doc, french);
        // A tracker reset with the French context must give the same French texts as the whole
        // check.
        EXPECT_EQ(tracker.problems(), inFrench);
    }
}
