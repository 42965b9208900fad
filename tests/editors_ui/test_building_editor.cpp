// The building editor through its real dialog on the example airfield.

#include "BuildingEditor.h"
#include "ObjectEditors.h"

#include "DialogTestSupport.h"
#include "GuiSupport.h"
#include "EditorFixture.h"

#include "mapview/SceneGeometry.h"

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

// Builds on the editor fixture, which has the example loaded, the undo stack clean and the loading
// messages cleared. Each test creates its own building and opens editors on it through the helpers
// below.
struct BuildingEditorTest : editortest::EditorFixture, ::testing::Test
{

    // A new building with its creation defaults, TYPE set to `type` when given.
    int newBuilding(const QString &type = QString())
    {
        // The building is appended between `beginChange` and `endChange` on the building table.
        // The undo stack is then cleared and marked clean, so a test's undo count starts at zero
        // and counts only what the editor commits.
        session->beginChange(ChangeScope::table(ObjectKind::Bat));
        const int n = doc().appendObject(ObjectKind::Bat);
        // Creation defaults are written first, and the position and optional TYPE afterwards, so
        // those later cells override whatever the defaults put there.
        WriteCreationDefaults(doc().object(ObjectKind::Bat, n)->rows, KindTableOf(ObjectKind::Bat).rows);
        // The position 250, -40 is what the first test reads back in the coordinate label.
        doc().setCell(ObjectKind::Bat, n, rows::POSX, 1, Cell(250));
        doc().setCell(ObjectKind::Bat, n, rows::POSY, 1, Cell(-40));
        // Only a null QString, the default argument, leaves TYPE at its default. An empty but
        // non-null string would still be written.
        if (!type.isNull())
            doc().setCell(ObjectKind::Bat, n, rows::bat::TYPE, 1, Cell(type));
        session->endChange();
        session->undoStack().clear();
        session->undoStack().setClean();
        return n;
    }
    std::unique_ptr<BuildingEditor> editor(int n)
    {
        // The editor works on a copy of building n and commits through the session under the name
        // "Building". The tests show Ok writing that copy back as one undo step, while Cancel
        // leaves the document untouched.
        auto e = std::make_unique<BuildingEditor>(services, EditCopy::ofObject(doc(), ObjectKind::Bat, n),
                                                  DocumentReference(doc()),
                                                  SessionCommit(*session, QStringLiteral("Building")));
        // Shown so that mouse clicks reach the widgets and focus checks mean something.
        e->show();
        return e;
    }
    template <typename W = QLineEdit>
    W *child(BuildingEditor &e, const char *name)
    {
        // The widget is looked up by object name and defaults to a QLineEdit. A missing widget, or
        // one of another type, records a failure naming it and returns null.
        auto *w = e.findChild<W *>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // Column 1 holds a row's value. The altitude row also uses column 2, for the unit and the
    // reference.
    QString cell(int n, int row, int column = 1) { return doc().cell(ObjectKind::Bat, n, row, column).text(); }
    void ok(BuildingEditor &e) { QTest::mouseClick(e.okButton(), Qt::LeftButton); }
    // Clicks an option on its mark (a wide option does not take clicks beyond its text).
    void choose(QRadioButton *option) { QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2)); }
};

} // namespace

TEST_F(BuildingEditorTest, ANewBuildingOpensWithItsDefaultsAndOkAddsTheAltitudeReference)
{
    const int n = newBuilding();
    auto e = editor(n);
    // The title has two spaces between "Building" and the number.
    EXPECT_EQ(e->windowTitle(), QStringLiteral("Building  %1").arg(n));
    EXPECT_EQ(child<QComboBox>(*e, "ComboTexture")->currentText(), QStringLiteral("00"));
    EXPECT_FALSE(child<QCheckBox>(*e, "CheckMurIncl")->isChecked());
    EXPECT_FALSE(child<QCheckBox>(*e, "CheckToitIncl")->isChecked());
    EXPECT_TRUE(child<QRadioButton>(*e, "optAGL")->isChecked());
    EXPECT_EQ(child<QComboBox>(*e, "ComboAltitude")->currentText(), QStringLiteral("Meters"));
    EXPECT_TRUE(child<QRadioButton>(*e, "OptionDet1")->isChecked());
    EXPECT_EQ(child(*e, "TextLongueur")->text(), QStringLiteral("100"));
    const QString where = child<QLabel>(*e, "lblCoord")->text();
    // Only the start and end of the coordinate label are fixed; the bracketed part in between is
    // not checked.
    EXPECT_TRUE(where.startsWith(QStringLiteral("Centered at:  250 , -40  [ "))) << where.toStdString();
    EXPECT_TRUE(where.endsWith(QStringLiteral(" ]")));
    testsupport::saveScreenshot(e.get(), QStringLiteral("building-editor-en"));

    // Ok on an untouched new building still writes: the unit cell becomes "MAGL" (Meters, AGL) and
    // TYPE becomes the full "00000", as one undo step.
    ok(*e);
    EXPECT_EQ(e->result(), QDialog::Accepted);
    EXPECT_EQ(cell(n, rows::bat::ALTITUDE, 2), QStringLiteral("MAGL"));
    EXPECT_EQ(cell(n, rows::bat::TYPE), QStringLiteral("00000"));
    EXPECT_EQ(session->undoStack().count(), 1);
}

TEST_F(BuildingEditorTest, TheTypeTextRoundTripsThroughTheBoxesAndTheTexture)
{
    // In "10110", character 1 is inclined walls (on) and character 2 is the roof (off). Characters
    // 3 to 5, "110", read in binary give texture 6, shown as "06".
    const int n = newBuilding(QStringLiteral("10110"));
    auto e = editor(n);
    EXPECT_TRUE(child<QCheckBox>(*e, "CheckMurIncl")->isChecked());
    EXPECT_FALSE(child<QCheckBox>(*e, "CheckToitIncl")->isChecked());
    EXPECT_EQ(child<QComboBox>(*e, "ComboTexture")->currentText(), QStringLiteral("06"));
    ok(*e);
    EXPECT_EQ(cell(n, rows::bat::TYPE), QStringLiteral("10110"));

    // Changed through the widgets: roof on, walls off, texture 3.
    auto again = editor(n);
    QTest::mouseClick(child<QCheckBox>(*again, "CheckMurIncl"), Qt::LeftButton);
    QTest::mouseClick(child<QCheckBox>(*again, "CheckToitIncl"), Qt::LeftButton);
    child<QComboBox>(*again, "ComboTexture")->setCurrentIndex(3);
    ok(*again);
    EXPECT_EQ(cell(n, rows::bat::TYPE), QStringLiteral("01011"));
}

TEST_F(BuildingEditorTest, AShortTypeIsNotReadPastItsEnd)
{
    // Only the inclined-walls character: the roof and the texture digits are missing.
    const int n = newBuilding(QStringLiteral("1"));
    auto e = editor(n);
    EXPECT_TRUE(child<QCheckBox>(*e, "CheckMurIncl")->isChecked());
    EXPECT_FALSE(child<QCheckBox>(*e, "CheckToitIncl")->isChecked());
    EXPECT_EQ(child<QComboBox>(*e, "ComboTexture")->currentIndex(), 0);
    ok(*e);
    EXPECT_EQ(cell(n, rows::bat::TYPE), QStringLiteral("10000"));
}

// Texture digits that are missing count as 0, so "001" reads as binary 100, which is 4, and "0001"
// as 010, which is 2. In "00x1z" only the middle 1 gives a bit, so the result is 2. Strings
// shorter than three characters give 0.
TEST(BuildingTexture, ReadsCharactersThreeToFiveAsBinary)
{
    const struct
    {
        const char *type;
        int texture;
    } cases[] = {
        {"", 0}, {"1", 0}, {"11", 0}, {"001", 4}, {"0001", 2}, {"00011", 3},
        {"00111", 7}, {"10110", 6}, {"00x1z", 2}, {"00999", 0},   // 63 is no texture
    };
    for (const auto &c : cases)
        EXPECT_EQ(BuildingEditor::textureOf(QString::fromLatin1(c.type)), c.texture) << c.type;
}

// The integer part of the typed text decides both whether it is accepted and what is stored. For
// example, "12.7" stores "12", "3,9" stores "3", and "0.9" is refused for height because its
// integer part, 0, is not above zero. A heading of 359.9 is kept as 359, while 360 and -1 are
// refused.
TEST_F(BuildingEditorTest, NumberFieldsAreTestedOnTheirStoredIntegerPart)
{
    const struct
    {
        const char *field;
        const char *typed;
        bool accepted;
        const char *stored;   // when accepted
        const char *message;  // when refused
    } cases[] = {
        {"TextHauteur", "0", false, nullptr, "Height must be numeric, greater than zero and less than 99 floors."},
        {"TextHauteur", "100", false, nullptr, "Height must be numeric, greater than zero and less than 99 floors."},
        {"TextHauteur", "0.9", false, nullptr, "Height must be numeric, greater than zero and less than 99 floors."},
        {"TextHauteur", "99", true, "99", nullptr},
        {"TextLongueur", "12.7", true, "12", nullptr},
        {"TextLongueur", "0.5", false, nullptr,
         "Length must be numeric, greater than zero and less than 1000 tenths of mm."},
        {"TextLongueur", "9999", true, "9999", nullptr},
        {"TextLongueur", "10000", false, nullptr,
         "Length must be numeric, greater than zero and less than 1000 tenths of mm."},
        {"TextLargeur", "abc", false, nullptr,
         "Width must be numeric, greater than zero and less than 1000 tenths of mm."},
        {"TextLargeur", "3,9", true, "3", nullptr},
        {"TextOrientation", "359.9", true, "359", nullptr},
        {"TextOrientation", "360", false, nullptr,
         "Heading must be numeric, greater or equal than zero and less than 360 degrees."},
        {"TextOrientation", "-1", false, nullptr,
         "Heading must be numeric, greater or equal than zero and less than 360 degrees."},
    };
    // Each case uses a new building and a new editor. Messages are cleared so the single-message
    // check counts only this case's refusal.
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.field) + " = " + c.typed);
        const int n = newBuilding();
        sink.messages.clear();
        auto e = editor(n);
        child(*e, c.field)->setText(QString::fromLatin1(c.typed));
        ok(*e);
        if (c.accepted) {
            EXPECT_EQ(e->result(), QDialog::Accepted);
            EXPECT_TRUE(sink.messages.empty());
            // Maps the field's name to the row it writes. Any name other than the first three is
            // treated as the heading.
            const int row = std::string(c.field) == "TextHauteur"    ? rows::bat::HAUTEUR
                            : std::string(c.field) == "TextLongueur" ? rows::bat::LONGUEUR
                            : std::string(c.field) == "TextLargeur"  ? rows::bat::LARGEUR
                                                                     : rows::bat::ORIENTATION;
            EXPECT_EQ(cell(n, row), QString::fromLatin1(c.stored));
        } else {
            // A refusal keeps the dialog open, shows exactly one message whose title ends in "
            // Error", and commits nothing, which is why the undo count is still 0.
            EXPECT_TRUE(e->isVisible());
            ASSERT_EQ(sink.messages.size(), 1u);
            EXPECT_EQ(sink.messages[0].text, QString::fromLatin1(c.message));
            EXPECT_TRUE(sink.messages[0].title.endsWith(QStringLiteral(" Error")));
            // Pending events are processed first, so a focus change still waiting in the queue has
            // been applied before the focus check.
            QApplication::processEvents();
            EXPECT_TRUE(child(*e, c.field)->hasFocus());
            EXPECT_EQ(session->undoStack().count(), 0);
        }
    }
}

TEST_F(BuildingEditorTest, TheAltitudeIsStoredAsTypedWithItsUnitAndReference)
{
    const int n = newBuilding();
    {
        auto e = editor(n);
        // The altitude text is stored exactly as typed, so "12,5x" is not checked. Unit index 1
        // with MSL is stored in column 2 as "FTMSL".
        child(*e, "TextAltitude")->setText(QStringLiteral("12,5x"));
        child<QComboBox>(*e, "ComboAltitude")->setCurrentIndex(1);
        choose(child<QRadioButton>(*e, "optMSL"));
        ok(*e);
        EXPECT_EQ(e->result(), QDialog::Accepted);
    }
    EXPECT_EQ(cell(n, rows::bat::ALTITUDE), QStringLiteral("12,5x"));
    EXPECT_EQ(cell(n, rows::bat::ALTITUDE, 2), QStringLiteral("FTMSL"));

    // Reopened: the unit and the reference come back from the unit cell.
    const struct
    {
        const char *cell;
        int unit;
        bool msl;
    } cases[] = {{"FTMSL", 1, true}, {"KMAGL", 2, false}, {"nmmsl", 3, true}, {"M", 0, false}, {"", 0, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.cell);
        doc().setCell(ObjectKind::Bat, n, rows::bat::ALTITUDE, 2, Cell(QString::fromLatin1(c.cell)));
        auto e = editor(n);
        EXPECT_EQ(child<QComboBox>(*e, "ComboAltitude")->currentIndex(), c.unit);
        EXPECT_EQ(child<QRadioButton>(*e, "optMSL")->isChecked(), c.msl);
        EXPECT_EQ(child<QRadioButton>(*e, "optAGL")->isChecked(), !c.msl);
    }
}

TEST_F(BuildingEditorTest, OkIsOneUndoStepAndCancelChangesNothing)
{
    const int n = newBuilding();
    // This copy of the building is compared with `sameContent` after Cancel and after undo.
    const DesignObject before = *doc().object(ObjectKind::Bat, n);
    const int steps = session->undoStack().count();
    {
        auto e = editor(n);
        child(*e, "TextLongueur")->setText(QStringLiteral("77"));
        child(*e, "TextComment")->setText(QStringLiteral("Hangar"));
        QTest::mouseClick(e->cancelButton(), Qt::LeftButton);
        EXPECT_EQ(e->result(), QDialog::Rejected);
    }
    // Cancel leaves both the building's content and the undo count exactly as they were, even
    // though fields had been edited.
    EXPECT_TRUE(doc().object(ObjectKind::Bat, n)->sameContent(before));
    EXPECT_EQ(session->undoStack().count(), steps);

    auto e = editor(n);
    child(*e, "TextLongueur")->setText(QStringLiteral("77"));
    child(*e, "TextHauteur")->setText(QStringLiteral("3"));
    child(*e, "TextComment")->setText(QStringLiteral("Hangar"));
    // Detail option 4 is stored as "DENSE".
    choose(child<QRadioButton>(*e, "OptionDet4"));
    ok(*e);
    EXPECT_EQ(cell(n, rows::bat::LONGUEUR), QStringLiteral("77"));
    EXPECT_EQ(cell(n, rows::bat::DETAIL), QStringLiteral("DENSE"));
    EXPECT_EQ(cell(n, rows::bat::COMMENT), QStringLiteral("Hangar"));
    // The object cache follows the rows.
    EXPECT_EQ(doc().object(ObjectKind::Bat, n)->cache.length, 77);
    EXPECT_EQ(doc().object(ObjectKind::Bat, n)->cache.height, 3);
    EXPECT_TRUE(session->isModified());
    EXPECT_EQ(session->undoStack().count(), steps + 1);
    // A single undo brings back the building's content from before the editor opened.
    session->undo();
    EXPECT_TRUE(doc().object(ObjectKind::Bat, n)->sameContent(before));
}

TEST_F(BuildingEditorTest, FrenchKeepsTheBuiltInTexts)
{
    // Language 1 is French. Only the buttons and the altitude unit names are translated; the
    // title, detail frame and options keep their built-in English texts.
    services.language = 1;
    const int n = newBuilding(QStringLiteral("00101"));
    auto e = editor(n);
    EXPECT_EQ(e->windowTitle(), QStringLiteral("Building"));
    EXPECT_EQ(e->cancelButton()->text(), QStringLiteral("&Annuler"));
    EXPECT_EQ(e->helpButton()->text(), QStringLiteral("A&ide"));
    EXPECT_EQ(child<QComboBox>(*e, "ComboAltitude")->itemText(0), QStringLiteral("Mètres"));
    EXPECT_EQ(child<QGroupBox>(*e, "FrameDetail")->title(), QStringLiteral("Detail Level"));
    EXPECT_EQ(child<QRadioButton>(*e, "OptionDet1")->text(), QStringLiteral("Very sparse"));
    testsupport::saveScreenshot(e.get(), QStringLiteral("building-editor-fr"));
    QTest::keyClick(e.get(), Qt::Key_F1);
    // F1 inside the building editor asks for help topic 730.
    EXPECT_EQ(helpTopics, std::vector<int>{730});
}

TEST_F(BuildingEditorTest, TheWindowOpensBuildingsThroughTheRegistry)
{
    // The session's editor hook is replaced by one that arms a scripted answer for the modal
    // editor and then calls the registry's opener. The scripted answer sets the height to 7 and
    // clicks Ok.
    const ObjectEditorOpener open = ObjectEditorOf(ObjectKind::Bat);
    ASSERT_NE(open, nullptr);
    session->editorOpener = [&](ObjectKind kind, int n) {
        EXPECT_EQ(kind, ObjectKind::Bat);
        testsupport::whenModalOpens([](QWidget *w) {
            auto *e = qobject_cast<BuildingEditor *>(w);
            ASSERT_NE(e, nullptr);
            static_cast<QLineEdit *>(e->control("TextHauteur"))->setText(QStringLiteral("7"));
            QTest::mouseClick(e->okButton(), Qt::LeftButton);
        });
        return open(services, *session, n, nullptr);
    };
    const int before = doc().count(ObjectKind::Bat);
    MapView &map = session->map();
    // A right click on the map, followed by the create-building popup command, is what triggers
    // the hook.
    map.mousePress({RightButton, NoModifier, QPointF(300, 300)});
    map.mouseRelease({RightButton, NoModifier, QPointF(300, 300)});
    map.runPopupCommand(PopupCommand::CreateBuilding);
    // New buildings are numbered from 1, so the new one is number `before + 1`. The test expects
    // creating and editing it to leave a single undo step.
    ASSERT_EQ(doc().count(ObjectKind::Bat), before + 1);
    EXPECT_EQ(cell(before + 1, rows::bat::HAUTEUR), QStringLiteral("7"));
    EXPECT_EQ(session->undoStack().count(), 1);
}
