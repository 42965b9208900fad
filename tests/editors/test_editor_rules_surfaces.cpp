// What the polygon, road, 3D object and design-wide editors refuse on OK,
// tested on stored values without a window.

#include "editors/EditorRules.h"

#include "SessionFixture.h"
#include "TestSupport.h"

#include "model/PropertyRows.h"

#include <gtest/gtest.h>

#include <functional>

using namespace veldrin;

namespace {

// Fixture for the polygon, route, 3D object and section rules; the fixture's temporary folder dir
// serves as the design folder.
struct RulesTest : sessiontest::SessionFixture, ::testing::Test
{
    // The examples with the macro files they name, in the temporary folder.
    void open(const QString &name)
    {
        // Any old copy is removed first because QFile::copy does not overwrite an existing file.
        for (const char *file : {"tower.api", "oldmast.api"}) {
            const QString path = dir.filePath(QString::fromLatin1(file));
            QFile::remove(path);
            QFile::copy(testsupport::sourcePath(QStringLiteral("examples/") + QLatin1String(file)), path);
        }
        ASSERT_TRUE(session->openFromCommandLine(example(name)));
    }
    SceneryDocument &doc() { return session->document(); }

    // Files and textures whose name holds "missing" are not found; every other is.
    RuleContext context()
    {
        RuleContext c;
        c.doc = &doc();
        // Relative macro and include names are looked up in this folder, as the expected
        // missing-in-folder messages show.
        c.designFolder = dir.path();
        // Fixed to FS2000 so the results do not follow the preferences.
        c.fsVersion = int(FsVersion::FS2000);
        c.textureFound = [](const QString &name) { return !name.contains(QLatin1String("missing")); };
        c.fileExists = [](const QString &path) { return !path.contains(QLatin1String("missing")); };
        // The any-case lookup uses the same name test.
        c.fileFoundAnyCase = c.fileExists;
        return c;
    }
    // Builds the message a rule gives for a file that is missing from the design folder.
    QString missingInFolder(const QString &file) const
    {
        return file + QStringLiteral(" : this file is missing in the ") + dir.path() + QStringLiteral(" folder.");
    }
};

// Writes the given texts to columns 1, 2, 3 and so on of one object row. Columns past the list
// keep their old values.
void setRow(EditCopy &copy, int row, std::initializer_list<const char *> cells)
{
    int column = 1;
    for (const char *cell : cells)
        copy.object().rows.set(row, column++, Cell(QString::fromLatin1(cell)));
}

// Same as setRow, but for a row of one design section in the copy.
void setSection(EditCopy &copy, Section section, int row, std::initializer_list<const char *> cells)
{
    int column = 1;
    for (const char *cell : cells)
        copy.sections().sections[size_t(section)].set(row, column++, Cell(QString::fromLatin1(cell)));
}

// Shared messages; these range limits read 100 m to 50 km, unlike the point objects' 1 to 255 km.
constexpr const char *kRangeMessage = "Range must be numeric, greater or equal than 100 meters and less than 50 km.";
constexpr const char *kLayerMessage = "Layer level must be left blank, or set between 1 and 80.";
constexpr const char *kBaseMessage = "Base polygone must be one of the other scenery polygones.";
constexpr const char *kSpacingMessage =
    "Spacing dot value must be numeric, greater or equal than 0 meter and less than 1 km.";

// One stored value changed on an object of the example airfield; `control`
// null when OK accepts it (a tidy-up of OK makes it pass, or it is not tested).
struct ObjectCase
{
    const char *name;
    ObjectKind kind;
    int number;
    std::function<void(EditCopy &)> change;
    const char *control;
    QString message;   // "%1" stands for the design folder's "missing ... folder." text
};

// Traces: a resolution of 0.1 is not above 0,1, and a 50 km range is not less than 50 km. Polygon
// 2 based on 2 is based on itself, and 4 is past the last of the three polygons. An empty
// resolution reads as 1 and an empty base as 1, and both are accepted. A colour polygon's
// resolution and a flat polygon's base are not tested.
const ObjectCase kObjectCases[] = {
    // Polygon 1 is coloured, polygon 2 textured and raised on polygon 3.
    {"polygon texture not found", ObjectKind::Pol, 2,
     [](EditCopy &c) { setRow(c, rows::pol::TEXTURE, {"missing.bmp", "2"}); }, "TextTexture",
     QStringLiteral("Texture file: missing.bmp Not Found in FS Folders")},
    {"polygon resolution too fine", ObjectKind::Pol, 2,
     [](EditCopy &c) { setRow(c, rows::pol::TEXTURE, {"grass01.bmp", "0.1"}); }, "TextTextureReso",
     QStringLiteral("Texture resolution value must be numeric,  greater than 0,1 and less than 255 meters.")},
    {"polygon empty resolution reads as 1", ObjectKind::Pol, 2,
     [](EditCopy &c) { setRow(c, rows::pol::TEXTURE, {"grass01.bmp", ""}); }, nullptr, {}},
    {"colour polygon resolution untested", ObjectKind::Pol, 1,
     [](EditCopy &c) { setRow(c, rows::pol::TEXTURE, {"", "900"}); }, nullptr, {}},
    {"polygon range 50 km", ObjectKind::Pol, 1, [](EditCopy &c) { setRow(c, rows::pol::RANGE, {"50", "KM"}); },
     "TextRange", QString::fromLatin1(kRangeMessage)},
    {"polygon empty range reads as 0", ObjectKind::Pol, 1, [](EditCopy &c) { setRow(c, rows::pol::RANGE, {"", "M"}); },
     "TextRange", QString::fromLatin1(kRangeMessage)},
    {"polygon layer 81", ObjectKind::Pol, 1, [](EditCopy &c) { setRow(c, rows::pol::LAYER, {"81"}); }, "TextLayer",
     QString::fromLatin1(kLayerMessage)},
    {"polygon layer 0 is blanked", ObjectKind::Pol, 1, [](EditCopy &c) { setRow(c, rows::pol::LAYER, {"0"}); },
     nullptr, {}},
    {"polygon based on itself", ObjectKind::Pol, 2,
     [](EditCopy &c) { setRow(c, rows::pol::ALTITUDE, {"120", "M", "2"}); }, "TextAltPol",
     QString::fromLatin1(kBaseMessage)},
    {"polygon based beyond the last", ObjectKind::Pol, 2,
     [](EditCopy &c) { setRow(c, rows::pol::ALTITUDE, {"120", "M", "4"}); }, "TextAltPol",
     QString::fromLatin1(kBaseMessage)},
    {"polygon empty base reads as 1", ObjectKind::Pol, 2,
     [](EditCopy &c) { setRow(c, rows::pol::ALTITUDE, {"120", "M", ""}); }, nullptr, {}},
    {"flat polygon base untested", ObjectKind::Pol, 1,
     [](EditCopy &c) { setRow(c, rows::pol::ALTITUDE, {"0", "M", "1"}); }, nullptr, {}},

    // Route 1 is a road, 2 a line with extended spacing, 3 a line of objects.
    {"line spacing 1000 m", ObjectKind::Rte, 2,
     [](EditCopy &c) { setRow(c, rows::rte::ESPACEMENT, {"1000", "M", "10", "M", "0", "M"}); }, "TextSpaceLine",
     QString::fromLatin1(kSpacingMessage)},
    {"line dusk spacing negative", ObjectKind::Rte, 2,
     [](EditCopy &c) { setRow(c, rows::rte::ESPACEMENT, {"10", "M", "-1", "M", "0", "M"}); }, "TextSpaceLine2",
     QString::fromLatin1(kSpacingMessage)},
    {"road spacing untested", ObjectKind::Rte, 1,
     [](EditCopy &c) { setRow(c, rows::rte::ESPACEMENT, {"5000", "M"}); }, nullptr, {}},
    {"objects heading 360", ObjectKind::Rte, 3,
     [](EditCopy &c) { c.object().rows.set(rows::rte::POLY3D, 3, Cell(QStringLiteral("360"))); }, "TextP3dHeading",
     QStringLiteral("Heading value must be numeric,  greater or equal than 0 and less than 360 degrees.")},
    {"objects scale 99", ObjectKind::Rte, 3,
     [](EditCopy &c) { c.object().rows.set(rows::rte::POLY3D, 2, Cell(QStringLiteral("99"))); }, "TextP3dScale",
     QStringLiteral("Scale must be numeric, greater than zero and less than 99.")},
    {"objects macro file missing", ObjectKind::Rte, 3,
     [](EditCopy &c) { c.object().rows.set(rows::rte::POLY3D, 1, Cell(QStringLiteral("@missing.api"))); },
     "TextP3d3Type", QStringLiteral("missing.api%1")},
    {"route empty range reads as 0", ObjectKind::Rte, 1, [](EditCopy &c) { setRow(c, rows::rte::RANGE, {""}); },
     "TextRange", QString::fromLatin1(kRangeMessage)},
    {"route vertical range 4 m", ObjectKind::Rte, 1, [](EditCopy &c) { setRow(c, rows::rte::VRANGE, {"4", "M"}); },
     "TextVRange",
     QStringLiteral("Vertical range must be numeric, greater or equal than 5 meters and less than 10 km.")},
    {"route empty vertical range untested", ObjectKind::Rte, 2,
     [](EditCopy &c) { setRow(c, rows::rte::VRANGE, {"", ""}); }, nullptr, {}},
    {"route layer 90", ObjectKind::Rte, 1, [](EditCopy &c) { setRow(c, rows::rte::LAYER, {"90"}); }, "TextLayer",
     QString::fromLatin1(kLayerMessage)},

    // 3D object 1 is a catalogue macro, 4 a macro file; HANGAR2 is a shape with two heights.
    {"catalogue macro scale 100", ObjectKind::P3d, 1, [](EditCopy &c) { setRow(c, rows::p3d::TAILLE, {"100"}); },
     "TextTaille", QStringLiteral("Scale must be numeric, greater than zero and less than 99.")},
    {"catalogue macro empty scale reads as 1", ObjectKind::P3d, 1,
     [](EditCopy &c) { setRow(c, rows::p3d::TAILLE, {""}); }, nullptr, {}},
    {"3D heading 360", ObjectKind::P3d, 1, [](EditCopy &c) { setRow(c, rows::p3d::ORIENTATION, {"360"}); },
     "TextOrientation",
     QStringLiteral("Bad Heading Entered: 360,  Heading must be numeric, greater or equal than zero and less than 360 "
                    "degrees.")},
    {"3D range 60 km", ObjectKind::P3d, 1, [](EditCopy &c) { setRow(c, rows::p3d::RANGE, {"60", "KM"}); },
     "TextRange", QString::fromLatin1(kRangeMessage)},
    {"shape length 0", ObjectKind::P3d, 1,
     [](EditCopy &c) {
         // HANGAR2 is the two-height shape, so its length, width and both heights are set.
         setRow(c, rows::p3d::TYPE, {"HANGAR2"});
         setRow(c, rows::p3d::LONGUEUR, {"0"});
         setRow(c, rows::p3d::LARGEUR, {"50"});
         // A floor of 10 m and a total of 20 m are in order, so only the zero length is refused.
         setRow(c, rows::p3d::HAUTEUR, {"10", "M", "20", "M"});
     },
     "TextLongueur", QStringLiteral("Length must be numeric, greater than zero and less than 1000 tenths of mm.")},
    {"shape total below the floor", ObjectKind::P3d, 1,
     [](EditCopy &c) {
         setRow(c, rows::p3d::TYPE, {"HANGAR2"});
         setRow(c, rows::p3d::LONGUEUR, {"100"});
         setRow(c, rows::p3d::LARGEUR, {"50"});
         // The stair height of 30 m exceeds the total of 20 m, which gives the total-height
         // refusal.
         setRow(c, rows::p3d::HAUTEUR, {"30", "M", "20", "M"});
     },
     "TextHauteur2", QStringLiteral("Total height must be greater than stair height.")},
    {"single-height shape total untested", ObjectKind::P3d, 1,
     [](EditCopy &c) {
         setRow(c, rows::p3d::TYPE, {"HANGAR1"});
         setRow(c, rows::p3d::LONGUEUR, {"100"});
         setRow(c, rows::p3d::LARGEUR, {"50"});
         // HANGAR1 has one height, so the same 30 m over a total of 0 is not tested.
         setRow(c, rows::p3d::HAUTEUR, {"30", "M", "0", "M"});
     },
     nullptr, {}},
    {"macro file scale 0", ObjectKind::P3d, 4, [](EditCopy &c) { setRow(c, rows::p3d::TAILLE, {"0"}); },
     "txtUserScale", QStringLiteral("Scale (0.00) must be numeric, greater than zero and less than 99.")},
    {"macro file missing", ObjectKind::P3d, 4,
     [](EditCopy &c) { setRow(c, rows::p3d::TYPE, {"@/nowhere/missing.api"}); }, "Text1",
     QStringLiteral("/nowhere/missing.api : this file doesn't exist.")},
};

} // namespace

TEST_F(RulesTest, EachBadStoredValueGivesTheRefusalOfOk)
{
    open(QStringLiteral("airfield.vdn"));
    // One context serves every case, since its lookups depend only on the name passed in.
    const RuleContext c = context();
    for (const ObjectCase &test : kObjectCases) {
        SCOPED_TRACE(test.name);
        // Each case starts from a fresh edit copy of the stored object.
        EditCopy copy = EditCopy::ofObject(doc(), test.kind, test.number);
        // The stored object must pass before the change, so any refusal afterwards is caused by
        // that change.
        ASSERT_TRUE(ObjectRefusals(copy, c).empty());
        test.change(copy);
        const std::vector<Refusal> refusals = ObjectRefusals(copy, c);
        if (!test.control) {
            // The streamed text is only evaluated when the expectation fails, so front() is read
            // only on a non-empty list.
            EXPECT_TRUE(refusals.empty()) << refusals.front().control.toStdString() << ": "
                                          << refusals.front().message.toStdString();
            continue;
        }
        // Exactly one refusal is expected, so a change that also trips another rule fails here.
        ASSERT_EQ(refusals.size(), 1u);
        EXPECT_EQ(refusals[0].control, QString::fromLatin1(test.control));
        // Messages holding %1 get the design-folder text. For @missing.api, the expected text
        // starts with missing.api, so the at sign is not part of the message.
        const QString message = test.message.contains(QLatin1String("%1"))
                                    ? test.message.arg(QStringLiteral(" : this file is missing in the ") + dir.path()
                                                       + QStringLiteral(" folder."))
                                    : test.message;
        EXPECT_EQ(refusals[0].message, message);
    }
}

TEST_F(RulesTest, EveryRefusalOfAnObjectIsListedInTheOrderOfOk)
{
    open(QStringLiteral("airfield.vdn"));
    EditCopy copy = EditCopy::ofObject(doc(), ObjectKind::Pol, 2);
    // Five faults on one polygon: texture missing.bmp is not found, and its resolution of 300 is
    // over 255. The range of 1 m is under 100 m, layer 99 is over 80, and base 2 is the polygon
    // itself.
    setRow(copy, rows::pol::TEXTURE, {"missing.bmp", "300"});
    setRow(copy, rows::pol::RANGE, {"1", "M"});
    setRow(copy, rows::pol::LAYER, {"99"});
    setRow(copy, rows::pol::ALTITUDE, {"120", "M", "2"});
    std::vector<Refusal> refusals = ObjectRefusals(copy, context());
    QStringList controls;
    for (const Refusal &r : refusals)
        controls << r.control;
    // The order is OK's field order, not the order of the edits above.
    EXPECT_EQ(controls, (QStringList{"TextTexture", "TextTextureReso", "TextRange", "TextLayer", "TextAltPol"}));

    // Without the texture test, a texture not found is not refused.
    RuleContext quiet = context();
    // Turning checkTextures off drops only the texture-not-found refusal; the resolution check
    // still runs.
    quiet.checkTextures = false;
    refusals = ObjectRefusals(copy, quiet);
    ASSERT_FALSE(refusals.empty());
    EXPECT_EQ(refusals.front().control, QStringLiteral("TextTextureReso"));
}

TEST_F(RulesTest, EachBadSectionValueGivesTheRefusalOfOk)
{
    open(QStringLiteral("airfield.vdn"));
    struct SectionCase
    {
        const char *name;
        std::function<void(EditCopy &)> change;
        const char *control;
        QString message;
    };
    // Traces: 30000 FEET counts as feet, about 9144 m and under 20000 m, while 30000 M is over the
    // limit. Longitude 180 sits at the excluded limit. The include name miss ing.tvx is expected
    // back as missing.tvx. macroLines[5] lies beyond the design's macro count and is skipped. An
    // exclusion with an empty length is off, so its 5 m width is not tested.
    const SectionCase cases[] = {
        {"scale 0", [](EditCopy &c) { setSection(c, Section::General, rows::general::ECHELLE, {"0"}); },
         "TextGeneralEchelle", QStringLiteral("Scale value must be numeric, greater than 0 and less than 20 cm. ")},
        {"empty scale reads as 0", [](EditCopy &c) { setSection(c, Section::General, rows::general::ECHELLE, {""}); },
         "TextGeneralEchelle", QStringLiteral("Scale value must be numeric, greater than 0 and less than 20 cm. ")},
        {"degrees with decimals",
         [](EditCopy &c) { c.sections().sections[size_t(Section::Reference)].set(rows::reference::LATITUDE, 2, Cell(QStringLiteral("45.5"))); },
         "TextLatDeg", QStringLiteral("Degrees value must be integer. ")},
        {"longitude 180",
         [](EditCopy &c) { c.sections().sections[size_t(Section::Reference)].set(rows::reference::LONGITUDE, 2, Cell(QStringLiteral("180"))); },
         "TextLonDeg",
         QStringLiteral("Degrees value must be numeric, greater or equal than 0 and less than 180 without decimal. ")},
        {"blank name", [](EditCopy &c) { setSection(c, Section::Scene, rows::scene::NOM, {"   "}); }, "TextSceneNom",
         QStringLiteral("Name is mandatory.")},
        {"elevation in any F unit is feet",
         [](EditCopy &c) { setSection(c, Section::Scene, rows::scene::ALTITUDE, {"30000", "FEET"}); }, nullptr, {}},
        {"elevation 30 km", [](EditCopy &c) { setSection(c, Section::Scene, rows::scene::ALTITUDE, {"30000", "M"}); },
         "TextSceneAltitude",
         QStringLiteral("Altitude value must be numeric,  greater than 1000 m below sea level and less than 20000 meters.")},
        {"include file missing", [](EditCopy &c) { setSection(c, Section::Inclure, rows::inclure::OAVI, {"miss ing.tvx"}); },
         "Oavi", QStringLiteral("missing.tvx")},
        {"macro file missing", [](EditCopy &c) { c.sections().macroLines[1].set(1, 1, Cell(QStringLiteral("missing.api"))); },
         "Visuel1", QStringLiteral("missing.api")},
        {"macro beyond the count untested",
         [](EditCopy &c) { c.sections().macroLines[5].set(1, 1, Cell(QStringLiteral("missing.api"))); }, nullptr, {}},
        {"exclusion 50 m long",
         [](EditCopy &c) { setSection(c, Section::Scene, rows::scene::EXCLUSION, {"50", "M", "200", "M", "1"}); },
         "TextLongueur", QStringLiteral("Length must be numeric, greater or equal than 100 m and less than 255 km.")},
        {"exclusion without width",
         [](EditCopy &c) { setSection(c, Section::Scene, rows::scene::EXCLUSION, {"1", "KM", "", "", "1"}); },
         "TextLargeur", QStringLiteral("Width must be numeric, greater or equal than 100 m and less than 255 km.")},
        {"exclusion off untested",
         [](EditCopy &c) { setSection(c, Section::Scene, rows::scene::EXCLUSION, {"", "", "5", "M", "1"}); }, nullptr, {}},
    };
    const RuleContext c = context();
    for (const SectionCase &test : cases) {
        SCOPED_TRACE(test.name);
        // Each case gets a fresh copy of the sections, and the unchanged copy must pass first.
        EditCopy copy = EditCopy::ofSections(doc());
        ASSERT_TRUE(editor_rules::Sections(copy, c).empty());
        test.change(copy);
        const std::vector<Refusal> refusals = editor_rules::Sections(copy, c);
        if (!test.control) {
            EXPECT_TRUE(refusals.empty()) << refusals.front().control.toStdString();
            continue;
        }
        ASSERT_EQ(refusals.size(), 1u);
        EXPECT_EQ(refusals[0].control, QString::fromLatin1(test.control));
        // A missing file's message names the design folder.
        const QString message = test.message.endsWith(QLatin1String(".tvx")) || test.message.endsWith(QLatin1String(".api"))
                                    ? missingInFolder(test.message)
                                    : test.message;
        EXPECT_EQ(refusals[0].message, message);
    }
}

TEST_F(RulesTest, TheExamplesGiveNoRefusal)
{
    // Each example is opened in turn, and each open copies the macro files into the folder again.
    for (const char *name : {"airfield.vdn", "every_kind.vdn"}) {
        SCOPED_TRACE(name);
        open(QString::fromLatin1(name));
        // The macro files of the 3D objects are looked for in the design folder.
        RuleContext c = context();
        // Both lookups are cleared for the object checks, so the predicate that treats names
        // containing missing as absent is not used there.
        c.fileExists = {};
        c.fileFoundAnyCase = {};
        for (ObjectKind kind : {ObjectKind::Pol, ObjectKind::Rte, ObjectKind::P3d}) {
            for (int n = 1; n <= doc().count(kind); ++n) {
                // Each refusal is reported with kind, number, control and message, and the loops
                // go on so every refusal is listed.
                for (const Refusal &r : ObjectRefusals(EditCopy::ofObject(doc(), kind, n), c))
                    ADD_FAILURE() << int(kind) << " " << n << " " << r.control.toStdString() << ": "
                                  << r.message.toStdString();
            }
        }
        // The include files are not part of the examples.
        for (const Refusal &r : editor_rules::Sections(EditCopy::ofSections(doc()), context()))
            ADD_FAILURE() << r.control.toStdString() << ": " << r.message.toStdString();
    }
}
