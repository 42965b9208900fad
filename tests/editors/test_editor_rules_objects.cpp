// The refusals of the point, building and runway editors' OK on stored
// objects, without a window.

#include "editors/EditorRules.h"
#include "editors/PointEditorTables.h"
#include "editors/RunwayRules.h"

#include "SessionFixture.h"

#include "model/PropertyRows.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>

using namespace veldrin;

namespace veldrin {
// Refusals compare by control name and message only, which lets EXPECT_EQ compare whole vectors of
// them. The operator sits in namespace veldrin so that argument-dependent lookup finds it.
bool operator==(const Refusal &a, const Refusal &b)
{
    return a.control == b.control && a.message == b.message;
}
// Google Test calls PrintTo to show a Refusal readably in failure messages instead of dumping its
// bytes.
void PrintTo(const Refusal &r, std::ostream *out)
{
    *out << "{" << r.control.toStdString() << ", \"" << r.message.toStdString() << "\"}";
}
} // namespace veldrin

namespace {

// Expected messages are compared character for character, spacing and punctuation included, so
// these must match the rules' texts exactly.
constexpr const char *kRange = "Range must be numeric, greater or equal than 1 km and less than 255 km.";
constexpr const char *kHeading = "Heading must be numeric, greater or equal than zero and less than 360 degrees.";
constexpr const char *kCom = "Frequency must be numeric, from 118.00 to 135.95 Mhz.";
constexpr const char *kNav = "Frequency must be numeric, from 108.00 to 117.95 Mhz.";
constexpr const char *kFuelWidth = "Width value must be numeric,  greater or equal than 10 m and less than 10 km.";
constexpr const char *kThresholdLength =
    "Length must be empty or numeric, greater than 5 and less than 10000 meters.";
// The ILS range text is the same as the point-object range text.
constexpr const char *kIlsRange = "Range must be numeric, greater or equal than 1 km and less than 255 km.";

// One cell to overwrite in the edit copy before the rules run.
struct Set
{
    int row;
    int column;
    const char *text;
};

// A case names an object, gives its edits, and lists the refusals expected in the order OK reports
// them.
struct Case
{
    const char *name;
    ObjectKind kind;
    int number;
    std::vector<Set> sets;
    std::vector<Refusal> expected;
};

// Builds an expected refusal; the message is read as UTF-8.
Refusal R(const char *control, const char *message)
{
    return {QString::fromLatin1(control), QString::fromUtf8(message)};
}

// The session fixture supplies session, prefs and the example path lookup. This class adds the
// rule context and a helper that edits a copy and collects its refusals.
struct ObjectRulesTest : sessiontest::SessionFixture, ::testing::Test
{
    void open(const char *example)
    {
        ASSERT_TRUE(session->openFromCommandLine(this->example(QString::fromLatin1(example))));
    }
    SceneryDocument &doc() { return session->document(); }
    RuleContext context()
    {
        RuleContext c;
        c.doc = &doc();
        // fsVersion follows the session's preferences.
        c.fsVersion = prefs.FSVersion;
        // None of these editors looks at a file.
        c.textureFound = [](const QString &) -> bool { ADD_FAILURE() << "texture looked up"; return true; };
        c.fileExists = [](const QString &) -> bool { ADD_FAILURE() << "file looked up"; return true; };
        return c;
    }
    std::vector<Refusal> refusalsOf(ObjectKind kind, int number, const std::vector<Set> &sets)
    {
        // The edits go into an edit copy, so the opened document stays as loaded for the next
        // case.
        EditCopy copy = EditCopy::ofObject(doc(), kind, number);
        for (const Set &s : sets)
            copy.object().rows.set(s.row, s.column, Cell(QString::fromUtf8(s.text)));
        return ObjectRefusals(copy, context());
    }
};

// The eight object kinds whose editors these tests cover, used by the whole-file sweeps below.
const ObjectKind kMyKinds[] = {ObjectKind::Pos, ObjectKind::Ati, ObjectKind::Ndb, ObjectKind::Vor,
                               ObjectKind::Dyn, ObjectKind::Fue, ObjectKind::Pis, ObjectKind::Bat};

} // namespace

// Each case changes a clean object of every_kind.vdn and expects exactly the
// refusals listed, in OK's order.
TEST_F(ObjectRulesTest, OneBadValueGivesExactlyItsRefusal)
{
    open("every_kind.vdn");
    using namespace rows;
    // Traces: an ATIS range of 0.9 KM is kept as 0 km, under 1 km. 25000 FT is exactly 7620 m,
    // which the excluded limit refuses. A 40000 FT threshold is about 12192 m, over 10000, and a 2
    // M stopway is not above 5. An outer marker of 25 km is over 20.
    const std::vector<Case> cases = {
        // Point objects
        {"atis frequency", ObjectKind::Ati, 1, {{ati::FREQUENCE, 1, "140"}}, {R("TextFrequence", kCom)}},
        {"atis range stored as its integer part", ObjectKind::Ati, 1, {{ati::PORTEE, 1, "0.9"}, {ati::PORTEE, 2, "KM"}},
         {R("TextRange", kRange)}},
        {"atis third runway", ObjectKind::Ati, 1, {{ati::PISTES, 3, "37"}},
         {R("TextPistes2", "Runway ID must be numeric, from 01 to 36.")}},
        {"atis blank message", ObjectKind::Ati, 1, {{ati::TEXTE, 1, "   "}},
         {R("TextTexte", "Atis message is mandatory.")}},
        {"vor frequency not a number", ObjectKind::Vor, 1, {{vor::FREQUENCE, 1, "113x"}}, {R("TextFrequence", kNav)}},
        {"vor name", ObjectKind::Vor, 1, {{vor::NOM, 2, ""}}, {R("TextNom2", "VOR name is mandatory.")}},
        {"vor range and ID listed together", ObjectKind::Vor, 1, {{vor::PORTEE, 1, "300"}, {vor::NOM, 1, " "}},
         {R("TextRange", kRange), R("TextNom1", "VOR ID is mandatory.")}},
        {"ndb frequency", ObjectKind::Ndb, 1, {{ndb::FREQUENCE, 1, "150"}},
         {R("TextFrequence", "Frequency must be numeric, from 200 to 1699.9 Khz.")}},
        {"position heading", ObjectKind::Pos, 1, {{pos::CAP, 1, "360"}}, {R("TextOrientation", kHeading)}},
        {"position com", ObjectKind::Pos, 1, {{pos::COM, 1, "136"}}, {R("TextCom", kCom)}},
        {"position obi2", ObjectKind::Pos, 1, {{pos::OBI2, 1, "abc"}},
         {R("TextObi2", "Obi2 must be numeric, greater or equal than zero and less than 360 degrees.")}},
        {"dynamic heading", ObjectKind::Dyn, 1, {{dyn::ORIENTATION, 1, "-1"}}, {R("TextOrientation", kHeading)}},
        {"fuel width empty reads as 0", ObjectKind::Fue, 1, {{fue::LARGEUR, 1, ""}}, {R("TextLargeur", kFuelWidth)}},
        {"fuel width stored as its integer part", ObjectKind::Fue, 1, {{fue::LARGEUR, 1, "9.9"}, {fue::LARGEUR, 2, "M"}},
         {R("TextLargeur", kFuelWidth)}},
        // Building
        {"building length", ObjectKind::Bat, 2, {{bat::LONGUEUR, 1, "0.5"}},
         {R("TextLongueur", "Length must be numeric, greater than zero and less than 1000 tenths of mm.")}},
        {"building height", ObjectKind::Bat, 2, {{bat::HAUTEUR, 1, "100"}},
         {R("TextHauteur", "Height must be numeric, greater than zero and less than 99 floors.")}},
        {"building heading", ObjectKind::Bat, 2, {{bat::ORIENTATION, 1, "360"}}, {R("TextOrientation", kHeading)}},
        // Runway
        {"runway length excludes its limit", ObjectKind::Pis, 1, {{pis::LONGUEUR, 1, "25000"}, {pis::LONGUEUR, 2, "FT"}},
         {R("TextLongueur", "Length must be numeric, greater than 5 and less than 7620 meters (FS limits).")}},
        {"runway width", ObjectKind::Pis, 1, {{pis::LARGEUR, 1, "5"}},
         {R("TextLargeur", "Width must be numeric, greater than 5 and less than 175 meters (FS limits).")}},
        {"runway id shown as 00", ObjectKind::Pis, 1, {{pis::ID, 1, "X"}},
         {R("TextId1", "Runway ID must be numeric, greater or equal than 01 and less or equal than 36.")}},
        {"threshold displaced end 1", ObjectKind::Pis, 1, {{pis::SEUILDEBUT, 2, "4"}},
         {R("TextDecale1", kThresholdLength)}},
        {"threshold both lengths of end 2", ObjectKind::Pis, 1,
         {{pis::SEUILFIN, 1, "3"}, {pis::SEUILFIN, 2, "40000"}, {pis::SEUILFIN, 3, "FT"}, {pis::SEUILFIN, 4, "2"},
          {pis::SEUILFIN, 5, "M"}},
         {R("TextDecale2", kThresholdLength), R("TextStopway2", kThresholdLength)}},
        {"approach strobes", ObjectKind::Pis, 1, {{pis::SIGNALFIN, 3, "16"}},
         {R("TextStrobes2", "Strobe value must be set between 0 and 15.")}},
        {"ils frequency", ObjectKind::Pis, 1, {{pis::ILSDEBUT, 1, "112"}},
         {R("TextFrequence1", "Frequency must be numeric, from 108.00 to 111.95 Mhz.")}},
        {"ils of end 2 lists every field", ObjectKind::Pis, 1, {{pis::ILSFIN, 1, "99"}, {pis::ILSFINRANGE, 1, "0.1"}},
         {R("TextFrequence2", "Frequency must be numeric, from 108.00 to 111.95 Mhz."),
          R("TextAngle2", "Glide angle must be numeric, from 1 to 10 degrees."), R("TextRange2", kIlsRange),
          R("TextId2", "ILS ID is mandatory."), R("TextNom2", "ILS name is mandatory.")}},
        {"outer marker of end 2", ObjectKind::Pis, 1, {{pis::OMFIN, 1, "25"}, {pis::OMFIN, 2, "KM"}},
         {R("TextDistance6", "Distance must be numeric, greater than 0 and less than 20 kilometers.")}},
        {"vasi angle", ObjectKind::Pis, 1, {{pis::VASIDEBUT, 3, "11"}},
         {R("TextAngle1", "VASI angle must be numeric, from 1 to 10 degrees.")}},
        {"papi angle", ObjectKind::Pis, 1, {{pis::PAPIFIN, 1, "1"}, {pis::PAPIFIN, 2, "3x"}},
         {R("TextAngle2", "PAPI angle must be numeric, from 1 to 10 degrees.")}},
        {"t-vasi angle", ObjectKind::Pis, 1, {{pis::TVASIDEBUT, 1, "3"}, {pis::TVASIDEBUT, 2, "0.5"}},
         {R("TextAngle1", "T-VASI angle must be numeric, from 1 to 10 degrees.")}},
        {"runway fields before options", ObjectKind::Pis, 1, {{pis::VASIDEBUT, 3, "0.2"}, {pis::CAP, 1, "400"}},
         {R("TextOrientation", kHeading), R("TextAngle1", "VASI angle must be numeric, from 1 to 10 degrees.")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Stops the case if the example has fewer objects of that kind than the case names.
        ASSERT_LE(c.number, doc().count(c.kind));
        // The unedited object must pass first, so any refusal below comes from the listed edits
        // alone.
        EXPECT_TRUE(refusalsOf(c.kind, c.number, {}).empty());
        // The full vectors are compared, so an extra refusal or a different order also fails.
        EXPECT_EQ(refusalsOf(c.kind, c.number, c.sets), c.expected);
    }
}

// Values OK tidies before its test pass as it would pass them, and options
// that are off are not tested.
TEST_F(ObjectRulesTest, ValuesTidiedOrSwitchedOffAreNotRefused)
{
    open("every_kind.vdn");
    using namespace rows;
    // Traces: 10.7 is taken as 10, meeting the 10 m width floor, and 35.6 becomes 36, the top
    // runway ID. A threshold length or VASI angle of 0 is tidied before testing. An option
    // switched off by its first cell or a 0 angle skips its other values, however bad they are.
    const std::vector<Case> cases = {
        {"fuel width taken as its integer part", ObjectKind::Fue, 1, {{fue::LARGEUR, 1, "10.7"}}, {}},
        {"runway id rounded to its 00 form", ObjectKind::Pis, 1, {{pis::ID, 1, "35.6"}}, {}},
        {"threshold length 0 shown empty", ObjectKind::Pis, 1, {{pis::SEUILDEBUT, 2, "0"}}, {}},
        {"threshold off", ObjectKind::Pis, 1, {{pis::SEUILFIN, 1, ""}, {pis::SEUILFIN, 2, "2"}}, {}},
        {"ils off", ObjectKind::Pis, 1, {{pis::ILSFIN, 1, ""}, {pis::ILSFIN, 3, "50"}}, {}},
        {"marker off", ObjectKind::Pis, 1, {{pis::MMFIN, 1, "0"}, {pis::MMFIN, 2, "XX"}}, {}},
        {"vasi angle 0 shown as 3", ObjectKind::Pis, 1, {{pis::VASIDEBUT, 3, "0"}}, {}},
        {"vasi off", ObjectKind::Pis, 1, {{pis::VASIFIN, 1, "0"}, {pis::VASIFIN, 3, "50"}}, {}},
        {"papi off by its angle", ObjectKind::Pis, 1, {{pis::PAPIFIN, 1, "1"}, {pis::PAPIFIN, 2, "0"}}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(refusalsOf(c.kind, c.number, c.sets), c.expected);
    }
}

// Every object of these kinds in the example airfield passes.
TEST_F(ObjectRulesTest, TheExampleAirfieldListsNothing)
{
    open("airfield.vdn");
    // Every object of each covered kind is checked unedited, numbered from 1 up to count.
    for (ObjectKind kind : kMyKinds)
        for (int n = 1; n <= doc().count(kind); ++n) {
            // The trace names the kind by its integer value and the object number.
            SCOPED_TRACE(testing::Message() << int(kind) << " " << n);
            EXPECT_EQ(refusalsOf(kind, n, {}), std::vector<Refusal>{});
        }
    // Dyn2 is checked on an edit copy of the sections rather than of an object.
    EXPECT_TRUE(editor_rules::Dyn2(EditCopy::ofSections(doc()), context()).empty());
}

// every_kind.vdn keeps a few values OK would refuse on purpose (a closed
// ATIS, a VOR without a name): exactly those are listed, nothing else.
TEST_F(ObjectRulesTest, EveryKindListsOnlyItsDeliberateFaults)
{
    open("every_kind.vdn");
    // Refusals are gathered by kind, then by object number, so the expected list follows that
    // order.
    std::vector<Refusal> all;
    for (ObjectKind kind : kMyKinds)
        for (int n = 1; n <= doc().count(kind); ++n)
            for (const Refusal &r : refusalsOf(kind, n, {}))
                all.push_back(r);
    EXPECT_EQ(all, (std::vector<Refusal>{R("TextRange", kRange),
                                          R("TextPistes2", "Runway ID must be numeric, from 01 to 36."),
                                          R("TextNom1", "VOR ID is mandatory."),
                                          R("TextNom2", "VOR name is mandatory.")}));
    EditCopy sections = EditCopy::ofSections(doc());
    // Requires the example to hold the dyn2 section, so the empty result comes from checking it.
    ASSERT_TRUE(sections.sections().dyn2Present);
    EXPECT_TRUE(editor_rules::Dyn2(sections, context()).empty());
}

// The option dialogs' functions on plain values: the dialogs refuse with the
// first of them.
TEST(RunwayOptionRules, PartsListEveryRefusalInFieldOrder)
{
    // The empty angle is tidied to 0, which the angle rule still refuses, and the empty name is
    // refused too; the frequency, range and ID pass.
    IlsPart ils{QStringLiteral("108"), QString(), {QStringLiteral("2"), 0}, QStringLiteral("IXX"), QString()};
    TidyIlsPart(ils);
    EXPECT_EQ(ils.angle, QStringLiteral("0"));
    const OptionRefusals refusals = IlsPartRefusals(ils);
    ASSERT_EQ(refusals.size(), 2u);
    EXPECT_EQ(refusals[0].field, IlsAngle);
    EXPECT_EQ(refusals[1].field, IlsName);
    // plainTitle is false for this angle refusal and true for the stopway one below.
    EXPECT_FALSE(refusals[0].plainTitle);

    // Lengths are tested in metres: 11 NM is 20.4 km, 16 ft 4.9 m.
    ASSERT_EQ(MarkerPartRefusals({QStringLiteral("11"), 1}).size(), 1u);
    // 10 NM is 18.52 km, inside the 20 km marker limit.
    EXPECT_TRUE(MarkerPartRefusals({QStringLiteral("10"), 1}).empty());
    // Only the second length, the stopway, is given: 16 with unit 1.
    const OptionRefusals threshold = ThresholdPartRefusals({{}, {QStringLiteral("16"), 1}});
    ASSERT_EQ(threshold.size(), 1u);
    EXPECT_EQ(threshold[0].field, ThresholdStopway);
    EXPECT_TRUE(threshold[0].plainTitle);
    // 17 ft is about 5.18 m, above 5.
    EXPECT_TRUE(ThresholdPartRefusals({{}, {QStringLiteral("17"), 1}}).empty());
}
