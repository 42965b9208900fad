// The editors of the point-like objects (ATIS, VOR, NDB, initial position,
// dynamic object, fuel area), driven through their real dialogs on the example
// airfield, whose object 1 of each kind holds valid values.

#include "PointEditors.h"

#include "ColourBox.h"
#include "ObjectEditors.h"

#include "DialogTestSupport.h"
#include "GuiSupport.h"
#include "EditorFixture.h"

#include "mapview/MapView.h"
#include "model/Version.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace veldrin;
using namespace sessiontest;

namespace {

// Drives each point editor as a user would: CreatePointEditor opens a real dialog on object 1 of a
// kind, type() replaces the text of a named line edit and may pick its unit, and ok() clicks OK so
// the editor's own checks run. Each test then reads back the fixture's message sink, the document
// cells and the session's undo stack. The table-driven tests loop over many cases inside one
// fixture, so document edits from earlier cases persist and undo counts are compared with a count
// taken just before each case. SCOPED_TRACE labels every failure with the kind, field and value.
constexpr int kKeep = -1;   // leave the unit box as loaded
constexpr int kMetres = 0, kKilometres = 2, kNauticalMiles = 3;

// doc(), session, services, sink and helpTopics are not declared here and come from EditorFixture;
// gtest builds a fresh fixture for each TEST_F, so every test starts from the example airfield.
struct PointEditorsTest : editortest::EditorFixture, ::testing::Test
{
    // The helper takes (kind, row, column, n) while doc().cell takes (kind, n, row, column); the
    // defaults read column 1 of object 1.
    QString cell(ObjectKind kind, int row, int column = 1, int n = 1)
    {
        return doc().cell(kind, n, row, column).text();
    }
    // The write goes through beginChange/endChange so it is recorded like any edit, then the stack
    // is marked clean; tests that call this compare undo counts with a count taken afterwards
    // rather than with zero.
    void setCell(ObjectKind kind, int row, int column, const QString &text, int n = 1)
    {
        session->beginChange(ChangeScope::object(kind, n));
        doc().setCell(kind, n, row, column, Cell(text));
        session->endChange();
        session->undoStack().setClean();
    }
    // EXPECT rather than ASSERT because gtest's ASSERT macros need a function returning void;
    // showing the dialog makes the later visibility and focus checks meaningful.
    std::unique_ptr<PointEditor> open(ObjectKind kind, int n = 1)
    {
        auto e = CreatePointEditor(services, *session, kind, n);
        EXPECT_NE(e, nullptr);
        e->show();
        return e;
    }
    // Looks a line edit up by its object name, which the tables give in the dialog's own naming; a
    // miss is reported with that name.
    static QLineEdit *edit(QWidget &e, const char *name)
    {
        auto *w = e.findChild<QLineEdit *>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // A field's unit box is the combo named after it with ".unit" appended; this returns null for
    // fields without one, and type() only dereferences it when a unit is asked for.
    static QComboBox *units(QWidget &e, const char *name)
    {
        return e.findChild<QComboBox *>(QString::fromLatin1(name) + QStringLiteral(".unit"));
    }
    // Types a value into a text box as the user would: whole text replaced.
    static void type(QWidget &e, const char *name, const QString &text, int unit = kKeep)
    {
        QLineEdit *w = edit(e, name);
        // Focus first so the key events below go to this box.
        w->setFocus();
        // Selecting all and deleting empties the box, so the typed text replaces the loaded value
        // instead of being appended to it.
        w->selectAll();
        QTest::keyClick(w, Qt::Key_Delete);
        QTest::keyClicks(w, text);
        // The unit is chosen after the text; index 1, the feet item as
        // UnitBoxesFollowTheStoredWord shows, has no constant here.
        if (unit != kKeep)
            units(e, name)->setCurrentIndex(unit);
    }
    // Clicking the real OK button runs the editor's validation and writing exactly as a user's
    // click would.
    static void ok(PointEditor &e) { QTest::mouseClick(e.okButton(), Qt::LeftButton); }
};

// The expected title of the VOR and initial-position refusals; every other kind expects
// ErrorTitle().
QString plainTitle() { return QStringLiteral("Veldrin"); }

// ---------------------------------------------------------------------------
// Every test of every dialog: a bad value is refused with its message and the
// dialog's title, the focus goes to the field, nothing is written.

struct Refusal
{
    ObjectKind kind;
    const char *field;
    const char *value;
    // A unit index such as kKilometres, or kKeep to leave the box as loaded.
    int unit;
    // Compared verbatim with the shown message, so spelling and spacing must match the editor's
    // text exactly.
    const char *message;
    bool plainTitle;   // "Veldrin" rather than "Veldrin <version> Error"
};

const char kAtisFrequency[] = "Frequency must be numeric, from 118.00 to 135.95 Mhz.";
const char kNavFrequency[] = "Frequency must be numeric, from 108.00 to 117.95 Mhz.";
const char kRange[] = "Range must be numeric, greater or equal than 1 km and less than 255 km.";
const char kHeading[] = "Heading must be numeric, greater or equal than zero and less than 360 degrees.";
const char kWidth[] = "Width value must be numeric,  greater or equal than 10 m and less than 10 km.";

// One bad value per row for object 1. Range is checked in kilometres after conversion: 999 with
// metres is below 1 km, and "20km" fails as non-numeric. Width is checked in metres: 9 m is under
// 10 m, and 6 NM is 6 × 1852 = 11112 m, at or over 10 km.
const Refusal kRefusals[] = {
    {ObjectKind::Ati, "TextFrequence", "117.99", kKeep, kAtisFrequency, false},
    {ObjectKind::Ati, "TextFrequence", "136", kKeep, kAtisFrequency, false},
    {ObjectKind::Ati, "TextRange", "0.5", kKilometres, kRange, false},
    {ObjectKind::Ati, "TextRange", "256", kKilometres, kRange, false},
    {ObjectKind::Ati, "TextRange", "999", kMetres, kRange, false},
    {ObjectKind::Ati, "TextPistes0", "0", kKeep, "Runway ID must be numeric, from 01 to 36.", false},
    {ObjectKind::Ati, "TextPistes3", "37", kKeep, "Runway ID must be numeric, from 01 to 36.", false},
    {ObjectKind::Ati, "TextTexte", "   ", kKeep, "Atis message is mandatory.", false},
    {ObjectKind::Vor, "TextFrequence", "113x", kKeep, kNavFrequency, true},
    {ObjectKind::Vor, "TextFrequence", "118", kKeep, kNavFrequency, true},
    {ObjectKind::Vor, "TextRange", "20km", kKeep, kRange, true},
    // 0.6 NM is 1111 metres, but the integer 0 is what would be stored.
    {ObjectKind::Vor, "TextRange", "0.6", kNauticalMiles, kRange, true},
    {ObjectKind::Vor, "TextNom1", " ", kKeep, "VOR ID is mandatory.", true},
    {ObjectKind::Vor, "TextNom2", "", kKeep, "VOR name is mandatory.", true},
    {ObjectKind::Ndb, "TextFrequence", "1700", kKeep, "Frequency must be numeric, from 200 to 1699.9 Khz.", false},
    {ObjectKind::Ndb, "TextFrequence", "199", kKeep, "Frequency must be numeric, from 200 to 1699.9 Khz.", false},
    {ObjectKind::Ndb, "TextRange", "0.9", kKilometres, kRange, false},
    {ObjectKind::Ndb, "TextNom1", "", kKeep, "Ndb ID is mandatory.", false},
    {ObjectKind::Ndb, "TextNom2", "  ", kKeep, "Ndb name is mandatory.", false},
    {ObjectKind::Pos, "TextNom", "  ", kKeep, "Location name is mandatory.", true},
    {ObjectKind::Pos, "TextOrientation", "360", kKeep, kHeading, true},
    {ObjectKind::Pos, "TextOrientation", "9a", kKeep, kHeading, true},
    {ObjectKind::Pos, "TextCom", "117.9", kKeep, kAtisFrequency, true},
    {ObjectKind::Pos, "TextCom", "136", kKeep, kAtisFrequency, true},
    {ObjectKind::Pos, "TextObi1", "-1", kKeep,
     "OBI1 must be numeric, greater or equal than zero and less than 360 degrees.", true},
    {ObjectKind::Pos, "TextNav1", "118", kKeep, kNavFrequency, true},
    {ObjectKind::Pos, "TextObi2", "400", kKeep,
     "Obi2 must be numeric, greater or equal than zero and less than 360 degrees.", true},
    {ObjectKind::Pos, "TextNav2", "107.9", kKeep, kNavFrequency, true},
    {ObjectKind::Dyn, "TextOrientation", "360", kKeep, kHeading, false},
    {ObjectKind::Dyn, "TextOrientation", "-1", kKeep, kHeading, false},
    {ObjectKind::Fue, "TextLargeur", "9", kMetres, kWidth, false},
    {ObjectKind::Fue, "TextLargeur", "6", kNauticalMiles, kWidth, false},
    {ObjectKind::Fue, "TextLargeur", "", kMetres, kWidth, false},
    // 0.05 km is 50 metres, but the integer 0 is what would be stored.
    {ObjectKind::Fue, "TextLargeur", "0.05", kKilometres, kWidth, false},
};

} // namespace

TEST_F(PointEditorsTest, EveryTestRefusesItsBadValueWithTheDialogsTitle)
{
    for (const Refusal &r : kRefusals) {
        SCOPED_TRACE(std::string(KindTableOf(r.kind).code) + " " + r.field + " = '" + r.value + "'");
        // Cleared per case so that exactly one message means this case's refusal.
        sink.messages.clear();
        // A copy of the object as loaded, to prove afterwards that nothing was written.
        const DesignObject before = *doc().object(r.kind, 1);
        auto e = open(r.kind);
        type(*e, r.field, QString::fromLatin1(r.value), r.unit);
        ok(*e);
        // A refused OK leaves the dialog open.
        EXPECT_TRUE(e->isVisible());
        // ASSERT ends the whole test, not just this case, if the message count is wrong.
        ASSERT_EQ(sink.messages.size(), 1u);
        EXPECT_EQ(sink.messages[0].text, QString::fromLatin1(r.message));
        EXPECT_EQ(sink.messages[0].title, r.plainTitle ? plainTitle() : ErrorTitle());
        EXPECT_EQ(sink.messages[0].icon, MessageIcon::Error);
        // Lets the pending focus change be delivered before hasFocus is checked.
        QApplication::processEvents();
        EXPECT_TRUE(edit(*e, r.field)->hasFocus());
        EXPECT_TRUE(doc().object(r.kind, 1)->sameContent(before));
        // Nothing else in this test changes the document, so no refusal may leave any undo step.
        EXPECT_EQ(session->undoStack().count(), 0);
    }
}

// ---------------------------------------------------------------------------
// The edges: values on either side of a bound, and what is stored.

namespace {

struct Edge
{
    ObjectKind kind;
    const char *field;
    const char *value;
    int unit;
    bool passes;
    int row;
    int column;
    const char *stored;   // the cell after OK (passes), the text shown after OK (refused)
};

// Passing values are stored as integers where the row holds one: 1.9 km becomes "1", 359.9 degrees
// "359" and 12.8 m "12". TextPistes1 lands in column 2 here and TextPistes2 in column 3 in the
// ATIS message test. Refused width values are rewritten in the box before refusal: empty shows
// "0", 9.9 shows "9".
const Edge kEdges[] = {
    {ObjectKind::Ati, "TextRange", "255", kKilometres, true, rows::ati::PORTEE, 1, "255"},
    {ObjectKind::Ati, "TextRange", "256", kKilometres, false, rows::ati::PORTEE, 1, "256"},
    {ObjectKind::Ati, "TextRange", "0.5", kKilometres, false, rows::ati::PORTEE, 1, "0.5"},
    {ObjectKind::Ati, "TextRange", "1.9", kKilometres, true, rows::ati::PORTEE, 1, "1"},
    {ObjectKind::Ati, "TextPistes1", "36", kKeep, true, rows::ati::PISTES, 2, "36"},
    {ObjectKind::Ati, "TextFrequence", "135.95", kKeep, true, rows::ati::FREQUENCE, 1, "135.95"},
    {ObjectKind::Vor, "TextFrequence", "117.95", kKeep, true, rows::vor::FREQUENCE, 1, "117.95"},
    {ObjectKind::Ndb, "TextFrequence", "1699.9", kKeep, true, rows::ndb::FREQUENCE, 1, "1699.9"},
    {ObjectKind::Ndb, "TextFrequence", "1700", kKeep, false, rows::ndb::FREQUENCE, 1, "1700"},
    {ObjectKind::Pos, "TextCom", "135.95", kKeep, true, rows::pos::COM, 1, "135.95"},
    {ObjectKind::Pos, "TextCom", "135.96", kKeep, false, rows::pos::COM, 1, "135.96"},
    {ObjectKind::Pos, "TextOrientation", "359.9", kKeep, true, rows::pos::CAP, 1, "359"},
    {ObjectKind::Dyn, "TextOrientation", "359", kKeep, true, rows::dyn::ORIENTATION, 1, "359"},
    {ObjectKind::Fue, "TextLargeur", "10", kMetres, true, rows::fue::LARGEUR, 1, "10"},
    {ObjectKind::Fue, "TextLargeur", "5", kKilometres, true, rows::fue::LARGEUR, 1, "5"},
    {ObjectKind::Fue, "TextLargeur", "12.8", kMetres, true, rows::fue::LARGEUR, 1, "12"},
    // An empty width becomes "0" and a refused one its integer part.
    {ObjectKind::Fue, "TextLargeur", "", kMetres, false, rows::fue::LARGEUR, 1, "0"},
    {ObjectKind::Fue, "TextLargeur", "0.05", kKilometres, false, rows::fue::LARGEUR, 1, "0"},
    {ObjectKind::Fue, "TextLargeur", "9.9", kMetres, false, rows::fue::LARGEUR, 1, "9"},
};

} // namespace

TEST_F(PointEditorsTest, ValuesAtTheBoundsPassOrAreRefused)
{
    for (const Edge &c : kEdges) {
        SCOPED_TRACE(std::string(KindTableOf(c.kind).code) + " " + c.field + " = '" + c.value + "'");
        sink.messages.clear();
        // Passing cases earlier in the loop add steps and change object 1, so the count is taken
        // per case.
        const int steps = session->undoStack().count();
        auto e = open(c.kind);
        type(*e, c.field, QString::fromLatin1(c.value), c.unit);
        ok(*e);
        if (c.passes) {
            // Accepted means the dialog closed through OK after the checks passed.
            EXPECT_EQ(e->result(), QDialog::Accepted);
            EXPECT_TRUE(sink.messages.empty());
            EXPECT_EQ(cell(c.kind, c.row, c.column), QString::fromLatin1(c.stored));
            EXPECT_EQ(session->undoStack().count(), steps + 1);
        } else {
            EXPECT_TRUE(e->isVisible());
            EXPECT_EQ(sink.messages.size(), 1u);
            // For a refusal this is the box text after OK, which may differ from what was typed.
            EXPECT_EQ(edit(*e, c.field)->text(), QString::fromLatin1(c.stored));
            EXPECT_EQ(session->undoStack().count(), steps);
        }
    }
}

TEST_F(PointEditorsTest, AnEmptyTacanCellOpensWithVorTacChecked)
{
    // "", "O" and "n" all open with the box checked; only "N" in either case leaves it unchecked.
    for (const char *tacan : {"", "O", "n", "N"}) {
        setCell(ObjectKind::Vor, rows::vor::TACAN, 1, QString::fromLatin1(tacan));
        auto e = open(ObjectKind::Vor);
        EXPECT_EQ(e->findChild<QCheckBox *>(QStringLiteral("CheckTacan"))->isChecked(),
                  QByteArray(tacan).toUpper() != "N")
            << tacan;
    }
    // Written back as "O".
    setCell(ObjectKind::Vor, rows::vor::TACAN, 1, QString());
    auto e = open(ObjectKind::Vor);
    ok(*e);
    EXPECT_EQ(cell(ObjectKind::Vor, rows::vor::TACAN), QStringLiteral("O"));
}

// ---------------------------------------------------------------------------
// OK: one undo step, the rows written, the legacy cells emptied, the navaid
// display switched on for the stations only.

TEST_F(PointEditorsTest, OkWritesOneUndoStepAndTheStationsSwitchTheNavaidsOn)
{
    // showsNavaids marks the kinds whose OK turns the navaid display on.
    struct Case
    {
        ObjectKind kind;
        int commentRow;
        bool showsNavaids;
    };
    const Case cases[] = {
        {ObjectKind::Ati, rows::ati::COMMENT, true}, {ObjectKind::Vor, rows::vor::COMMENT, true},
        {ObjectKind::Ndb, rows::ndb::COMMENT, true}, {ObjectKind::Pos, rows::pos::COMMENT, false},
        {ObjectKind::Dyn, rows::dyn::COMMENT, false}, {ObjectKind::Fue, rows::fue::COMMENT, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(KindTableOf(c.kind).code);
        // Both switches start off so the test can see OK turn them on.
        session->preferences().ShowNav = false;
        session->map().display.showNav = false;
        const DesignObject before = *doc().object(c.kind, 1);
        const int steps = session->undoStack().count();

        // Cancel writes nothing, even after typing.
        {
            auto e = open(c.kind);
            type(*e, "TextComment", QStringLiteral("cancelled"));
            // Escape rejects the dialog, which must discard the typed comment.
            QTest::keyClick(e.get(), Qt::Key_Escape);
            EXPECT_EQ(e->result(), QDialog::Rejected);
        }
        EXPECT_TRUE(doc().object(c.kind, 1)->sameContent(before));
        // A cancelled station editor leaves the navaid display off.
        EXPECT_FALSE(session->map().display.showNav);

        auto e = open(c.kind);
        type(*e, "TextComment", QStringLiteral("edited"));
        ok(*e);
        EXPECT_EQ(e->result(), QDialog::Accepted);
        EXPECT_EQ(cell(c.kind, c.commentRow), QStringLiteral("edited"));
        EXPECT_EQ(session->undoStack().count(), steps + 1);
        // OK sets both the stored preference and the live map flag, and only for ATIS, VOR and
        // NDB.
        EXPECT_EQ(session->preferences().ShowNav, c.showsNavaids);
        EXPECT_EQ(session->map().display.showNav, c.showsNavaids);
        // The whole OK, comment and any legacy cells alike, is undone as one step.
        session->undo();
        EXPECT_TRUE(doc().object(c.kind, 1)->sameContent(before));
        // Redo puts the step back so the stack holds it for the rest of the test.
        session->redo();
    }
}

TEST_F(PointEditorsTest, OkEmptiesTheLegacyPlacement)
{
    for (ObjectKind kind : {ObjectKind::Ati, ObjectKind::Vor, ObjectKind::Ndb}) {
        SCOPED_TRACE(KindTableOf(kind).code);
        // The ATIS row numbers are used for VOR and NDB too, so this relies on the three kinds
        // sharing those rows.
        setCell(kind, rows::ati::ANGLE, 1, QStringLiteral("45"));
        setCell(kind, rows::ati::DISTANCE, 1, QStringLiteral("2"));
        setCell(kind, rows::ati::DISTANCE, 2, QStringLiteral("KM"));
        const int steps = session->undoStack().count();
        auto e = open(kind);
        ok(*e);
        EXPECT_EQ(cell(kind, rows::ati::ANGLE), QString());
        EXPECT_EQ(cell(kind, rows::ati::DISTANCE), QString());
        EXPECT_EQ(session->undoStack().count(), steps + 1);
    }
    // Fills columns 1 to 7 of both coordinate rows of the initial position, all of which OK must
    // empty.
    for (int row : {rows::pos::LATITUDE, rows::pos::LONGITUDE})
        for (int c = 1; c <= 7; ++c)
            setCell(ObjectKind::Pos, row, c, QStringLiteral("N%1").arg(c));
    auto e = open(ObjectKind::Pos);
    ok(*e);
    for (int row : {rows::pos::LATITUDE, rows::pos::LONGITUDE})
        for (int c = 1; c <= 7; ++c)
            EXPECT_EQ(cell(ObjectKind::Pos, row, c), QString()) << row << " " << c;
}

TEST_F(PointEditorsTest, TheAtisMessageIsStoredWithoutAccents)
{
    auto e = open(ObjectKind::Ati);
    // Typed letters beyond ASCII arrive as inserted text.
    QLineEdit *message = edit(*e, "TextTexte");
    // clear() and insert() stand in for typing, as the comment above explains.
    message->clear();
    message->insert(QStringLiteral("Météo à Hôtel île Sûr"));
    // "09" is typed so the stored runway number can be checked below.
    type(*e, "TextPistes2", QStringLiteral("09"));
    ok(*e);
    // Each accented letter is stored as its plain letter; the other characters stay as they were.
    EXPECT_EQ(cell(ObjectKind::Ati, rows::ati::TEXTE), QStringLiteral("Meteo a Hotel ile Sur"));
    // Runway numbers are integers: the leading zero goes.
    EXPECT_EQ(cell(ObjectKind::Ati, rows::ati::PISTES, 3), QStringLiteral("9"));
}

// ---------------------------------------------------------------------------
// The dynamic object: the type chooses the colour boxes and their labels.

TEST_F(PointEditorsTest, TheDynamicTypeChoosesItsColourBoxes)
{
    struct Case
    {
        const char *code;
        const char *item;
        // An empty list makes all five null, so those types hide every box.
        std::array<const char *, 5> labels;   // null: box hidden
    };
    const Case cases[] = {
        {"CESSNA", "Cessna", {"Nose", "Upper body", "Down body", "Tail", "Wings"}},
        {"MILJET", "Military jet (f18)", {}},
        {"LEARJET", "Learjet", {"Body", "Wings", "Tail", "Engines", nullptr}},
        {"BIGJET", "Airliner", {"Nose", "Body", "Wings", "Tail", "Engines"}},
        {"TRUCK", "Yellow truck", {}},
    };
    // A single-digit colour is shown as "0F", checked below for types that show the first box.
    setCell(ObjectKind::Dyn, rows::dyn::COULEUR, 1, QStringLiteral("F"));   // shown padded
    // isVisibleTo(&e) asks whether the box is shown within the dialog, which depends only on the
    // editor's own hiding.
    auto check = [&](DynamicObjectEditor &e, const Case &c) {
        for (int i = 0; i < 5; ++i) {
            const bool shown = c.labels[size_t(i)] != nullptr;
            EXPECT_EQ(e.colourBox(i)->isVisibleTo(&e), shown) << c.code << " box " << i;
            EXPECT_EQ(e.colourLabel(i)->text(), shown ? QString::fromUtf8(c.labels[size_t(i)]) : QString())
                << c.code << " box " << i;
        }
    };
    // Chosen by the stored word when opening (any case)...
    for (const Case &c : cases) {
        // The stored word is lowered to prove it is matched in any case.
        setCell(ObjectKind::Dyn, rows::dyn::TYPE, 1, QString::fromLatin1(c.code).toLower());
        auto e = open(ObjectKind::Dyn);
        // dynamic_cast with ASSERT proves the factory returned the dynamic object editor; later
        // tests use static_cast once this holds.
        auto *d = dynamic_cast<DynamicObjectEditor *>(e.get());
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(e->findChild<QComboBox *>(QStringLiteral("ComboType"))->currentText(),
                  QString::fromUtf8(c.item));
        check(*d, c);
        if (c.labels[0]) {
            EXPECT_EQ(d->colourBox(0)->text(), QStringLiteral("0F"));
        }
    }
    // ...and by choosing an item.
    setCell(ObjectKind::Dyn, rows::dyn::TYPE, 1, QStringLiteral("CESSNA"));
    auto e = open(ObjectKind::Dyn);
    auto *d = static_cast<DynamicObjectEditor *>(e.get());
    auto *combo = e->findChild<QComboBox *>(QStringLiteral("ComboType"));
    // Goes from the last item down to the first; cases[item] matches because the table lists the
    // types in the combo's order.
    for (int item = 4; item >= 0; --item) {
        combo->setFocus();
        combo->setCurrentIndex(item);
        check(*d, cases[item]);
    }
}

TEST_F(PointEditorsTest, HiddenColourBoxesKeepTheirTextAndAreWritten)
{
    // Column 5 holds "7" so the padding of a value that only a hidden box carries can be checked.
    setCell(ObjectKind::Dyn, rows::dyn::COULEUR, 5, QStringLiteral("7"));
    auto e = open(ObjectKind::Dyn);
    auto *combo = e->findChild<QComboBox *>(QStringLiteral("ComboType"));
    // Cessna shows all five (the fifth padded); the military jet none.
    combo->setCurrentIndex(1);
    ok(*e);
    EXPECT_EQ(cell(ObjectKind::Dyn, rows::dyn::TYPE), QStringLiteral("MILJET"));
    // Hidden boxes still write their text, padded to two digits: column 5's "7" comes back as
    // "07".
    const QStringList colours{"00", "11", "22", "33", "07"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(cell(ObjectKind::Dyn, rows::dyn::COULEUR, i + 1), colours[i]);
}

TEST_F(PointEditorsTest, AnUnknownTypeIsWrittenCessnaAndNoDensityLeavesTheWord)
{
    setCell(ObjectKind::Dyn, rows::dyn::TYPE, 1, QStringLiteral("ZEPPELIN"));
    setCell(ObjectKind::Dyn, rows::dyn::DETAIL, 1, QStringLiteral("THICK"));
    auto e = open(ObjectKind::Dyn);
    auto *d = static_cast<DynamicObjectEditor *>(e.get());
    // An unknown word selects no item, so no boxes are shown and no density option is checked.
    EXPECT_EQ(e->findChild<QComboBox *>(QStringLiteral("ComboType"))->currentIndex(), -1);
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(d->colourBox(i)->isVisibleTo(d));
    for (QRadioButton *option : e->findChildren<QRadioButton *>())
        EXPECT_FALSE(option->isChecked());
    ok(*e);
    // With no item chosen, OK writes "CESSNA" as the type.
    EXPECT_EQ(cell(ObjectKind::Dyn, rows::dyn::TYPE), QStringLiteral("CESSNA"));
    // With no density option checked, the stored word is left as it was.
    EXPECT_EQ(cell(ObjectKind::Dyn, rows::dyn::DETAIL), QStringLiteral("THICK"));

    // A chosen density option is written as its word.
    auto again = open(ObjectKind::Dyn);
    // Clicking OptionDet4 checks that option, which OK writes as "DENSE".
    QTest::mouseClick(again->findChild<QRadioButton *>(QStringLiteral("OptionDet4")), Qt::LeftButton);
    ok(*again);
    EXPECT_EQ(cell(ObjectKind::Dyn, rows::dyn::DETAIL), QStringLiteral("DENSE"));
}

// ---------------------------------------------------------------------------
// The fuel area's Cancel: an existing area stays, a new one goes.

TEST_F(PointEditorsTest, CancellingTheFuelEditorRemovesOnlyANewArea)
{
    // Routes every editor opening through ObjectEditorOf and arranges for the modal fuel dialog to
    // be dismissed with Escape as soon as it appears.
    session->editorOpener = [this](ObjectKind kind, int n) {
        const ObjectEditorOpener openEditor = ObjectEditorOf(kind);
        EXPECT_NE(openEditor, nullptr);
        testsupport::whenModalOpens([](QWidget *w) {
            ASSERT_NE(qobject_cast<FuelAreaEditor *>(w), nullptr);
            QTest::keyClick(w, Qt::Key_Escape);
        });
        // The return value is the opener's own, passed back to the session.
        return openEditor(services, *session, n, nullptr);
    };
    ASSERT_TRUE(doc().fuelPresent());
    const DesignObject before = *doc().object(ObjectKind::Fue, 1);
    // Opening by selection and openSelectedEditor takes the same path as a user's choice on the
    // map.
    session->selectFromList(ObjectKind::Fue, 1);
    session->map().openSelectedEditor();
    ASSERT_TRUE(doc().fuelPresent());
    EXPECT_TRUE(doc().object(ObjectKind::Fue, 1)->sameContent(before));
    // Cancelling an existing area leaves it untouched and adds no step.
    EXPECT_EQ(session->undoStack().count(), 0);

    // Without an area, a created one is cancelled away.
    session->beginChange(ChangeScope::table(ObjectKind::Fue));
    doc().removeObject(ObjectKind::Fue, 1);
    session->endChange();
    const int steps = session->undoStack().count();
    MapView &map = session->map();
    // A right press and release at one point precede the popup command, as a user's right click
    // would.
    map.mousePress({RightButton, NoModifier, QPointF(300, 300)});
    map.mouseRelease({RightButton, NoModifier, QPointF(300, 300)});
    map.runPopupCommand(PopupCommand::CreateFuelArea);
    // The area created by the command is removed again when its editor is cancelled, with no undo
    // step left behind.
    EXPECT_FALSE(doc().fuelPresent());
    EXPECT_EQ(session->undoStack().count(), steps);

    // Confirmed: the creation and the width are one step.
    session->editorOpener = [this](ObjectKind kind, int n) {
        testsupport::whenModalOpens([](QWidget *w) {
            auto *e = qobject_cast<FuelAreaEditor *>(w);
            ASSERT_NE(e, nullptr);
            type(*e, "TextLargeur", QStringLiteral("40"));
            QTest::mouseClick(e->okButton(), Qt::LeftButton);
        });
        return ObjectEditorOf(kind)(services, *session, n, nullptr);
    };
    map.runPopupCommand(PopupCommand::CreateFuelArea);
    ASSERT_TRUE(doc().fuelPresent());
    EXPECT_EQ(cell(ObjectKind::Fue, rows::fue::LARGEUR), QStringLiteral("40"));
    // Creation and width form a single step, so one undo removes the area entirely.
    EXPECT_EQ(session->undoStack().count(), steps + 1);
    session->undo();
    EXPECT_FALSE(doc().fuelPresent());
}

// ---------------------------------------------------------------------------
// Captions, help and the pictures of every dialog in both languages.

TEST_F(PointEditorsTest, CaptionsHelpAndPicturesInBothLanguages)
{
    struct Case
    {
        ObjectKind kind;
        const char *english;
        const char *french;
        // The help topic number that F1 must report.
        int help;
        // Used in the screenshot name.
        const char *picture;
        // Its presence is checked only with French chosen.
        const char *frenchFrame;   // a frame caption that differs with French
    };
    const Case cases[] = {
        {ObjectKind::Ati, "ATIS  1", "ATIS", 790, "atis", "Description"},
        {ObjectKind::Vor, "VOR  1", "VOR", 800, "vor", "Emetteur"},
        {ObjectKind::Ndb, "NDB  1", "Ndb", 810, "ndb", "Emetteur"},
        {ObjectKind::Pos, "Initial location  1", "Position de départ", 780, "position", "Nav 1 settings"},
        {ObjectKind::Dyn, "Dynamic object  1", "Objet dynamique", 770, "dynamic", "Détail"},
        {ObjectKind::Fue, "Fuel Area", "Aire carburant", 760, "fuel", "Dimension"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.picture);
        EXPECT_NE(ObjectEditorOf(c.kind), nullptr);
        for (int language : {0, 1}) {
            // Language 0 is English and 1 French; the editor reads it when opened.
            services.language = language;
            const bool french = language == 1;
            // Cleared so that one F1 press must yield exactly this dialog's topic.
            helpTopics.clear();
            auto e = open(c.kind);
            EXPECT_EQ(e->windowTitle(), QString::fromUtf8(french ? c.french : c.english));
            EXPECT_EQ(e->cancelButton()->text(), french ? QStringLiteral("&Annuler") : QStringLiteral("&Cancel"));
            EXPECT_EQ(e->helpButton()->text(), french ? QStringLiteral("A&ide") : QStringLiteral("&Help"));
            QStringList frames;
            for (QGroupBox *frame : e->findChildren<QGroupBox *>())
                frames << frame->title();
            // The caption is found only with French chosen; the frame list is printed on failure.
            EXPECT_EQ(frames.contains(QString::fromUtf8(c.frenchFrame)), french) << frames.join(u',').toStdString();
            // Only combos named with ".unit" are unit boxes; item 2 is the kilometre item in each.
            for (QComboBox *unit : e->findChildren<QComboBox *>())
                if (unit->objectName().endsWith(QStringLiteral(".unit"))) {
                    EXPECT_EQ(unit->itemText(2), french ? QStringLiteral("Kilomètres") : QStringLiteral("Kilometers"));
                }
            QTest::keyClick(e.get(), Qt::Key_F1);
            EXPECT_EQ(helpTopics, std::vector<int>{c.help});
            // The picture is named point-<picture>-<en or fr>, one per dialog and language.
            testsupport::saveScreenshot(
                e.get(), QStringLiteral("point-%1-%2").arg(QLatin1String(c.picture), french ? "fr" : "en"));
        }
    }
}

TEST_F(PointEditorsTest, UnitBoxesFollowTheStoredWord)
{
    // "FT", "KM", "NM" in any case select items 1 to 3; anything else item 0.
    const std::pair<const char *, int> cases[] = {{"ft", 1}, {"KM", 2}, {"nm", 3}, {"M", 0}, {"MI", 0}, {"", 0}};
    for (const auto &[word, item] : cases) {
        // Column 2 of the range row holds the unit word that chooses the box's item.
        setCell(ObjectKind::Ndb, rows::ndb::PORTEE, 2, QString::fromLatin1(word));
        auto e = open(ObjectKind::Ndb);
        EXPECT_EQ(units(*e, "TextRange")->currentIndex(), item) << word;
    }
}
