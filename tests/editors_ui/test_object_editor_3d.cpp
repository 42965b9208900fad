// The 3D object editor through its real dialog on the example airfield: the
// three classes, the parameter boxes, the user macro panel, the macro file
// chosen and edited, and OK's tests.

#include "ObjectEditor3d.h"
#include "ObjectEditors.h"

#include "ColourBox.h"
#include "DialogTestSupport.h"
#include "EditorFixture.h"
#include "GuiSupport.h"

#include "designfile/MacroFile.h"
#include "model/Version.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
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

// A macro file header used by these tests. From it the editor takes the description "Control
// tower" (the text after the next comma is dropped), a default scale of 2.5, four default
// parameters 3, 12.5, A and B, two parameter captions, a 5000 m range, dense density and a
// four-point outline.
constexpr char kTowerHeader[] =
    ";API_SIZE 10 10\r\n"
    ";MACRODESC, Control tower, more\r\n"
    ";DEFAULTSCALE 2.5\r\n"
    ";DEFAULTPARAMS, 3 , 12.5,A,B\r\n"
    ";PARAMDESCR,  Floors , Cab height\r\n"
    ";DEFAULTRANGE 5000\r\n"
    ";DEFAULTDENSITY, dense\r\n"
    ";DESIGNSHAPE, -5, -5, 5, -5, 5, 5, -5, 5\r\n";

// Fixture for the 3D object editor on the example design. It builds objects as the program creates
// them, writes macro files into the temporary folder, and opens the real dialog on a working copy
// with a commit that records one undo step.
struct ObjectEditor3dTest : editortest::EditorFixture, ::testing::Test
{
    // A 3D object with its creation defaults at (120, -80), TYPE `type` when given.
    int newObject(const QString &type = QString(), const std::vector<std::pair<int, QString>> &cells = {})
    {
        // Builds the object inside one change, so its cells, classification and cache match a
        // design just loaded. The undo stack is then cleared and marked clean, and messages are
        // dropped, so each test counts only what the editor adds.
        session->beginChange(ChangeScope::table(ObjectKind::P3d));
        const int n = doc().appendObject(ObjectKind::P3d);
        // Writes the creation defaults first, then the position and TYPE, so ClassifyObjectType
        // and RefreshObjectCache see the final cells.
        WriteCreationDefaults(doc().object(ObjectKind::P3d, n)->rows, KindTableOf(ObjectKind::P3d).rows);
        doc().setCell(ObjectKind::P3d, n, rows::POSX, 1, Cell(120));
        doc().setCell(ObjectKind::P3d, n, rows::POSY, 1, Cell(-80));
        if (!type.isNull())
            doc().setCell(ObjectKind::P3d, n, rows::p3d::TYPE, 1, Cell(type));
        for (const auto &[row, text] : cells)
            doc().setCell(ObjectKind::P3d, n, row, 1, Cell(text));
        ClassifyObjectType(doc(), n, sink);
        RefreshObjectCache(doc(), ObjectKind::P3d, n);
        // A macro file is read as loading the design reads it.
        const QString macro = type.mid(1);
        // Only an absolute '@' path to an existing file is read here. A relative one such as
        // "@tower.api" is not read at creation.
        if (type.startsWith(u'@') && QFileInfo(macro).isAbsolute() && QFileInfo::exists(macro))
            ReadMacroFile(doc(), n, sink);
        session->endChange();
        session->undoStack().clear();
        session->undoStack().setClean();
        sink.messages.clear();
        return n;
    }
    // A macro file in the test folder.
    QString macroFile(const QString &name, const QByteArray &text = kTowerHeader)
    {
        // Writes the header bytes as given, keeping the CRLF line ends, and returns the full path.
        const QString path = dir.filePath(name);
        EXPECT_TRUE(testsupport::writeFileBytes(path, text));
        return path;
    }
    // `language` is set on a copy of the services, so one test can open dialogs in several
    // languages. `adjust` changes the context (such as the map scale or program folder) before the
    // dialog is built.
    std::unique_ptr<ObjectEditor3d> editor(int n, int language = 0,
                                           std::function<void(Object3dContext &)> adjust = {})
    {
        DialogServices s = services;
        s.language = language;
        Object3dContext context = Object3dContextOf(*session, sink);
        if (adjust)
            adjust(context);
        auto e = std::make_unique<ObjectEditor3d>(s, EditCopy::ofObject(doc(), ObjectKind::P3d, n), context,
                                                  Object3dCommit(*session, sink, QStringLiteral("3D object")));
        e->show();
        return e;
    }
    template <typename W = QLineEdit>
    W *child(ObjectEditor3d &e, const QString &name)
    {
        auto *w = e.findChild<W *>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    // Parameter boxes are numbered from 1 here and from 0 in their object names, so param(6) is
    // txtUserParam5.
    QLineEdit *param(ObjectEditor3d &e, int number) { return child(e, QStringLiteral("txtUserParam%1").arg(number - 1)); }
    QString cell(int n, int row, int column = 1) { return doc().cell(ObjectKind::P3d, n, row, column).text(); }
    void ok(ObjectEditor3d &e) { QTest::mouseClick(e.okButton(), Qt::LeftButton); }
    void cancel(ObjectEditor3d &e) { QTest::mouseClick(e.cancelButton(), Qt::LeftButton); }
    // Clicks an option on its mark (a wide option does not take clicks beyond its text).
    void choose(QRadioButton *option) { QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2)); }
    void chooseClass(ObjectEditor3d &e, int typeClass)
    {
        choose(child<QRadioButton>(e, QStringLiteral("OptionP3d%1").arg(typeClass)));
    }
};

} // namespace

TEST_F(ObjectEditor3dTest, ANewObjectOpensOnHangar01WithItsDefaults)
{
    const int n = newObject();
    auto e = editor(n);
    EXPECT_EQ(e->windowTitle(), QStringLiteral("Veldrin ") + VersionText() + QStringLiteral(" Objet 3D  %1").arg(n));
    // A new object with no TYPE given opens in class 2, the built-in macro catalogue, on Hangar
    // 01.
    EXPECT_EQ(e->typeClass(), 2);
    EXPECT_TRUE(child<QRadioButton>(*e, "OptionP3d2")->isChecked());
    EXPECT_EQ(child<QComboBox>(*e, "ComboP3d2Type")->currentText(), QStringLiteral("Hangar 01"));
    EXPECT_FALSE(child<QComboBox>(*e, "ComboP3d1Type")->isEnabled());
    EXPECT_EQ(child(*e, "TextTaille")->text(), QStringLiteral("1"));
    EXPECT_EQ(child<QLabel>(*e, "LabelTailleReelle2")->text(), QStringLiteral("L=40m, W=16m, H=10m"));
    // &HANGAR1: door, walls and roof colours, then a value.
    EXPECT_EQ(child<QLabel>(*e, "LabelCouleur0")->text(), QStringLiteral("Door"));
    EXPECT_TRUE(child<ColourBox>(*e, "ColourCouleur0")->isVisible());
    EXPECT_EQ(child<QLabel>(*e, "LabelCouleur3")->text(), QStringLiteral("Opened door (o/n)"));
    // The fourth entry of &HANGAR1 is a value, so it shows a text box rather than a colour box.
    EXPECT_TRUE(child(*e, "TextCouleur3")->isVisible());
    EXPECT_EQ(child(*e, "TextRange")->text(), QStringLiteral("20"));
    EXPECT_EQ(child<QComboBox>(*e, "ComboRange")->currentText(), QStringLiteral("Kilometers"));
    EXPECT_TRUE(child<QRadioButton>(*e, "OptionDet1")->isChecked());
    EXPECT_TRUE(child<QRadioButton>(*e, "optAGL")->isChecked());
    // Edit for the catalogue macro is enabled, while Command5, the file chooser of class 3, is
    // not.
    EXPECT_TRUE(child<QPushButton>(*e, "cmdEditVeldrinAPI")->isEnabled());
    EXPECT_FALSE(child<QPushButton>(*e, "Command5")->isEnabled());
    EXPECT_FALSE(child<QGroupBox>(*e, "fraUserParam")->isVisible());
    EXPECT_TRUE(child(*e, "txtLatitude")->isReadOnly());
    testsupport::saveScreenshot(e.get(), QStringLiteral("object3d-macro-en"));
    QTest::keyClick(e.get(), Qt::Key_F1);
    EXPECT_EQ(helpTopics, std::vector<int>{750});

    // OK on the untouched dialog still writes the catalogue footprint and the altitude and height
    // units, as one undo step.
    ok(*e);
    EXPECT_EQ(e->result(), QDialog::Accepted);
    EXPECT_EQ(session->undoStack().count(), 1);
    // The catalogue footprint of &HANGAR1 at scale 1.
    EXPECT_EQ(cell(n, rows::p3d::LONGUEUR), QStringLiteral("40"));
    EXPECT_EQ(cell(n, rows::p3d::LARGEUR), QStringLiteral("16"));
    EXPECT_EQ(doc().object(ObjectKind::P3d, n)->cache.length, 40);
    // An AGL altitude is stored with the unit word "MAGL", and the heights with "M".
    EXPECT_EQ(cell(n, rows::p3d::ALTITUDE, 2), QStringLiteral("MAGL"));
    EXPECT_EQ(cell(n, rows::p3d::HAUTEUR, 2), QStringLiteral("M"));
}

TEST_F(ObjectEditor3dTest, AClassSwitchChangesOnlyTheWorkingCopy)
{
    // Sets the colour cell to "1E", so the snapshot compared after Cancel and Undo has a
    // non-default value to keep.
    const int n = newObject(QString(), {{rows::p3d::COULEUR, QStringLiteral("1E")}});
    const DesignObject before = *doc().object(ObjectKind::P3d, n);
    for (int typeClass : {1, 3}) {
        SCOPED_TRACE(typeClass);
        auto e = editor(n);
        chooseClass(*e, typeClass);
        EXPECT_EQ(e->typeClass(), typeClass);
        // Nothing reaches the design before OK.
        EXPECT_EQ(cell(n, rows::p3d::TYPE), QStringLiteral("&hangar1"));
        if (typeClass == 1) {
            // HANGAR1 has a single height, captioned as the total.
            EXPECT_EQ(child<QComboBox>(*e, "ComboP3d1Type")->currentIndex(), 2);
            EXPECT_FALSE(child(*e, "TextHauteur2")->isVisible());
            EXPECT_EQ(child<QLabel>(*e, "LabelHauteur1")->text(), QStringLiteral("Total height"));
            EXPECT_EQ(child(*e, "TextLongueur")->text(), QStringLiteral("50"));
            testsupport::saveScreenshot(e.get(), QStringLiteral("object3d-shape-en"));
        } else {
            // Class 3 starts from a placeholder file name ending in xxxxxxxx.xxx and shows the
            // user parameter panel.
            EXPECT_TRUE(child(*e, "Text1")->text().endsWith(QStringLiteral("/xxxxxxxx.xxx")));
            EXPECT_TRUE(child<QGroupBox>(*e, "fraUserParam")->isVisible());
        }
        // Cancel leaves the object equal to the snapshot and the undo stack empty.
        cancel(*e);
        EXPECT_EQ(e->result(), QDialog::Rejected);
        EXPECT_TRUE(doc().object(ObjectKind::P3d, n)->sameContent(before));
        EXPECT_EQ(session->undoStack().count(), 0);
    }

    // OK commits the switch as one step.
    auto e = editor(n);
    chooseClass(*e, 1);
    ok(*e);
    EXPECT_EQ(e->result(), QDialog::Accepted);
    // The TYPE tells the classes apart: "&hangar1" for a catalogue macro, a bare "hangar1" for a
    // shape, and "@" with a path for a user macro. Committing the switch to a shape also sets
    // TAILLE to "0" and the length to "50".
    EXPECT_EQ(cell(n, rows::p3d::TYPE), QStringLiteral("hangar1"));
    EXPECT_EQ(cell(n, rows::p3d::TAILLE), QStringLiteral("0"));
    EXPECT_EQ(cell(n, rows::p3d::HAUTEUR, 3), QStringLiteral("0"));   // one height only
    EXPECT_EQ(cell(n, rows::p3d::LONGUEUR), QStringLiteral("50"));
    EXPECT_EQ(doc().object(ObjectKind::P3d, n)->cache.typeClass, 1);
    EXPECT_EQ(session->undoStack().count(), 1);
    session->undo();
    EXPECT_TRUE(doc().object(ObjectKind::P3d, n)->sameContent(before));
}

TEST_F(ObjectEditor3dTest, AMissingUserMacroIsRefused)
{
    const QString gone = dir.filePath(QStringLiteral("gone.api"));
    const int n = newObject(QStringLiteral("@") + gone);
    auto e = editor(n);
    EXPECT_EQ(child(*e, "Text1")->text(), gone);
    // The file named by an '@' TYPE must exist. Otherwise OK shows an error with the path, keeps
    // the dialog open and records no step.
    ok(*e);
    EXPECT_TRUE(e->isVisible());
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].text, gone + QStringLiteral(" : this file doesn't exist."));
    EXPECT_EQ(sink.messages[0].title, ErrorTitle());
    EXPECT_EQ(session->undoStack().count(), 0);

    // The placeholder of a class switch names no file either.
    sink.messages.clear();
    const int other = newObject();
    auto switched = editor(other);
    // Switching to class 3 and pressing OK at once keeps the placeholder, which is refused the
    // same way, and TYPE keeps "&hangar1".
    chooseClass(*switched, 3);
    ok(*switched);
    EXPECT_TRUE(switched->isVisible());
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_TRUE(sink.messages[0].text.endsWith(QStringLiteral("xxxxxxxx.xxx : this file doesn't exist.")));
    EXPECT_EQ(cell(other, rows::p3d::TYPE), QStringLiteral("&hangar1"));
}

TEST_F(ObjectEditor3dTest, UserParametersRoundTripThroughThePanel)
{
    // No default parameters: the panel holds what the object stores.
    macroFile(QStringLiteral("tower.api"), ";API_SIZE 10 10\r\n;MACRODESC, Tower\r\n");
    // The PARAM cell holds blank-separated words, shown one per box from box 15 on. COULEUR goes
    // to box 6, and TAILLE goes to the scale box, shown with two decimals.
    const int n = newObject(QStringLiteral("@tower.api"),
                            {{rows::p3d::PARAM, QStringLiteral("  1   2 3 ")}, {rows::p3d::COULEUR, QStringLiteral("7")},
                             {rows::p3d::TAILLE, QStringLiteral("1.5")}});
    auto e = editor(n);
    EXPECT_EQ(e->typeClass(), 3);
    // A relative path starts in the design's folder.
    const QString path = dir.filePath(QStringLiteral("tower.api"));
    EXPECT_EQ(child(*e, "Text1")->text(), path);
    EXPECT_EQ(child(*e, "txtUserScale")->text(), QStringLiteral("1.50"));
    EXPECT_EQ(param(*e, 6)->text(), QStringLiteral("7"));
    EXPECT_EQ(param(*e, 15)->text(), QStringLiteral("1"));
    EXPECT_EQ(param(*e, 16)->text(), QStringLiteral("2"));
    EXPECT_EQ(param(*e, 17)->text(), QStringLiteral("3"));
    EXPECT_EQ(param(*e, 18)->text(), QString());
    EXPECT_EQ(param(*e, 13)->text(), QStringLiteral("V2="));
    EXPECT_TRUE(param(*e, 1)->isReadOnly());
    EXPECT_FALSE(param(*e, 15)->isReadOnly());
    testsupport::saveScreenshot(e.get(), QStringLiteral("object3d-user-en"));

    // Box 18, the fourth PARAM box, gets a padded word; box 9 maps to COULEUR column 4.
    param(*e, 18)->setText(QStringLiteral(" x  "));
    param(*e, 9)->setText(QStringLiteral("9"));
    ok(*e);
    // Boxes 15 to 20 now hold "1", "2", "3", "x" and two empty boxes. Each is written trimmed with
    // one blank after it, giving "1 2 3 x" followed by three blanks. Any refusal message is
    // printed when this check fails.
    ASSERT_EQ(e->result(), QDialog::Accepted) << (sink.messages.empty() ? "" : sink.messages[0].text.toStdString());
    // Each of the six boxes trimmed and followed by one blank.
    EXPECT_EQ(cell(n, rows::p3d::PARAM), QStringLiteral("1 2 3 x   "));
    EXPECT_EQ(cell(n, rows::p3d::TYPE), QStringLiteral("@") + path);
    EXPECT_EQ(cell(n, rows::p3d::COULEUR, 1), QStringLiteral("7"));
    EXPECT_EQ(cell(n, rows::p3d::COULEUR, 4), QStringLiteral("9"));
    EXPECT_EQ(cell(n, rows::p3d::TAILLE), QStringLiteral("1.5"));
    // The TYPE changed (the path became absolute): the macro file was read again.
    EXPECT_EQ(cell(n, rows::p3d::TYPE, 4), QStringLiteral("1"));
    ASSERT_TRUE(doc().object(ObjectKind::P3d, n)->cache.macro);
    EXPECT_EQ(doc().object(ObjectKind::P3d, n)->cache.macro->description, QStringLiteral("Tower"));
    EXPECT_EQ(session->undoStack().count(), 1);

    // Opened again: the words come back in their boxes.
    auto again = editor(n);
    EXPECT_EQ(param(*again, 18)->text(), QStringLiteral("x"));
    EXPECT_EQ(param(*again, 19)->text(), QString());
}

TEST_F(ObjectEditor3dTest, TheUserPanelFollowsTheSharedFields)
{
    macroFile(QStringLiteral("tower.api"));
    // Uses an absolute path, so the file is read when the object is created and the panel has the
    // header's defaults to offer.
    const int n = newObject(QStringLiteral("@") + dir.filePath(QStringLiteral("tower.api")));
    auto e = editor(n);
    // Opening shows the object's own range and density, not the macro's defaults.
    EXPECT_EQ(child(*e, "TextRange")->text(), QStringLiteral("20"));
    EXPECT_TRUE(child<QRadioButton>(*e, "OptionDet1")->isChecked());
    // Box 10 mirrors the range in metres, so 20 km gives 20000.
    EXPECT_EQ(param(*e, 10)->text(), QStringLiteral("20000"));

    // The shared fields feed the panel as they change: heading to box 5, density to box 12, and
    // the MSL altitude in metres to box 11. So 100 feet (unit index 1) becomes 30.48.
    child(*e, "TextOrientation")->setText(QStringLiteral("45"));
    EXPECT_EQ(param(*e, 5)->text(), QStringLiteral("45"));
    choose(child<QRadioButton>(*e, "OptionDet4"));
    EXPECT_EQ(param(*e, 12)->text(), QStringLiteral("3"));
    choose(child<QRadioButton>(*e, "optMSL"));
    child(*e, "TextAltitude")->setText(QStringLiteral("100"));
    child<QComboBox>(*e, "ComboAltitude")->setCurrentIndex(1);
    EXPECT_EQ(param(*e, 11)->text(), QStringLiteral("30.48"));

    // A scale below 0.01 becomes 1 when the box is left.
    QLineEdit *scale = child(*e, "txtUserScale");
    // The window must be active for the focus to move, and leaving the scale box is what applies
    // the 0.01 floor.
    e->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(e.get()));
    scale->setFocus();
    scale->setText(QStringLiteral("0.004"));
    child(*e, "TextComment")->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(scale->text(), QStringLiteral("1.00"));
    EXPECT_EQ(param(*e, 14)->text(), QStringLiteral("250"));

    // Defaults fills the panel from the macro's description.
    QTest::mouseClick(child<QPushButton>(*e, "cmdDefaults"), Qt::LeftButton);
    // Defaults replaces the panel and the shared range and density with the header's values,
    // including the range unit at index 0, metres.
    EXPECT_EQ(scale->text(), QStringLiteral("2.50"));
    EXPECT_EQ(param(*e, 6)->text(), QStringLiteral("3"));
    EXPECT_EQ(param(*e, 7)->text(), QStringLiteral("12.5"));
    EXPECT_EQ(child<QLabel>(*e, "lblUserParam5")->text(), QStringLiteral("Floors"));
    EXPECT_EQ(child(*e, "TextRange")->text(), QStringLiteral("5000"));
    EXPECT_EQ(child<QComboBox>(*e, "ComboRange")->currentIndex(), 0);
    EXPECT_TRUE(child<QRadioButton>(*e, "OptionDet4")->isChecked());
    EXPECT_TRUE(param(*e, 1)->text().contains(u':'));

    // Display shows the outline; a click closes it.
    auto *display = child<QPushButton>(*e, "cmdDisplay");
    // Display shows the header's outline. The outline has four points, so the fifth label (index
    // 4) is empty.
    ASSERT_TRUE(display->isVisible());
    QTest::mouseClick(display, Qt::LeftButton);
    auto *shape = child<QFrame>(*e, "fraShape");
    EXPECT_TRUE(shape->isVisible());
    EXPECT_EQ(child<QLabel>(*e, "lblShapeX0")->text(), QStringLiteral("-5"));
    EXPECT_EQ(child<QLabel>(*e, "lblShapeY4")->text(), QString());
    // A click on the outline frame hides it again.
    QTest::mouseClick(shape, Qt::LeftButton);
    EXPECT_FALSE(shape->isVisible());
}

TEST_F(ObjectEditor3dTest, AFloorAboveTheTotalHeightIsRefused)
{
    // Heights are compared on their stored integer parts. 19.9 over 19 is stored as 19 over 19 and
    // accepted, and equal heights pass. 30 over 20 is refused, with the focus on the total.
    const struct
    {
        const char *floor;
        const char *total;
        bool accepted;
    } cases[] = {{"20", "20", true}, {"30", "20", false}, {"19.9", "19", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.floor) + " / " + c.total);
        const int n = newObject(QStringLiteral("hangar2"));
        auto e = editor(n);
        child(*e, "TextHauteur1")->setText(QString::fromLatin1(c.floor));
        child(*e, "TextHauteur2")->setText(QString::fromLatin1(c.total));
        ok(*e);
        if (c.accepted) {
            EXPECT_EQ(e->result(), QDialog::Accepted);
            // The floor cell holds the integer part of what was typed.
            EXPECT_EQ(cell(n, rows::p3d::HAUTEUR, 1), QString::number(int(QString::fromLatin1(c.floor).toDouble())));
            continue;
        }
        EXPECT_TRUE(e->isVisible());
        ASSERT_EQ(sink.messages.size(), 1u);
        EXPECT_EQ(sink.messages[0].text, QStringLiteral("Total height must be greater than stair height."));
        QApplication::processEvents();
        EXPECT_TRUE(child(*e, "TextHauteur2")->hasFocus());
        sink.messages.clear();
    }
}

TEST_F(ObjectEditor3dTest, OkRefusesInOrderWithItsMessagesAndFocus)
{
    macroFile(QStringLiteral("tower.api"));
    const QString user = QStringLiteral("@") + dir.filePath(QStringLiteral("tower.api"));
    // The fixed message texts shared by several cases.
    const QString length = QStringLiteral("Length must be numeric, greater than zero and less than 1000 tenths of mm.");
    const QString height = QStringLiteral("Height must be numeric, greater than zero and less than 1000 meters.");
    const QString scale = QStringLiteral("Scale must be numeric, greater than zero and less than 99.");
    const QString range = QStringLiteral("Range must be numeric, greater or equal than 100 meters and less than 50 km.");
    // Each case makes a fresh object of `type`, types the given fields, optionally picks a range
    // unit (0 metres, 1 feet, 2 kilometres) and presses OK. It expects either acceptance with one
    // undo step, or exactly one error with the focus on `focus`. Where two fields are wrong, OK
    // reports length before heading and heading before range.
    const struct Case
    {
        const char *name;
        QString type;
        std::vector<std::pair<const char *, const char *>> typed;
        int rangeUnit;         // -1: as loaded
        QString message;       // empty: accepted
        const char *focus;
        int language = 0;
    } cases[] = {
        {"length below 1 stored", "hangar2", {{"TextLongueur", "0.5"}}, -1, length, "TextLongueur"},
        {"length too long", "hangar2", {{"TextLongueur", "10000"}}, -1, length, "TextLongueur"},
        {"width not a number", "hangar2", {{"TextLargeur", "abc"}}, -1,
         QStringLiteral("Width must be numeric, greater than zero and less than 1000 tenths of mm."), "TextLargeur"},
        {"floor too high", "hangar2", {{"TextHauteur1", "1001"}}, -1, height, "TextHauteur1"},
        {"total stored as 0", "hangar2", {{"TextHauteur2", "0.9"}}, -1, height, "TextHauteur2"},
        {"length before heading", "hangar2", {{"TextOrientation", "400"}, {"TextLongueur", "0"}}, -1, length,
         "TextLongueur"},
        {"scale too small", "&hangar1", {{"TextTaille", "0.001"}}, -1, scale, "TextTaille"},
        {"scale too large", "&hangar1", {{"TextTaille", "100"}}, -1, scale, "TextTaille"},
        {"user scale too large", user, {{"txtUserScale", "150"}}, -1,
         QStringLiteral("Scale (150) must be numeric, greater than zero and less than 99."), "txtUserScale"},
        {"heading 360", "&hangar1", {{"TextOrientation", "360"}}, -1,
         QStringLiteral("Bad Heading Entered: 360,  Heading must be numeric, greater or equal than zero and less "
                        "than 360 degrees."),
         "TextOrientation"},
        {"heading before range", "&hangar1", {{"TextOrientation", "-1"}, {"TextRange", "1"}}, -1,
         QStringLiteral("Bad Heading Entered: -1,  Heading must be numeric, greater or equal than zero and less "
                        "than 360 degrees."),
         "TextOrientation"},
        {"range 0.05 km", "&hangar1", {{"TextRange", "0.05"}}, 2, range, "TextRange"},
        {"range 0.5 km stored as 0", "&hangar1", {{"TextRange", "0.5"}}, 2, range, "TextRange"},
        {"range empty", "&hangar1", {{"TextRange", ""}}, -1, range, "TextRange"},
        {"range above 50 km", "&hangar1", {{"TextRange", "50001"}}, 0, range, "TextRange"},
        {"range 50 km", "&hangar1", {{"TextRange", "50"}}, 2, QString(), nullptr},
        {"range in feet", "&hangar1", {{"TextRange", "400"}}, 1, QString(), nullptr},
        {"French length", "hangar2", {{"TextLongueur", "0"}}, -1,
         QStringLiteral("La longueur doit être numérique et comprise entre 1 et 1000 dixièmes de mm."), "TextLongueur",
         1},
        {"French heading", "&hangar1", {{"TextOrientation", "999"}}, -1,
         QStringLiteral("L'orientation (999) doit être numérique et comprise entre 0 et 359 degrès."),
         "TextOrientation", 1},
        {"Portuguese 20 km", "&hangar1", {{"TextRange", "20"}}, 2, QString(), nullptr, 5},
    };
    // Values are tested on their stored integer part. A range of "0.5" km becomes 0 and fails,
    // while 400 feet, about 122 m, passes the 100 m floor.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const int n = newObject(c.type);
        auto e = editor(n, c.language);
        for (const auto &[control, text] : c.typed)
            child(*e, QString::fromLatin1(control))->setText(QString::fromUtf8(text));
        // A unit of -1 leaves the range unit as loaded from the object.
        if (c.rangeUnit >= 0)
            child<QComboBox>(*e, "ComboRange")->setCurrentIndex(c.rangeUnit);
        ok(*e);
        if (c.message.isEmpty()) {
            EXPECT_EQ(e->result(), QDialog::Accepted);
            EXPECT_TRUE(sink.messages.empty()) << sink.texts().join(u'|').toStdString();
            EXPECT_EQ(session->undoStack().count(), 1);
            continue;
        }
        EXPECT_TRUE(e->isVisible());
        ASSERT_EQ(sink.messages.size(), 1u);
        EXPECT_EQ(sink.messages[0].text, c.message);
        // Every refusal here carries the error title and the error icon.
        EXPECT_EQ(sink.messages[0].title, ErrorTitle());
        EXPECT_EQ(sink.messages[0].icon, MessageIcon::Error);
        QApplication::processEvents();
        EXPECT_TRUE(child(*e, QString::fromLatin1(c.focus))->hasFocus());
        EXPECT_EQ(session->undoStack().count(), 0);
        sink.messages.clear();
    }
}

TEST_F(ObjectEditor3dTest, IntegerFieldsStoreTheirIntegerPart)
{
    const int n = newObject(QStringLiteral("hangar2"));
    auto e = editor(n);
    child(*e, "TextLongueur")->setText(QStringLiteral("12.7"));
    // A comma decimal is accepted and, like the others, stored as its integer part. "5,9" gives
    // "5", "359.9" gives 359 (still below 360), and a 3.7 km range becomes 3 km.
    child(*e, "TextHauteur1")->setText(QStringLiteral("5,9"));
    child(*e, "TextOrientation")->setText(QStringLiteral("359.9"));
    child(*e, "TextRange")->setText(QStringLiteral("3.7"));
    child(*e, "TextAltitude")->setText(QStringLiteral("12.5"));
    ok(*e);
    ASSERT_EQ(e->result(), QDialog::Accepted);
    EXPECT_EQ(cell(n, rows::p3d::LONGUEUR), QStringLiteral("12"));
    EXPECT_EQ(cell(n, rows::p3d::HAUTEUR, 1), QStringLiteral("5"));
    EXPECT_EQ(cell(n, rows::p3d::ORIENTATION), QStringLiteral("359"));
    EXPECT_EQ(cell(n, rows::p3d::RANGE), QStringLiteral("3"));
    EXPECT_EQ(cell(n, rows::p3d::RANGE, 2), QStringLiteral("KM"));
    EXPECT_EQ(cell(n, rows::p3d::ALTITUDE), QStringLiteral("12"));
    // OK also updates the heading in the object's cache.
    EXPECT_EQ(doc().object(ObjectKind::P3d, n)->cache.heading, 359);
}

TEST_F(ObjectEditor3dTest, TheRealSizeLineFollowsTheEntryAndItsFields)
{
    // Catalogue macros follow TAILLE and some entries: &hangar1 at scale 2 doubles 40x16x10 to
    // 80x32x20. Shapes are halved by the map scale of 2 except their height, so hangar2 typed as
    // 60 by 30 shows 30 by 15 with H=12m. A non-numeric scale leaves the line empty, and in French
    // the width letter is "l".
    const struct
    {
        const char *type;
        std::vector<std::pair<const char *, const char *>> typed;
        int language;
        const char *line;
    } cases[] = {
        {"&hangar1", {{"TextTaille", "2"}}, 0, "L=80m, W=32m, H=20m"},
        {"&hangar1", {}, 1, "L=40m, l=16m, H=10m"},
        {"&bridge2", {{"TextCouleur2", "15"}}, 0, "L=80m, W=30m, H=8m"},
        {"&lisboul1", {{"TextTaille", "2"}, {"TextCouleur0", "30"}, {"TextCouleur1", "5"}}, 0, "L=120m, W=20m, H=58m"},
        {"&eglise3", {{"TextCouleur3", "33"}}, 0, "L=75m, W=30m, H=33m"},
        {"&hangar1", {{"TextTaille", "x"}}, 0, ""},
        {"hangar2", {{"TextLongueur", "60"}, {"TextLargeur", "30"}, {"TextHauteur2", "12"}}, 0, "L=30m, W=15m, H=12m"},
        {"hangar1", {{"TextHauteur1", "9"}}, 0, "L=25m, W=12m, H=9m"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.type);
        const int n = newObject(QString::fromLatin1(c.type));
        // A map scale of 2: the built-in shapes' real size is half their map size.
        auto e = editor(n, c.language, [](Object3dContext &context) { context.mapScale = 2; });
        // Selects the old text, then types key by key, so the size line updates as it does during
        // keyboard entry.
        for (const auto &[control, text] : c.typed) {
            QLineEdit *edit = child(*e, QString::fromLatin1(control));
            edit->selectAll();
            QTest::keyClicks(edit, QString::fromLatin1(text));
        }
        EXPECT_EQ(child<QLabel>(*e, "LabelTailleReelle2")->text(), QString::fromLatin1(c.line));
    }
}

TEST_F(ObjectEditor3dTest, AColourCodeAbove254ShowsZeroAndIsStoredOnlyByOk)
{
    // The colour code "FF" is above 254, so the box shows "00". The cell keeps "FF" through
    // Cancel, and only the untouched OK stores "00".
    const int n = newObject(QString(), {{rows::p3d::COULEUR, QStringLiteral("FF")}});
    {
        auto e = editor(n);
        EXPECT_EQ(child<ColourBox>(*e, "ColourCouleur0")->text(), QStringLiteral("00"));
        EXPECT_EQ(cell(n, rows::p3d::COULEUR), QStringLiteral("FF"));
        cancel(*e);
    }
    EXPECT_EQ(cell(n, rows::p3d::COULEUR), QStringLiteral("FF"));
    EXPECT_EQ(session->undoStack().count(), 0);

    auto e = editor(n);
    ok(*e);
    EXPECT_EQ(cell(n, rows::p3d::COULEUR), QStringLiteral("00"));
    EXPECT_EQ(session->undoStack().count(), 1);
}

TEST_F(ObjectEditor3dTest, SelectFillsThePanelAndOkReadsTheFile)
{
    const QString tower = macroFile(QStringLiteral("tower.api"));
    const int n = newObject(QStringLiteral("@") + dir.filePath(QStringLiteral("old.api")));
    // The chooser opens in the configured macro folder.
    prefs.MACRODirectory = dir.path();
    const DesignObject before = *doc().object(ObjectKind::P3d, n);

    // Chosen, then cancelled: nothing changes.
    {
        auto e = editor(n);
        // `paths.open` queues the chooser's answers. With the queue empty, as in the second
        // dialog, the chooser counts as cancelled and Text1 keeps the old path.
        paths.open.push_back(tower);
        QTest::mouseClick(child<QPushButton>(*e, "Command5"), Qt::LeftButton);
        EXPECT_EQ(child(*e, "Text1")->text(), tower);
        // Choosing reads the header into the dialog's description at once, but after Cancel the
        // object's cache does not hold it.
        EXPECT_EQ(e->description().description, QStringLiteral("Control tower"));
        cancel(*e);
    }
    ASSERT_EQ(paths.openRequests.size(), 1u);
    EXPECT_EQ(paths.openRequests[0].filter, QStringLiteral("API files (*.api)|*.api|All files (*.*)|*.*"));
    EXPECT_EQ(paths.openRequests[0].folder, dir.path());
    EXPECT_TRUE(doc().object(ObjectKind::P3d, n)->sameContent(before));
    EXPECT_FALSE(doc().object(ObjectKind::P3d, n)->cache.macro
                 && doc().object(ObjectKind::P3d, n)->cache.macro->description == QStringLiteral("Control tower"));
    EXPECT_EQ(session->undoStack().count(), 0);

    // A cancelled chooser changes nothing either.
    auto e = editor(n);
    QTest::mouseClick(child<QPushButton>(*e, "Command5"), Qt::LeftButton);
    EXPECT_EQ(child(*e, "Text1")->text(), dir.filePath(QStringLiteral("old.api")));

    paths.open.push_back(tower);
    QTest::mouseClick(child<QPushButton>(*e, "Command5"), Qt::LeftButton);
    // A chosen file fills the panel from its header: the title, scale 2.50, defaults 3 and B in
    // boxes 6 and 9, the second caption, a 5000 m range and dense density.
    EXPECT_EQ(child<QLabel>(*e, "lblMacroTitle")->text(), QStringLiteral("Control tower"));
    EXPECT_EQ(child(*e, "txtUserScale")->text(), QStringLiteral("2.50"));
    EXPECT_EQ(param(*e, 6)->text(), QStringLiteral("3"));
    EXPECT_EQ(param(*e, 9)->text(), QStringLiteral("B"));
    EXPECT_EQ(child<QLabel>(*e, "lblUserParam6")->text(), QStringLiteral("Cab height"));
    EXPECT_EQ(child(*e, "TextRange")->text(), QStringLiteral("5000"));
    EXPECT_TRUE(child<QRadioButton>(*e, "OptionDet4")->isChecked());
    EXPECT_TRUE(child<QPushButton>(*e, "cmdDisplay")->isVisible());
    ok(*e);
    ASSERT_EQ(e->result(), QDialog::Accepted) << (sink.messages.empty() ? "" : sink.messages[0].text.toStdString());
    // OK stores the absolute path, the scale, the range in metres and the density, then reads the
    // file into the cache. It records one undo step, which Undo reverses.
    EXPECT_EQ(cell(n, rows::p3d::TYPE), QStringLiteral("@") + tower);
    EXPECT_EQ(cell(n, rows::p3d::TAILLE), QStringLiteral("2.5"));
    EXPECT_EQ(cell(n, rows::p3d::RANGE), QStringLiteral("5000"));
    EXPECT_EQ(cell(n, rows::p3d::RANGE, 2), QStringLiteral("M"));
    EXPECT_EQ(cell(n, rows::p3d::DETAIL), QStringLiteral("DENSE"));
    // The new file's footprint: a size box of one face.
    EXPECT_EQ(cell(n, rows::p3d::TYPE, 4), QStringLiteral("1"));
    ASSERT_TRUE(doc().object(ObjectKind::P3d, n)->cache.macro);
    EXPECT_EQ(doc().object(ObjectKind::P3d, n)->cache.macro->description, QStringLiteral("Control tower"));
    EXPECT_EQ(session->undoStack().count(), 1);
    session->undo();
    EXPECT_TRUE(doc().object(ObjectKind::P3d, n)->sameContent(before));
}

TEST_F(ObjectEditor3dTest, EditRunsTheConfiguredEditorWithThePathAsOneArgument)
{
    // A stand-in editor: records its arguments, then rewrites the header.
    const QString calls = dir.filePath(QStringLiteral("editor.calls"));
    // A shell script set as the text editor. It appends one "arg=" line per argument to
    // editor.calls, then overwrites its first argument with a new header.
    const QString script = dir.filePath(QStringLiteral("fake editor"));
    testsupport::writeFileBytes(script, "#!/bin/sh\nfor a in \"$@\"; do echo \"arg=$a\" >> '" + calls.toUtf8()
                                            + "'; done\necho ';MACRODESC, Edited' > \"$1\"\n");
    QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    prefs.TextEditor = script;
    QDir().mkpath(dir.filePath(QStringLiteral("my macros")));
    // The path holds a space and a semicolon, so a single "arg=" line in the record shows that it
    // arrived as one argument.
    const QString tower = macroFile(QStringLiteral("my macros/tower; x.api"));
    const int n = newObject(QStringLiteral("@") + tower);

    // A missing file starts nothing.
    {
        // A missing '@' file shows a question-titled message and never starts the script, so
        // editor.calls is not created.
        const int missing = newObject(QStringLiteral("@") + dir.filePath(QStringLiteral("gone.api")));
        auto e = editor(missing);
        QTest::mouseClick(child<QPushButton>(*e, "Command4"), Qt::LeftButton);
        ASSERT_EQ(sink.messages.size(), 1u);
        EXPECT_EQ(sink.messages[0].text, dir.filePath(QStringLiteral("gone.api")) + " : this file does not exist.");
        EXPECT_EQ(sink.messages[0].title, QuestionTitle());
        EXPECT_FALSE(QFile::exists(calls));
        cancel(*e);
        sink.messages.clear();
    }

    auto e = editor(n);
    EXPECT_EQ(child<QLabel>(*e, "lblMacroTitle")->text(), QStringLiteral("Control tower"));
    // The record is read right after the click, so the script must have ended by the time Edit
    // returns.
    QTest::mouseClick(child<QPushButton>(*e, "Command4"), Qt::LeftButton);
    EXPECT_TRUE(sink.messages.empty());
    QFile record(calls);
    ASSERT_TRUE(record.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(record.readAll()), QStringLiteral("arg=") + tower + QStringLiteral("\n"));
    // The header is read again once the editor ended; the panel keeps its values.
    EXPECT_EQ(e->description().description, QStringLiteral("Edited"));
    // The panel label and the document's cache still show the old description; only OK puts the
    // re-read header into the cache.
    EXPECT_EQ(child<QLabel>(*e, "lblMacroTitle")->text(), QStringLiteral("Control tower"));
    ASSERT_TRUE(doc().object(ObjectKind::P3d, n)->cache.macro);
    EXPECT_EQ(doc().object(ObjectKind::P3d, n)->cache.macro->description, QStringLiteral("Control tower"));
    ok(*e);
    ASSERT_EQ(e->result(), QDialog::Accepted);
    EXPECT_EQ(doc().object(ObjectKind::P3d, n)->cache.macro->description, QStringLiteral("Edited"));
    EXPECT_EQ(session->undoStack().count(), 1);
}

TEST_F(ObjectEditor3dTest, TheCatalogueEditButtonNamesAMissingMacro)
{
    const int n = newObject();
    // Points the program folder at the test folder, which holds no catalogue macro file, so Edit
    // reports the missing file and records nothing.
    auto e = editor(n, 0, [this](Object3dContext &context) { context.programFolder = dir.path(); });
    QTest::mouseClick(child<QPushButton>(*e, "cmdEditVeldrinAPI"), Qt::LeftButton);
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_TRUE(sink.messages[0].text.endsWith(QStringLiteral(" : this file does not exist.")));
    EXPECT_EQ(session->undoStack().count(), 0);
}

TEST_F(ObjectEditor3dTest, FrenchAndPortugueseTexts)
{
    macroFile(QStringLiteral("tower.api"));
    const int macro = newObject();
    const int shape = newObject(QStringLiteral("eglise1"));
    const int user = newObject(QStringLiteral("@") + dir.filePath(QStringLiteral("tower.api")));
    {
        auto e = editor(macro, 1);
        // The French caption must equal captionFor for the same object number.
        EXPECT_EQ(e->windowTitle(), ObjectEditor3d::captionFor(macro));
        EXPECT_EQ(child<QRadioButton>(*e, "OptionP3d1")->text(), QStringLiteral("Réglable :"));
        EXPECT_EQ(child<QGroupBox>(*e, "FrameP3dParametres")->title(), QStringLiteral("Paramètres"));
        EXPECT_EQ(child<QComboBox>(*e, "ComboRange")->itemText(3), QStringLiteral("Miles nautiques"));
        EXPECT_EQ(child<QLabel>(*e, "LabelCouleur1")->text(), QStringLiteral("Murs"));
        EXPECT_EQ(e->cancelButton()->text(), QStringLiteral("&Annuler"));
        EXPECT_EQ(child<QPushButton>(*e, "cmdEditVeldrinAPI")->text(), QStringLiteral("&Editer"));
        testsupport::saveScreenshot(e.get(), QStringLiteral("object3d-macro-fr"));
    }
    {
        auto e = editor(shape, 1);
        EXPECT_EQ(child<QComboBox>(*e, "ComboP3d1Type")->currentText(), QStringLiteral("Eglise 1"));
        EXPECT_EQ(child<QLabel>(*e, "LabelHauteur1")->text(), QStringLiteral("Hauteur étage 1"));
        testsupport::saveScreenshot(e.get(), QStringLiteral("object3d-shape-fr"));
    }
    {
        auto e = editor(user, 1);
        EXPECT_EQ(child<QPushButton>(*e, "Command5")->text(), QStringLiteral("&Sélection"));
        EXPECT_EQ(child<QGroupBox>(*e, "fraUserParam")->title(), QStringLiteral("Paramètres"));
        testsupport::saveScreenshot(e.get(), QStringLiteral("object3d-user-fr"));
    }
    {
        // Language 5 gives the Portuguese button and option texts.
        auto e = editor(macro, 5);
        EXPECT_EQ(e->cancelButton()->text(), QStringLiteral("&Cancelar"));
        EXPECT_EQ(e->helpButton()->text(), QStringLiteral("&Ajuda"));
        EXPECT_EQ(child<QRadioButton>(*e, "OptionP3d3")->text(), QStringLiteral("API do usuário"));
        EXPECT_EQ(child<QRadioButton>(*e, "OptionDet5")->text(), QStringLiteral("Muito alto"));
        EXPECT_EQ(child<QComboBox>(*e, "ComboRange")->currentText(), QStringLiteral("Quilômetros"));
        EXPECT_EQ(child<QLabel>(*e, "LabelOrientation")->text(), QStringLiteral("Direção :"));
        // The catalogue names are the French ones; the labels English.
        EXPECT_EQ(child<QLabel>(*e, "LabelCouleur1")->text(), QStringLiteral("Walls"));
        testsupport::saveScreenshot(e.get(), QStringLiteral("object3d-macro-pt"));
    }
}

TEST_F(ObjectEditor3dTest, TheWindowOpens3dObjectsThroughTheRegistry)
{
    // The opener registered for 3D objects. The session calls it through `editorOpener` when the
    // map creates an object.
    const ObjectEditorOpener open = ObjectEditorOf(ObjectKind::P3d);
    ASSERT_NE(open, nullptr);
    session->editorOpener = [&](ObjectKind kind, int n) {
        EXPECT_EQ(kind, ObjectKind::P3d);
        // whenModalOpens runs once the modal dialog appears: it sets the scale to 2 and presses
        // OK, which lets the modal call return.
        testsupport::whenModalOpens([](QWidget *w) {
            auto *e = qobject_cast<ObjectEditor3d *>(w);
            ASSERT_NE(e, nullptr);
            e->findChild<QLineEdit *>(QStringLiteral("TextTaille"))->setText(QStringLiteral("2"));
            QTest::mouseClick(e->okButton(), Qt::LeftButton);
        });
        return open(services, *session, n, nullptr);
    };
    const int before = doc().count(ObjectKind::P3d);
    MapView &map = session->map();
    // A right click on the map, followed by the popup's Create3dObject command, appends a P3d
    // object and opens its editor.
    map.mousePress({RightButton, NoModifier, QPointF(300, 300)});
    map.mouseRelease({RightButton, NoModifier, QPointF(300, 300)});
    map.runPopupCommand(PopupCommand::Create3dObject);
    ASSERT_EQ(doc().count(ObjectKind::P3d), before + 1);
    // The new object is last, at index before + 1. Scale 2 doubles the 40 m catalogue length to
    // "80", and creation and edit share one undo step.
    EXPECT_EQ(cell(before + 1, rows::p3d::TAILLE), QStringLiteral("2"));
    EXPECT_EQ(cell(before + 1, rows::p3d::LONGUEUR), QStringLiteral("80"));
    EXPECT_EQ(session->undoStack().count(), 1);
}

// Closing the editor while a field has the focus makes that field emit
// editingFinished during the dialog's teardown; the editor's slots must not
// run on a half-destroyed editor (caught by the sanitizers).
TEST_F(ObjectEditor3dTest, DestroyedWithTheFocusInAnyFieldEndsCleanly)
{
    macroFile(QStringLiteral("tower.api"));
    // Runs a catalogue macro and a user macro, each with the focus left in turn in the range, user
    // scale and scale boxes.
    for (const QString &type : {QStringLiteral("&hangar1"), QStringLiteral("@") + dir.filePath(QStringLiteral("tower.api"))}) {
        const int n = newObject(type);
        for (const QString &field : {QStringLiteral("TextRange"), QStringLiteral("txtUserScale"), QStringLiteral("TextTaille")}) {
            SCOPED_TRACE(field.toStdString());
            auto e = editor(n);
            e->activateWindow();
            auto *edit = e->findChild<QLineEdit *>(field);
            ASSERT_NE(edit, nullptr);
            edit->setFocus();
            // Pending events let the focus settle before reset destroys the dialog.
            QApplication::processEvents();
            e.reset();
        }
    }
}
