// The road and line editor through its real dialog on the example airfield:
// the style recognised from the rows, what OK writes for each style, the tests
// of OK in their order, undo and cancel, French.

#include "RoadEditor.h"
#include "CatalogueParameterBoxes.h"
#include "ColourBox.h"
#include "ObjectEditors.h"

#include "DialogTestSupport.h"
#include "EditorFixture.h"
#include "GuiSupport.h"

#include "model/Catalogue.h"
#include "model/Version.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace veldrin;
using namespace sessiontest;
using Style = RoadEditor::Style;

namespace {

// Opens RoadEditor dialogs on routes built in the session document and checks, through the real
// widgets, which style each route opens in, which rows OK writes, and the order in which OK
// refuses bad fields. Most tests run a table of cases in a loop, with SCOPED_TRACE naming the
// failing case. Each case makes a fresh route with newRoute, sets its cells, opens an editor on a
// copy of it, then works its controls by object name. The helpers read every control as the text a
// row would hold, so one expected string covers edits, colour boxes, lists and options alike.
// Since newRoute empties the undo stack, each count of undo steps shows only what the editor
// committed.
struct Set
{
    // Together with the column, this picks one cell of the route; columns are counted from 1, the
    // default that cell() uses.
    int row;
    int column;
    // Written into the cell as UTF-8. In kStyleCells it is null, because there only the position
    // is used.
    const char *text;
};

// Pairs a control with a text. It serves both as an expected value when a dialog opens and as
// input typed before OK.
struct Shown
{
    // The control's object name, as findChild looks it up.
    const char *control;
    const char *text;   // a text, a colour code, a list item; "on"/"off" for options and boxes
};

namespace r = rows::rte;

// session, services, dir, sink, doc() and helpTopics come from EditorFixture. The Test base lets
// each TEST_F build a fresh document and session.
struct RoadEditorTest : editortest::EditorFixture, ::testing::Test
{
    // A new route with its creation defaults and the given cells.
    int newRoute(std::initializer_list<Set> cells = {})
    {
        // The append and the cells are bracketed as one change on the route table. Without
        // beginChange/endChange, the edits would not be grouped for the session.
        session->beginChange(ChangeScope::table(ObjectKind::Rte));
        const int n = doc().appendObject(ObjectKind::Rte);
        // Creation defaults go in first, so the cells given by the case then override them.
        WriteCreationDefaults(doc().object(ObjectKind::Rte, n)->rows, KindTableOf(ObjectKind::Rte).rows);
        for (const Set &s : cells)
            doc().setCell(ObjectKind::Rte, n, s.row, s.column, Cell(QString::fromUtf8(s.text)));
        session->endChange();
        // Clearing and marking clean means the tests see zero undo steps and an unmodified undo
        // state. Each later count then reflects only what the editor did.
        session->undoStack().clear();
        session->undoStack().setClean();
        return n;
    }
    // The editor works on an EditCopy of the object, so the document changes only through the
    // SessionCommit when OK is pressed. The commit is labelled "Road". show() is needed so that
    // the visibility and focus checks below have a shown window.
    std::unique_ptr<RoadEditor> editor(int n)
    {
        auto e = std::make_unique<RoadEditor>(services, 2, dir.path(), EditCopy::ofObject(doc(), ObjectKind::Rte, n),
                                              SessionCommit(*session, QStringLiteral("Road")));
        e->show();
        return e;
    }
    template <typename W = QLineEdit>
    static W *child(QWidget &e, const char *name)
    {
        // Looks the control up by object name. EXPECT_NE records a non-fatal failure that names
        // the missing control, and the test goes on.
        auto *w = e.findChild<W *>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // What a control shows, as the tables write it.
    static QString shown(QWidget &e, const char *name)
    {
        // The casts are tried in turn, and the first that matches decides. Check boxes and radio
        // buttons both fall under QAbstractButton and read "on" or "off". Any other widget gives
        // "?", so it can never match an expected text.
        auto *w = child<QWidget>(e, name);
        if (auto *edit = qobject_cast<QLineEdit *>(w))
            return edit->text();
        if (auto *box = qobject_cast<ColourBox *>(w))
            return box->text();
        if (auto *combo = qobject_cast<QComboBox *>(w))
            return combo->currentText();
        if (auto *button = qobject_cast<QAbstractButton *>(w))
            return button->isChecked() ? QStringLiteral("on") : QStringLiteral("off");
        if (auto *label = qobject_cast<QLabel *>(w))
            return label->text();
        return QStringLiteral("?");
    }
    static void type(QWidget &e, const char *name, const char *text)
    {
        // Sets the text directly, without key events, so any text can be put into a field
        // regardless of typing.
        child(e, name)->setText(QString::fromUtf8(text));
    }
    // Reads a cell of route n as the document holds it now, not as the dialog shows it.
    QString cell(int n, int row, int column = 1) { return doc().cell(ObjectKind::Rte, n, row, column).text(); }
    static void ok(RoadEditor &e) { QTest::mouseClick(e.okButton(), Qt::LeftButton); }
    // Clicks an option or a check box on its mark.
    static void click(QWidget &e, const char *name)
    {
        auto *button = child<QAbstractButton>(e, name);
        // Clicks at x = 6 and half the height, near the left edge where the mark is drawn. QTest
        // would otherwise click the centre of the button.
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    }
    // An alias for click, used where an option in a group is picked rather than toggled.
    static void choose(QWidget &e, const char *name) { click(e, name); }
};

// ---- the style recognised on opening

struct OpeningCase
{
    const char *name;
    std::vector<Set> cells;
    // Checked both on the open dialog and on the static styleOf over the stored rows.
    Style style;
    // Only the listed controls are checked; the others may show anything.
    std::vector<Shown> fields;
    // -1 leaves catalogueEntry() unchecked.
    int entry = -1;   // the catalogue entry of a line of objects
};

// The cells apply on top of the creation defaults. In these cases, r::LARGEUR "0" with a colour
// opens as a line, while "0.5" with a colour opens as a road. Without a colour there is no style,
// and every option is off. An r::TYPE of "fleuve" in any case selects River. An r::POLY3D code
// opens as objects even over a line. Colours show as two digits, so "2" shows as "02". A taxiway
// colour of "0A" or empty shows "11", but "1A" is kept. An r::DISTANCE of "0" shows "20".
const OpeningCase kOpenings[] = {
    {"line with one colour", {{r::LARGEUR, 1, "0"}, {r::COULEUR, 1, "2"}}, Style::Line,
     {{"OptionColorLine", "on"}, {"TextColorLine1", "02"}, {"CheckColorLine", "off"}, {"TextColorLine2", ""},
      {"TextSpaceLine", "0"}, {"ComboSpaceLine", "Meters"}, {"CheckSpaceLine", "off"}, {"TextSpaceLine2", ""},
      {"ComboSpaceLine2", ""}, {"TextLargeur", "0"}, {"TextRteColor", ""}}},
    {"line with dusk and night",
     {{r::LARGEUR, 1, "0"}, {r::COULEUR, 1, "2"}, {r::COULEUR, 2, "5"}, {r::ESPACEMENT, 1, "3"},
      {r::ESPACEMENT, 2, "ft"}, {r::ESPACEMENT, 3, "4"}, {r::ESPACEMENT, 5, "0"}, {r::ESPACEMENT, 6, "FT"}},
     Style::Line,
     {{"CheckColorLine", "on"}, {"TextColorLine2", "05"}, {"TextColorLine3", "00"}, {"TextSpaceLine", "3"},
      {"ComboSpaceLine", "Feet"}, {"CheckSpaceLine", "on"}, {"TextSpaceLine2", "4"}, {"ComboSpaceLine2", "Meters"},
      {"TextSpaceLine3", "0"}, {"ComboSpaceLine3", "Feet"}}},
    {"line without colour is no style", {{r::LARGEUR, 1, "0"}, {r::COULEUR, 1, ""}}, Style::None,
     {{"OptionColorLine", "off"}, {"OptionRte", "off"}, {"optionTaxi", "off"}, {"OptionP3d", "off"},
      {"TextLargeur", ""}}},
    {"coloured road", {{r::LARGEUR, 1, "8"}, {r::LARGEUR, 2, "FT"}, {r::COULEUR, 1, "7"}}, Style::Road,
     {{"OptionRte", "on"}, {"TextLargeur", "8"}, {"ComboLargeur", "Feet"}, {"OptionRteColor", "on"},
      {"TextRteColor", "07"}, {"ComboRteTexture", ""}}},
    {"river in any case", {{r::LARGEUR, 1, "12"}, {r::COULEUR, 1, ""}, {r::TYPE, 1, "fleuve"}}, Style::Road,
     {{"OptionRteTexture", "on"}, {"ComboRteTexture", "River"}, {"TextRteColor", ""}, {"TextTexture", ""}}},
    {"FS2000 railroad", {{r::LARGEUR, 1, "12"}, {r::COULEUR, 1, ""}, {r::TYPE, 1, "FS2KRAIL"}}, Style::Road,
     {{"OptionRteTexture", "on"}, {"ComboRteTexture", "FS2K Railroad"}}},
    {"texture file", {{r::LARGEUR, 1, "12"}, {r::COULEUR, 1, ""}, {r::TYPE, 1, "mytex.r8"}}, Style::Road,
     {{"OptionRteUserTexture", "on"}, {"TextTexture", "mytex.r8"}, {"ComboRteTexture", ""}}},
    {"road of width 0.5 is no line", {{r::LARGEUR, 1, "0.5"}, {r::COULEUR, 1, "3"}}, Style::Road,
     {{"TextLargeur", "0.5"}}},
    {"taxiway of colour 0A", {{r::LARGEUR, 1, "15"}, {r::TYPE, 1, "TAXI"}, {r::COULEUR, 1, "0A"}, {r::DISTANCE, 1, "0"}},
     Style::Taxiway, {{"optionTaxi", "on"}, {"TextColorTaxi", "11"}, {"TextTaxiWidth", "15"}, {"TextTaxiSpace", "20"},
                      {"ComboTaxiSpacing", "Meters"}}},
    {"taxiway of colour 1A",
     {{r::LARGEUR, 1, "15"}, {r::TYPE, 1, "TAXI"}, {r::COULEUR, 1, "1A"}, {r::DISTANCE, 1, "30"}, {r::DISTANCE, 2, "FT"}},
     Style::Taxiway, {{"TextColorTaxi", "1A"}, {"TextTaxiSpace", "30"}, {"ComboTaxiSpacing", "Feet"}}},
    {"taxiway without colour", {{r::LARGEUR, 1, "15"}, {r::TYPE, 1, "TAXI"}, {r::COULEUR, 1, ""}}, Style::Taxiway,
     {{"TextColorTaxi", "11"}}},
    // The stored code comes back as it was: &ANTEN3 is entry 10, list item 2.
    {"antenna 3", {{r::POLY3D, 1, "&ANTEN3"}, {r::POLY3D, 2, "1.5"}, {r::POLY3D, 3, "45"}, {r::DISTANCE, 2, "KM"}},
     Style::Objects,
     {{"OptionP3d", "on"}, {"OptionP3d2", "on"}, {"ComboP3d2Type", "Antenna 3"}, {"TextP3d3Type", ""},
      {"TextP3dScale", "1.5"}, {"TextP3dHeading", "45"}, {"TextP3dDist", "100"}, {"ComboP3dDIst", "Kilometers"}},
     10},
    {"unknown code", {{r::POLY3D, 1, "&NOSUCH"}}, Style::Objects, {{"OptionP3d2", "on"}, {"ComboP3d2Type", "Antenna 2"}},
     9},
    {"built-in shape", {{r::POLY3D, 1, "hangar1"}}, Style::Objects, {{"ComboP3d2Type", "Antenna 2"}}, 9},
    {"catalogue object wins over a line",
     {{r::LARGEUR, 1, "0"}, {r::COULEUR, 1, "2"}, {r::POLY3D, 1, "&hangar1"}, {r::POLY3D, 4, "7"},
      {r::POLY3D, 7, "O"}},
     Style::Objects,
     {{"OptionColorLine", "off"}, {"ComboP3d2Type", "Hangar 01"}, {"LabelCouleur0", "Door"}, {"ColourCouleur0", "07"},
      {"LabelCouleur3", "Opened door (o/n)"}, {"TextCouleur3", "O"}, {"TextColorLine1", ""}}},
    {"user macro file", {{r::POLY3D, 1, "@tower.api"}, {r::POLY3D, 4, "a"}, {r::POLY3D, 7, "d"}}, Style::Objects,
     {{"OptionP3d3", "on"}, {"TextP3d3Type", "@tower.api"}, {"ComboP3d2Type", ""}, {"LabelCouleur0", "Parameter 0"},
      {"TextCouleur0", "a"}, {"LabelCouleur3", "Parameter 3"}, {"TextCouleur3", "d"}}},
};

TEST_F(RoadEditorTest, TheStyleIsRecognisedFromTheRowsOnOpening)
{
    for (const OpeningCase &c : kOpenings) {
        SCOPED_TRACE(c.name);
        // The cells are set after newRoute returns, so they stay out of the grouped change and the
        // undo clear. Nothing here counts undo steps, so this does not matter.
        const int n = newRoute();
        for (const Set &s : c.cells)
            doc().setCell(ObjectKind::Rte, n, s.row, s.column, Cell(QString::fromUtf8(s.text)));
        auto e = editor(n);
        // The dialog's style and the static reading of the same rows must agree. Otherwise the
        // title and the enabled fields could follow a different style from what OK writes.
        EXPECT_EQ(e->style(), c.style);
        EXPECT_EQ(RoadEditor::styleOf(doc().object(ObjectKind::Rte, n)->rows), c.style);
        for (const Shown &f : c.fields)
            EXPECT_EQ(shown(*e, f.control), QString::fromUtf8(f.text)) << f.control;
        // Only the object cases name a catalogue entry to check.
        if (c.entry >= 0) {
            EXPECT_EQ(e->catalogueEntry(), c.entry);
        }
        // The fields of the other styles are disabled.
        const bool line = c.style == Style::Line, road = c.style == Style::Road;
        const bool taxi = c.style == Style::Taxiway, objects = c.style == Style::Objects;
        EXPECT_EQ(child(*e, "TextSpaceLine")->isEnabled(), line);
        EXPECT_EQ(child(*e, "TextLargeur")->isEnabled(), road);
        EXPECT_EQ(child(*e, "TextTaxiWidth")->isEnabled(), taxi);
        EXPECT_EQ(child(*e, "TextP3dScale")->isEnabled(), objects);
        // The road and object sub-options follow their parent style's enabling too.
        EXPECT_EQ(child<QRadioButton>(*e, "OptionRteColor")->isEnabled(), road);
        EXPECT_EQ(child<QRadioButton>(*e, "OptionP3d2")->isEnabled(), objects);
    }
}

TEST_F(RoadEditorTest, TheTitleNamesARoadOrALineByTheStoredWidth)
{
    // r::LARGEUR "10" gives "Road n". The line case below needs both a width of "0" and a colour
    // to get "Line n".
    const int road = newRoute({{r::LARGEUR, 1, "10"}});
    // The title is the program name, then VersionText(), then the kind and the route's index.
    EXPECT_EQ(editor(road)->windowTitle(), QStringLiteral("Veldrin ") + VersionText() + QStringLiteral(" Road %1").arg(road));
    const int line = newRoute({{r::LARGEUR, 1, "0"}, {r::COULEUR, 1, "2"}});
    EXPECT_EQ(editor(line)->windowTitle(), QStringLiteral("Veldrin ") + VersionText() + QStringLiteral(" Line %1").arg(line));
}

// ---- what OK writes for each style

// The style rows in this order: COULEUR c1-c3, LARGEUR c1-c2, TYPE c1,
// POLY3D c1-c7, DISTANCE c1-c2, ESPACEMENT c1-c6.
const Set kStyleCells[] = {
    {r::COULEUR, 1, nullptr}, {r::COULEUR, 2, nullptr}, {r::COULEUR, 3, nullptr}, {r::LARGEUR, 1, nullptr},
    {r::LARGEUR, 2, nullptr}, {r::TYPE, 1, nullptr}, {r::POLY3D, 1, nullptr}, {r::POLY3D, 2, nullptr},
    {r::POLY3D, 3, nullptr}, {r::POLY3D, 4, nullptr}, {r::POLY3D, 5, nullptr}, {r::POLY3D, 6, nullptr},
    {r::POLY3D, 7, nullptr}, {r::DISTANCE, 1, nullptr}, {r::DISTANCE, 2, nullptr}, {r::ESPACEMENT, 1, nullptr},
    {r::ESPACEMENT, 2, nullptr}, {r::ESPACEMENT, 3, nullptr}, {r::ESPACEMENT, 4, nullptr},
    {r::ESPACEMENT, 5, nullptr}, {r::ESPACEMENT, 6, nullptr},
};
// 21 positions: 3 + 2 + 1 + 7 + 2 + 6. WriteCase::rows is sized by this count, so each expected
// text lines up with kStyleCells by index.
constexpr size_t kStyleCellCount = std::size(kStyleCells);

struct WriteCase
{
    const char *name;
    // Clicked in this order, after the dialog opens in the objects style. Clicking an option that
    // is already on toggles a check box back off.
    std::vector<const char *> clicks;        // options and boxes clicked after opening
    // Typed after the clicks. In the case below, " grass.r8 " is stored as "grass.r8", so the
    // spaces are trimmed.
    const char *texture;                     // then typed into the texture field (null: nothing)
    // The expected text of each kStyleCells position after OK. An empty string means the cell is
    // cleared.
    std::array<const char *, kStyleCellCount> rows;
};

// Every style row filled: the route opens as a line of &HANGAR1 objects.
const Set kFilledRoute[] = {
    {r::COULEUR, 1, "2"},      {r::COULEUR, 2, "3"},     {r::COULEUR, 3, "4"},    {r::LARGEUR, 1, "12"},
    {r::LARGEUR, 2, "FT"},     {r::TYPE, 1, "FLEUVE"},   {r::POLY3D, 1, "&HANGAR1"}, {r::POLY3D, 2, "2"},
    {r::POLY3D, 3, "90"},      {r::POLY3D, 4, "1"},      {r::POLY3D, 5, "2"},     {r::POLY3D, 6, "3"},
    {r::POLY3D, 7, "O"},       {r::DISTANCE, 1, "50"},   {r::DISTANCE, 2, "FT"},  {r::ESPACEMENT, 1, "5"},
    {r::ESPACEMENT, 2, "FT"},  {r::ESPACEMENT, 3, "6"},  {r::ESPACEMENT, 4, "M"}, {r::ESPACEMENT, 5, "7"},
    {r::ESPACEMENT, 6, "FT"},
};

// Worked rows from kFilledRoute, whose r::LARGEUR is "12" with "FT". A line writes r::LARGEUR "0"
// and "M", pads the colours to "02" "03" "04", and keeps the spacings, while r::TYPE and r::POLY3D
// are cleared. Switching dusk and night off clears colours 2 and 3 and writes spacings 3 and 5 as
// "0" "M". A coloured road keeps only colour 1 and the width. A standard road keeps "FLEUVE" and
// clears the colour. A taxiway writes "TAXI" and the r::DISTANCE. Objects pad their parameters to
// two digits: "1" becomes "01".
const WriteCase kWrites[] = {
    {"line", {"OptionColorLine"}, nullptr,
     {"02", "03", "04", "0", "M", "", "", "", "", "", "", "", "", "", "", "5", "FT", "6", "M", "7", "FT"}},
    {"line, dusk and night switched off", {"OptionColorLine", "CheckColorLine", "CheckSpaceLine"}, nullptr,
     {"02", "", "", "0", "M", "", "", "", "", "", "", "", "", "", "", "5", "FT", "0", "M", "0", "M"}},
    {"coloured road", {"OptionRte"}, nullptr,
     {"02", "", "", "12", "FT", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", ""}},
    {"standard road", {"OptionRte", "OptionRteTexture"}, nullptr,
     {"", "", "", "12", "FT", "FLEUVE", "", "", "", "", "", "", "", "", "", "", "", "", "", "", ""}},
    {"textured road", {"OptionRte", "OptionRteUserTexture"}, " grass.r8 ",
     {"", "", "", "12", "FT", "grass.r8", "", "", "", "", "", "", "", "", "", "", "", "", "", "", ""}},
    {"taxiway", {"optionTaxi"}, nullptr,
     {"02", "", "", "12", "FT", "TAXI", "", "", "", "", "", "", "", "50", "FT", "", "", "", "", "", ""}},
    {"line of catalogue objects", {}, nullptr,
     {"", "", "", "0", "", "", "&HANGAR1", "2", "90", "01", "02", "03", "O", "50", "FT", "", "", "", "", "", ""}},
};

TEST_F(RoadEditorTest, OkWritesTheRowsOfTheChosenStyle)
{
    for (const WriteCase &c : kWrites) {
        SCOPED_TRACE(c.name);
        const int n = newRoute();
        for (const Set &s : kFilledRoute)
            doc().setCell(ObjectKind::Rte, n, s.row, s.column, Cell(QString::fromUtf8(s.text)));
        auto e = editor(n);
        // Every case starts from the objects style. The clicks only mean what the case says if
        // that holds, so the loop stops here otherwise.
        ASSERT_EQ(e->style(), Style::Objects);
        for (const char *name : c.clicks)
            click(*e, name);
        if (c.texture)
            type(*e, "TextTexture", c.texture);
        ok(*e);
        // If OK was refused, the first message shown is streamed, so the failure names the reason.
        ASSERT_EQ(e->result(), QDialog::Accepted) << (sink.messages.empty() ? "" : sink.messages[0].text.toStdString());
        for (size_t i = 0; i < kStyleCellCount; ++i)
            EXPECT_EQ(cell(n, kStyleCells[i].row, kStyleCells[i].column), QString::fromUtf8(c.rows[i]))
                << "row " << kStyleCells[i].row << " c" << kStyleCells[i].column;
        // The common rows in every style.
        EXPECT_EQ(cell(n, r::RANGE), QStringLiteral("40"));
        EXPECT_EQ(cell(n, r::RANGE, 2), QStringLiteral("KM"));
        // Each OK is a single undo step, however many rows it wrote.
        EXPECT_EQ(session->undoStack().count(), 1);
    }
}

TEST_F(RoadEditorTest, WithoutAStyleTheStyleRowsStayAsTheyAre)
{
    // An empty colour with a width of "0" opens with no style. The other style cells hold odd
    // values, to show that OK leaves them as they are.
    const int n = newRoute({{r::LARGEUR, 1, "0"}, {r::COULEUR, 1, ""}, {r::COULEUR, 2, "4"}, {r::TYPE, 1, "odd"},
                            {r::ESPACEMENT, 1, "9"}, {r::DISTANCE, 1, "77"}});
    // The object is copied before the editor opens, so the comparison uses the rows as they were.
    const DesignObject before = *doc().object(ObjectKind::Rte, n);
    auto e = editor(n);
    ASSERT_EQ(e->style(), Style::None);
    type(*e, "TextComment", "Nothing but a comment");
    choose(*e, "OptionDet3");
    ok(*e);
    ASSERT_EQ(e->result(), QDialog::Accepted);
    for (const Set &s : kStyleCells)
        EXPECT_EQ(cell(n, s.row, s.column), before.rows.text(s.row, s.column));
    EXPECT_EQ(cell(n, r::COMMENT), QStringLiteral("Nothing but a comment"));
    // Choosing OptionDet3 writes r::DETAIL as "NORMAL", even when no style is set.
    EXPECT_EQ(cell(n, r::DETAIL), QStringLiteral("NORMAL"));
}

TEST_F(RoadEditorTest, ALineSwitchedToARoadKeepsItsDayColour)
{
    // A night road type is stored on a line, so that "Std Types" has something to pick up once the
    // line turns into a road.
    const int n = newRoute({{r::LARGEUR, 1, "0"}, {r::COULEUR, 1, "2"}, {r::TYPE, 1, "ROUTENUIT"}});
    auto e = editor(n);
    choose(*e, "OptionRte");
    EXPECT_EQ(shown(*e, "OptionRteColor"), QStringLiteral("on"));
    EXPECT_EQ(shown(*e, "TextRteColor"), QStringLiteral("02"));
    // A width of 0 cannot be a road, so the width field is filled with 10 on the switch.
    EXPECT_EQ(shown(*e, "TextLargeur"), QStringLiteral("10"));   // a width of 0 becomes 10
    // "Std Types" follows the stored night road; the colour box is emptied.
    choose(*e, "OptionRteTexture");
    // Picking "Std Types" selects the list item that matches the stored r::TYPE. It also empties
    // and disables the colour box.
    EXPECT_EQ(shown(*e, "ComboRteTexture"), QStringLiteral("Night road"));
    EXPECT_EQ(shown(*e, "TextRteColor"), QString());
    EXPECT_FALSE(child<ColourBox>(*e, "TextRteColor")->isEnabled());
    // Nothing was written before OK.
    EXPECT_EQ(cell(n, r::LARGEUR), QStringLiteral("0"));
    EXPECT_EQ(session->undoStack().count(), 0);
    ok(*e);
    EXPECT_EQ(cell(n, r::LARGEUR), QStringLiteral("10"));
    EXPECT_EQ(cell(n, r::TYPE), QStringLiteral("ROUTENUIT"));
    // A standard road writes no colour, so the line's colour is cleared.
    EXPECT_EQ(cell(n, r::COULEUR), QString());
}

TEST_F(RoadEditorTest, AnotherCatalogueEntryTakesItsParameterBoxesAndItsCode)
{
    const int n = newRoute({{r::POLY3D, 1, "&ANTEN1"}, {r::POLY3D, 2, "1"}, {r::POLY3D, 4, "5"}});
    auto e = editor(n);
    // The label for parameter 0 is empty for &ANTEN1, which shows that the labels come from the
    // entry chosen.
    EXPECT_TRUE(child<QLabel>(*e, "LabelCouleur0")->text().isEmpty());
    const int hangar = FindCatalogueEntry(u"&HANGAR1").value();
    // The list index is the catalogue entry minus kFirstCatalogueMacro. Setting the index is
    // enough to switch the entry, labels and boxes.
    child<QComboBox>(*e, "ComboP3d2Type")->setCurrentIndex(hangar - kFirstCatalogueMacro);
    EXPECT_EQ(e->catalogueEntry(), hangar);
    EXPECT_EQ(shown(*e, "LabelCouleur0"), QStringLiteral("Door"));
    // The r::POLY3D 4 value "5" is carried over into the new entry's colour box and shown as "05".
    EXPECT_EQ(shown(*e, "ColourCouleur0"), QStringLiteral("05"));
    // "User API" for a catalogue code starts from a placeholder name.
    choose(*e, "OptionP3d3");
    // "User API" starts from a placeholder file name, since a catalogue code is no file. Meanwhile
    // the catalogue list is disabled and the labels fall back to "Parameter n".
    EXPECT_EQ(shown(*e, "TextP3d3Type"), QStringLiteral("@xxxxxxxx.xxx"));
    EXPECT_FALSE(child<QComboBox>(*e, "ComboP3d2Type")->isEnabled());
    EXPECT_EQ(shown(*e, "LabelCouleur1"), QStringLiteral("Parameter 1"));
    // Going back to the catalogue clears the file name and restores the entry chosen before.
    choose(*e, "OptionP3d2");
    EXPECT_EQ(shown(*e, "TextP3d3Type"), QString());
    EXPECT_EQ(shown(*e, "ComboP3d2Type"), QStringLiteral("Hangar 01"));
    ok(*e);
    EXPECT_EQ(cell(n, r::POLY3D), QStringLiteral("&HANGAR1"));
    // The carried parameter is written in its two-digit form.
    EXPECT_EQ(cell(n, r::POLY3D, 4), QStringLiteral("05"));
}

TEST_F(RoadEditorTest, AUserMacroFileMustLieInTheDesignFolder)
{
    const int n = newRoute({{r::POLY3D, 1, "@tower.api"}, {r::POLY3D, 2, "1"}});
    {
        auto e = editor(n);
        // The name is typed without its "@". OK adds it back before the file is looked for in the
        // design folder.
        type(*e, "TextP3d3Type", "tower.api");   // the "@" comes back at OK
        ok(*e);
        // A refused OK leaves the dialog open, with exactly one message that names the folder.
        EXPECT_TRUE(e->isVisible());
        ASSERT_EQ(sink.messages.size(), 1u);
        EXPECT_EQ(sink.messages[0].text, QStringLiteral("tower.api : this file is missing in the ") + dir.path()
                                             + QStringLiteral(" folder."));
        EXPECT_EQ(sink.messages[0].title, QStringLiteral("Veldrin"));
        EXPECT_EQ(shown(*e, "TextP3d3Type"), QStringLiteral("@tower.api"));
        // Focus is moved through the event queue, so it is only visible after the queue is
        // processed.
        QApplication::processEvents();
        EXPECT_TRUE(child(*e, "TextP3d3Type")->hasFocus());
        EXPECT_EQ(session->undoStack().count(), 0);

        // Once the file is there, the same OK passes.
        QFile file(dir.filePath(QStringLiteral("tower.api")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.close();
        sink.messages.clear();
        // Another parameter is typed, to show that the same dialog writes the edits made after a
        // refusal.
        type(*e, "TextCouleur2", "x");
        ok(*e);
        EXPECT_EQ(e->result(), QDialog::Accepted);
        EXPECT_TRUE(sink.messages.empty());
    }
    EXPECT_EQ(cell(n, r::POLY3D), QStringLiteral("@tower.api"));
    EXPECT_EQ(cell(n, r::POLY3D, 6), QStringLiteral("x"));
    // The refused OK added no step, so the accepted one is the only one.
    EXPECT_EQ(session->undoStack().count(), 1);
}

// ---- OK's tests, in order

struct RefusalCase
{
    const char *name;
    std::vector<Set> cells;       // the route
    std::vector<Shown> typed;     // control and text typed
    // A null message means OK must accept. The case then checks written instead of focus.
    const char *message;          // null: accepted
    // The control expected to hold focus after the refusal.
    const char *focus;            // the field at fault
    // Only the listed cells are checked after an accepted OK.
    std::vector<Set> written;     // when accepted
};

// The messages are compared character for character with what the sink received.
constexpr const char *kSpacing =
    "Spacing dot value must be numeric, greater or equal than 0 meter and less than 1 km.";
constexpr const char *kHeading = "Heading value must be numeric,  greater or equal than 0 and less than 360 degrees.";
constexpr const char *kScale = "Scale must be numeric, greater than zero and less than 99.";
constexpr const char *kRange = "Range must be numeric, greater or equal than 100 meters and less than 50 km.";
constexpr const char *kVRange = "Vertical range must be numeric, greater or equal than 5 meters and less than 10 km.";
constexpr const char *kLayer = "Layer level must be left blank, or set between 1 and 80.";

const std::vector<Set> kLine = {{r::LARGEUR, 1, "0"}, {r::COULEUR, 1, "2"}};
// With r::ESPACEMENT 3 set, the line opens with CheckSpaceLine on, so the dusk and night spacing
// fields are enabled and tested.
const std::vector<Set> kLineExtended = {{r::LARGEUR, 1, "0"}, {r::COULEUR, 1, "2"}, {r::ESPACEMENT, 3, "1"}};
// An &ANTEN1 line of objects with scale "1" and heading "0", valid as it stands.
const std::vector<Set> kObjects = {{r::POLY3D, 1, "&ANTEN1"}, {r::POLY3D, 2, "1"}, {r::POLY3D, 3, "0"}};

// Worked limits. Spacing must be under 1 km: 1000 m is refused, while 999.9 is accepted and stored
// as 999. 3281 ft is about 1000.05 m and is refused, while 3280 ft, about 999.7 m, passes. Range
// is truncated before it is tested, and it defaults to km: 0.5 becomes 0, which is refused, and
// 49.9 is stored as 49. A layer of 0 or letters is emptied, while 81 is refused. The checks run in
// this order: spacing, heading, scale, range, vertical range, layer.
const RefusalCase kRefusals[] = {
    {"day spacing 1000 m", kLine, {{"TextSpaceLine", "1000"}}, kSpacing, "TextSpaceLine", {}},
    {"day spacing not a number", kLine, {{"TextSpaceLine", "5m"}}, kSpacing, "TextSpaceLine", {}},
    {"day spacing 999.9 m is stored 999", kLine, {{"TextSpaceLine", "999.9"}}, nullptr, nullptr,
     {{r::ESPACEMENT, 1, "999"}}},
    {"empty day spacing is not tested", kLine, {{"TextSpaceLine", ""}}, nullptr, nullptr, {{r::ESPACEMENT, 1, ""}}},
    {"dusk spacing below 0", kLineExtended, {{"TextSpaceLine2", "-1"}}, kSpacing, "TextSpaceLine2", {}},
    {"night spacing 3281 ft", kLineExtended, {{"TextSpaceLine3", "3281"}, {"ComboSpaceLine3", "Feet"}}, kSpacing,
     "TextSpaceLine3", {}},
    {"night spacing 3280 ft", kLineExtended, {{"TextSpaceLine3", "3280"}, {"ComboSpaceLine3", "Feet"}}, nullptr,
     nullptr, {{r::ESPACEMENT, 5, "3280"}, {r::ESPACEMENT, 6, "FT"}}},
    {"heading 360", kObjects, {{"TextP3dHeading", "360"}}, kHeading, "TextP3dHeading", {}},
    {"heading 359.9 is stored 359", kObjects, {{"TextP3dHeading", "359.9"}}, nullptr, nullptr, {{r::POLY3D, 3, "359"}}},
    {"empty heading is 0", kObjects, {{"TextP3dHeading", ""}}, nullptr, nullptr, {{r::POLY3D, 3, "0"}}},
    {"scale 0.005", kObjects, {{"TextP3dScale", "0.005"}}, kScale, "TextP3dScale", {}},
    {"scale 99", kObjects, {{"TextP3dScale", "99"}}, kScale, "TextP3dScale", {}},
    {"empty scale is 0", kObjects, {{"TextP3dScale", ""}}, kScale, "TextP3dScale", {}},
    {"scale 98.5", kObjects, {{"TextP3dScale", "98.5"}}, nullptr, nullptr, {{r::POLY3D, 2, "98.5"}}},
    {"range 100 m", kLine, {{"TextRange", "100"}, {"ComboRange", "Meters"}}, nullptr, nullptr,
     {{r::RANGE, 1, "100"}, {r::RANGE, 2, "M"}}},
    {"range 50 km", kLine, {{"TextRange", "50"}}, kRange, "TextRange", {}},
    // Tested on what is stored: 0.5 km is stored as 0.
    {"range 0.5 km", kLine, {{"TextRange", "0.5"}}, kRange, "TextRange", {}},
    {"range 49.9 km is stored 49", kLine, {{"TextRange", "49.9"}}, nullptr, nullptr, {{r::RANGE, 1, "49"}}},
    {"empty range", kLine, {{"TextRange", ""}}, kRange, "TextRange", {}},
    {"vertical range 5 m", kLine, {{"TextVRange", "5"}, {"ComboVRange", "Meters"}}, nullptr, nullptr,
     {{r::VRANGE, 1, "5"}, {r::VRANGE, 2, "M"}}},
    {"vertical range 4 m", kLine, {{"TextVRange", "4"}, {"ComboVRange", "Meters"}}, kVRange, "TextVRange", {}},
    {"empty vertical range", {{r::LARGEUR, 1, "0"}, {r::COULEUR, 1, "2"}, {r::VRANGE, 1, "3"}, {r::VRANGE, 2, "KM"}},
     {{"TextVRange", ""}}, nullptr, nullptr, {{r::VRANGE, 1, ""}, {r::VRANGE, 2, ""}}},
    {"layer 0 is emptied", kLine, {{"TextLayer", "0"}}, nullptr, nullptr, {{r::LAYER, 1, ""}}},
    {"layer without a number is emptied", kLine, {{"TextLayer", "ab"}}, nullptr, nullptr, {{r::LAYER, 1, ""}}},
    {"layer 80", kLine, {{"TextLayer", "80"}}, nullptr, nullptr, {{r::LAYER, 1, "80"}}},
    {"layer 81", kLine, {{"TextLayer", "81"}}, kLayer, "TextLayer", {}},
    // The order: the first failing test in the order of OK is told.
    {"spacing before layer", kLine, {{"TextLayer", "81"}, {"TextSpaceLine", "1000"}}, kSpacing, "TextSpaceLine", {}},
    {"heading before scale", kObjects, {{"TextP3dScale", "0"}, {"TextP3dHeading", "400"}}, kHeading, "TextP3dHeading",
     {}},
    {"scale before range", kObjects, {{"TextRange", "1"}, {"TextP3dScale", "0"}}, kScale, "TextP3dScale", {}},
    {"range before vertical range", kLine, {{"TextVRange", "1"}, {"TextRange", "50"}}, kRange, "TextRange", {}},
    {"vertical range before layer", kLine, {{"TextVRange", "1"}, {"TextLayer", "99"}}, kVRange, "TextVRange", {}},
    // The tests of other styles do not run.
    {"a road's spacing is not tested", {{r::LARGEUR, 1, "10"}, {r::ESPACEMENT, 1, "5000"}}, {}, nullptr, nullptr,
     {{r::ESPACEMENT, 1, ""}}},
};

TEST_F(RoadEditorTest, OkRefusesTheFirstFailingFieldInOrder)
{
    for (const RefusalCase &c : kRefusals) {
        SCOPED_TRACE(c.name);
        const int n = newRoute();
        for (const Set &s : c.cells)
            doc().setCell(ObjectKind::Rte, n, s.row, s.column, Cell(QString::fromUtf8(s.text)));
        // The cells set above may have touched the undo stack. Clearing it means the later count
        // of 0 speaks only for the editor.
        session->undoStack().clear();
        // A copy of the object, taken before the editor opens, so that sameContent can compare
        // after a refusal.
        const DesignObject before = *doc().object(ObjectKind::Rte, n);
        sink.messages.clear();
        auto e = editor(n);
        for (const Shown &t : c.typed) {
            // A list control is set by its item text. Anything else is treated as a line edit and
            // typed into.
            if (auto *combo = e->findChild<QComboBox *>(QString::fromLatin1(t.control)))
                combo->setCurrentText(QString::fromUtf8(t.text));
            else
                type(*e, t.control, t.text);
        }
        ok(*e);
        if (!c.message) {
            ASSERT_EQ(e->result(), QDialog::Accepted)
                << (sink.messages.empty() ? "" : sink.messages[0].text.toStdString());
            for (const Set &w : c.written)
                EXPECT_EQ(cell(n, w.row, w.column), QString::fromUtf8(w.text)) << w.row << " c" << w.column;
            // An accepted case has no message or focus to check.
            continue;
        }
        EXPECT_TRUE(e->isVisible());
        ASSERT_EQ(sink.messages.size(), 1u);
        EXPECT_EQ(sink.messages[0].text, QString::fromUtf8(c.message));
        EXPECT_EQ(sink.messages[0].title, QStringLiteral("Veldrin"));
        EXPECT_EQ(sink.messages[0].icon, MessageIcon::Error);
        // The refusal moves focus to the field at fault. Processing the events first makes that
        // visible to hasFocus.
        QApplication::processEvents();
        EXPECT_TRUE(child(*e, c.focus)->hasFocus());
        // A refused OK leaves every row as it was and adds no undo step.
        EXPECT_TRUE(doc().object(ObjectKind::Rte, n)->sameContent(before));
        EXPECT_EQ(session->undoStack().count(), 0);
    }
}

// ---- undo, cancel, the texture viewer, French

TEST_F(RoadEditorTest, OkIsOneUndoStepAndCancelChangesNothing)
{
    // A valid line route. The editor switches it to a taxiway, so that the cancel cases have real
    // edits to discard.
    const int n = newRoute({{r::LARGEUR, 1, "0"}, {r::COULEUR, 1, "2"}});
    const DesignObject before = *doc().object(ObjectKind::Rte, n);
    // The modified flag is recorded before any editor opens, so that both ways of rejecting can be
    // checked against it.
    const bool modified = session->isModified();
    // The Cancel button and the Escape key must both reject the dialog without writing.
    for (const char *how : {"cancel", "escape"}) {
        SCOPED_TRACE(how);
        auto e = editor(n);
        choose(*e, "optionTaxi");
        type(*e, "TextComment", "Taxiway A");
        if (std::string(how) == "cancel")
            QTest::mouseClick(e->cancelButton(), Qt::LeftButton);
        else
            QTest::keyClick(e.get(), Qt::Key_Escape);
        EXPECT_EQ(e->result(), QDialog::Rejected);
        EXPECT_TRUE(doc().object(ObjectKind::Rte, n)->sameContent(before));
        EXPECT_EQ(session->undoStack().count(), 0);
        EXPECT_EQ(session->isModified(), modified);
    }

    // The same edits with OK. They must land together as one undo step.
    auto e = editor(n);
    choose(*e, "optionTaxi");
    type(*e, "TextComment", "Taxiway A");
    ok(*e);
    EXPECT_EQ(cell(n, r::TYPE), QStringLiteral("TAXI"));
    // The line's day colour is carried into the taxiway colour.
    EXPECT_EQ(cell(n, r::COULEUR), QStringLiteral("02"));
    EXPECT_EQ(cell(n, r::COMMENT), QStringLiteral("Taxiway A"));
    EXPECT_TRUE(session->isModified());
    EXPECT_EQ(session->undoStack().count(), 1);
    // A single undo restores the whole object, including style, colour and comment.
    session->undo();
    EXPECT_TRUE(doc().object(ObjectKind::Rte, n)->sameContent(before));
}

TEST_F(RoadEditorTest, TheTextureViewerFillsTheTextureFieldWhenAChooserIsGiven)
{
    const int n = newRoute({{r::LARGEUR, 1, "10"}, {r::COULEUR, 1, ""}, {r::TYPE, 1, "old.r8"}});
    {
        // With no texture chooser in services, the viewer button stays disabled even though the
        // route has a texture.
        auto e = editor(n);
        ASSERT_EQ(e->roadSurface(), RoadEditor::RoadSurface::Texture);
        EXPECT_FALSE(child<QPushButton>(*e, "Command4")->isEnabled());
    }
    int asked = 0;
    QString answer = QStringLiteral("NEWTEX.R8");
    // The chooser counts how often it is called and returns the current answer. An empty answer is
    // taken as a cancel.
    services.chooseTexture = [&](QWidget *) {
        ++asked;
        return answer;
    };
    auto e = editor(n);
    auto *viewer = child<QPushButton>(*e, "Command4");
    ASSERT_TRUE(viewer->isEnabled());
    QTest::mouseClick(viewer, Qt::LeftButton);
    EXPECT_EQ(shown(*e, "TextTexture"), QStringLiteral("NEWTEX.R8"));
    // The second click still calls the chooser, but the empty answer leaves the field as it was.
    answer.clear();   // cancelled: the field keeps its text
    QTest::mouseClick(viewer, Qt::LeftButton);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(shown(*e, "TextTexture"), QStringLiteral("NEWTEX.R8"));
    // Only the texture sub-option has the viewer.
    choose(*e, "OptionRteColor");
    EXPECT_FALSE(viewer->isEnabled());
    choose(*e, "OptionRteUserTexture");
    EXPECT_TRUE(viewer->isEnabled());
}

struct ScreenshotCase
{
    const char *name;
    std::vector<Set> cells;
};

// One route for each style, with values in every field of that style, so that the saved images
// show the filled layouts.
const ScreenshotCase kScreenshots[] = {
    {"line", {{r::LARGEUR, 1, "0"}, {r::COULEUR, 1, "2"}, {r::COULEUR, 2, "14"}, {r::COULEUR, 3, "0F"},
              {r::ESPACEMENT, 1, "10"}, {r::ESPACEMENT, 3, "20"}, {r::ESPACEMENT, 5, "30"}}},
    {"road", {{r::LARGEUR, 1, "12"}, {r::COULEUR, 1, ""}, {r::TYPE, 1, "FLEUVE"}, {r::COMMENT, 1, "The river"}}},
    {"taxi", {{r::LARGEUR, 1, "20"}, {r::TYPE, 1, "TAXI"}, {r::COULEUR, 1, "11"}, {r::DISTANCE, 1, "30"}}},
    {"objects", {{r::POLY3D, 1, "&HANGAR1"}, {r::POLY3D, 2, "1"}, {r::POLY3D, 3, "90"}, {r::POLY3D, 4, "0F"},
                 {r::POLY3D, 5, "3"}, {r::POLY3D, 6, "22"}, {r::POLY3D, 7, "N"}, {r::LAYER, 1, "24"}}},
};

TEST_F(RoadEditorTest, EnglishAndFrenchScreenshots)
{
    // 0 is English and 1 is French. Each screenshot's file name ends in "en" or "fr" accordingly.
    for (int language : {0, 1}) {
        services.language = language;
        for (const ScreenshotCase &c : kScreenshots) {
            const int n = newRoute();
            for (const Set &s : c.cells)
                doc().setCell(ObjectKind::Rte, n, s.row, s.column, Cell(QString::fromUtf8(s.text)));
            auto e = editor(n);
            // Resized to its contents before it is saved, so the image does not depend on any
            // leftover size.
            e->adjustSize();
            testsupport::saveScreenshot(e.get(), QStringLiteral("road-%1-%2").arg(QString::fromLatin1(c.name),
                                                                                  language ? QStringLiteral("fr") : QStringLiteral("en")));
        }
    }
}

TEST_F(RoadEditorTest, FrenchKeepsTheBuiltInTexts)
{
    services.language = 1;
    // A catalogue object, so that the object list and its parameter labels can be checked in
    // French.
    const int n = newRoute({{r::POLY3D, 1, "&CHEMINEE1"}, {r::POLY3D, 2, "1"}});
    auto e = editor(n);
    // In French the kind in the title is "Route", while the program name and the version stay as
    // they are.
    EXPECT_EQ(e->windowTitle(), QStringLiteral("Veldrin ") + VersionText() + QStringLiteral(" Route %1").arg(n));
    EXPECT_EQ(e->cancelButton()->text(), QStringLiteral("&Annuler"));
    EXPECT_EQ(e->helpButton()->text(), QStringLiteral("A&ide"));
    const Shown texts[] = {
        {"OptionColorLine", "Ligne"}, {"OptionRte", "Route"}, {"OptionRteColor", "Colorée"},
        {"OptionRteTexture", "Texturée"}, {"OptionP3d", "Ligne d'objets 3D"}, {"OptionP3d3", "API User"},
        {"CheckColorLine", "Etendu"}, {"OptionDet1", "Très clairsemé"},
    };
    for (const Shown &t : texts)
        EXPECT_EQ(child<QAbstractButton>(*e, t.control)->text(), QString::fromUtf8(t.text)) << t.control;
    EXPECT_EQ(child<QGroupBox>(*e, "FrameDetail")->title(), QStringLiteral("Détail"));
    // Item 3 of the range units shows that the list items are translated, not just the labels.
    EXPECT_EQ(child<QComboBox>(*e, "ComboRange")->itemText(3), QStringLiteral("Miles nautiques"));
    // The object list and the parameter labels in French.
    EXPECT_EQ(shown(*e, "ComboP3d2Type"), QStringLiteral("Cheminée 1"));
    EXPECT_EQ(shown(*e, "LabelCouleur1"), QStringLiteral("Sommet"));
    // F1 records the help topic it asks for. The expected list holds just one topic, so one key
    // press asks once.
    QTest::keyClick(e.get(), Qt::Key_F1);
    EXPECT_EQ(helpTopics, std::vector<int>{720});
}

TEST_F(RoadEditorTest, TheWindowOpensRoadsThroughTheRegistry)
{
    // The registry gives the opener for routes. It is called the way the session would call it for
    // a new object.
    const ObjectEditorOpener open = ObjectEditorOf(ObjectKind::Rte);
    ASSERT_NE(open, nullptr);
    // The map's create command goes through session->editorOpener. The test routes it to the
    // registry's opener, so the registry is the path under test.
    session->editorOpener = [&](ObjectKind kind, int n) {
        EXPECT_EQ(kind, ObjectKind::Rte);
        // The editor is modal, so open blocks until the dialog closes. The dialog is therefore
        // driven from a callback that runs once it shows.
        testsupport::whenModalOpens([](QWidget *w) {
            auto *e = qobject_cast<RoadEditor *>(w);
            ASSERT_NE(e, nullptr);
            // A new route is a coloured road.
            EXPECT_EQ(e->style(), Style::Road);
            e->findChild<QLineEdit *>(QStringLiteral("TextLargeur"))->setText(QStringLiteral("25"));
            QTest::mouseClick(e->okButton(), Qt::LeftButton);
        });
        return open(services, *session, n, nullptr);
    };
    const int before = doc().count(ObjectKind::Rte);
    MapView &map = session->map();
    // The press and the release at the same point make a right click. The popup command then
    // creates the road at that spot.
    map.mousePress({RightButton, NoModifier, QPointF(300, 300)});
    map.mouseRelease({RightButton, NoModifier, QPointF(300, 300)});
    map.runPopupCommand(PopupCommand::CreateRoad);
    // Objects are numbered from 1, so the appended route has the index before + 1.
    ASSERT_EQ(doc().count(ObjectKind::Rte), before + 1);
    EXPECT_EQ(cell(before + 1, r::LARGEUR), QStringLiteral("25"));
    // Creating the route and writing its rows from OK together make one undo step.
    EXPECT_EQ(session->undoStack().count(), 1);
}

} // namespace

// Key clicks, unlike setText, go through the editing limits, so the extra characters are dropped:
// width, range and vertical range keep 5 characters, and the layer keeps 2.
TEST_F(RoadEditorTest, FieldsTakeNoMoreThanTheirLengthTypedAndAnyChoiceMakesOkTheDefault)
{
    const int n = newRoute({{r::LARGEUR, 1, "10"}, {r::COULEUR, 1, "2"}});
    auto e = editor(n);
    const struct
    {
        const char *control;
        const char *typed;
        const char *kept;
    } limits[] = {{"TextLargeur", "1234567", "12345"}, {"TextRange", "1234567", "12345"},
                  {"TextLayer", "123", "12"}, {"TextVRange", "9876543", "98765"}};
    for (const auto &limit : limits) {
        SCOPED_TRACE(limit.control);
        QLineEdit *edit = child(*e, limit.control);
        // Selecting everything first makes the typed text replace the field's value, so the kept
        // text depends only on the limit.
        edit->selectAll();
        QTest::keyClicks(edit, QString::fromLatin1(limit.typed));
        EXPECT_EQ(edit->text(), QString::fromLatin1(limit.kept));
    }

    // A fresh editor, so no earlier typing affects whether OK is the default button.
    auto fresh = editor(n);
    EXPECT_FALSE(fresh->okButton()->isDefault());
    auto *dense = child<QRadioButton>(*fresh, "OptionDet4");
    // Clicked on its mark, as click() does. Choosing a detail option is enough to make OK the
    // default.
    QTest::mouseClick(dense, Qt::LeftButton, {}, QPoint(6, dense->height() / 2));
    EXPECT_TRUE(dense->isChecked());
    EXPECT_TRUE(fresh->okButton()->isDefault());
}
