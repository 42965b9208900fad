// The polygon editor through its real dialog on the example airfield: the
// look switches, the OK tests and what OK writes.

#include "ColourBox.h"
#include "ObjectEditors.h"
#include "PaletteDialog.h"
#include "PolygonEditor.h"
#include "TexturePreview.h"

#include "DialogTestSupport.h"
#include "EditorFixture.h"
#include "GuiSupport.h"

#include "editors/TextureHeader.h"
#include "mapview/MapView.h"
#include "model/PropertyRows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace veldrin;
using namespace sessiontest;

namespace {

namespace pol = rows::pol;

struct PolygonEditorTest : editortest::EditorFixture, ::testing::Test
{
    PolygonEditorTest()
    {
        // The simulator's texture folder holds the example's grass texture.
        const QString fs = dir.filePath(QStringLiteral("fs"));
        QDir().mkpath(fs + QStringLiteral("/Texture"));
        QImage picture(16, 16, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        // The fixture constructor cannot use ASSERT, so a failed save is reported here; every
        // "found" expectation below depends on this file.
        EXPECT_TRUE(picture.save(fs + QStringLiteral("/Texture/grass01.bmp"), "BMP"));
        // context() derives the editor's texture folders from prefs, so the folder made above is
        // where the editor looks for textures.
        prefs.FSDirectory = fs;
        // Only the FS directory is set, so whether a texture is found or not depends on the one
        // file written above.
        prefs.BGLDirectory.clear();
        // Texture checking is on by default; OkRefusesInOrderWithTheFocusOnTheField turns it off
        // for one case to show that a missing texture is then accepted.
        prefs.ShowTexture = true;
    }

    // Built anew for each editor, so a change to prefs between two editor() calls reaches the next
    // dialog, as in the refusal loop. polygonCount is what the base polygon field is checked
    // against, as in the "base above the count" case.
    PolygonEditorContext context()
    {
        return {.textureFolders = TextureFoldersOf(prefs), .textureHeader = MakeTextureHeader(),
                .checkTexture = prefs.ShowTexture, .fsVersion = prefs.FSVersion,
                .polygonCount = doc().count(ObjectKind::Pol)};
    }
    // Opens the editor on polygon n of the document and shows it, ready for clicks and focus
    // checks. The returned pointer owns the dialog, so it closes when the test's variable goes out
    // of scope.
    std::unique_ptr<PolygonEditor> editor(int n)
    {
        auto e = std::make_unique<PolygonEditor>(services, EditCopy::ofObject(doc(), ObjectKind::Pol, n), context(),
                                                 SessionCommit(*session, QStringLiteral("Polygon")));
        // Showing, activating and processing events first is what the isVisible and hasFocus
        // checks in the tests rely on.
        e->show();
        e->activateWindow();
        QApplication::processEvents();
        return e;
    }
    // Sets cells of polygon n outside the editor, as the design would hold them.
    void setCells(int n, std::initializer_list<std::tuple<int, int, const char *>> cells)
    {
        // Goes through the session, so the document receives an ordinary change of polygon n.
        session->beginChange(ChangeScope::object(ObjectKind::Pol, n));
        for (const auto &[row, column, text] : cells)
            doc().setCell(ObjectKind::Pol, n, row, column, Cell(QString::fromUtf8(text)));
        session->endChange();
        // Clearing the stack and marking it clean makes each test count undo steps from zero. A
        // later count of 1 is then the editor's own OK.
        session->undoStack().clear();
        session->undoStack().setClean();
    }
    // Finds a named child of type W, QLineEdit by default, and prints the name with the failure
    // when it is missing.
    template <typename W = QLineEdit>
    W *child(PolygonEditor &e, const char *name)
    {
        auto *w = e.findChild<W *>(QString::fromLatin1(name));
        // EXPECT rather than ASSERT, since gtest's ASSERT macros need a function that returns
        // void.
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    ColourBox *box(PolygonEditor &e, const char *name) { return child<ColourBox>(e, name); }
    // Column 1 holds the value. The other columns carry units and extras, such as the range unit
    // in RANGE column 2 and the base polygon in ALTITUDE column 3.
    QString cell(int n, int row, int column = 1) { return doc().cell(ObjectKind::Pol, n, row, column).text(); }
    // A real mouse click on OK, so the editor's checks and its write run as they would for a user.
    void ok(PolygonEditor &e) { QTest::mouseClick(e.okButton(), Qt::LeftButton); }
    // Clicks an option or a check box on its mark.
    void click(QAbstractButton *b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2)); }
    // Every value cell of polygon n, row by row.
    std::vector<QStringList> cellsOf(int n)
    {
        // The vector index is the row minus one; AnUntouchedOkWritesOnlyWhatTheRulesSay relies on
        // this when it uses pol::ALTITUDE - 1.
        std::vector<QStringList> out;
        // Rows 1 through pol::SPACING and columns 1 through 3 are compared as a whole, so any
        // stray write in them fails a before-and-after comparison.
        for (int row = 1; row <= pol::SPACING; ++row) {
            QStringList line;
            for (int column = 1; column <= 3; ++column)
                line << cell(n, row, column);
            out.push_back(line);
        }
        return out;
    }
};

} // namespace

// ---------------------------------------------------------------------------
// Opening

TEST_F(PolygonEditorTest, AColouredPolygonOpensWithItsColoursAndTheTextureOff)
{
    // Example polygon 1: "1E 1E 00", so the dawn and night colours are used.
    auto e = editor(1);
    // Two spaces separate the word from the number, as captionFor also gives for 12 in
    // EnglishCaptions.
    EXPECT_EQ(e->windowTitle(), QStringLiteral("Polygon  1"));
    EXPECT_TRUE(child<QRadioButton>(*e, "OptionColor")->isChecked());
    // textureLook() is false while OptionColor is checked, and the texture controls below are
    // empty, disabled or hidden.
    EXPECT_FALSE(e->textureLook());
    EXPECT_EQ(box(*e, "TextColor1")->text(), QStringLiteral("1E"));
    // CheckColor is checked because the stored second and third codes are present, and that is
    // also why TextColor3 is enabled.
    EXPECT_TRUE(child<QCheckBox>(*e, "CheckColor")->isChecked());
    EXPECT_EQ(box(*e, "TextColor2")->text(), QStringLiteral("1E"));
    EXPECT_EQ(box(*e, "TextColor3")->text(), QStringLiteral("00"));
    EXPECT_TRUE(box(*e, "TextColor3")->isEnabled());
    EXPECT_FALSE(child(*e, "TextTexture")->isEnabled());
    EXPECT_TRUE(child(*e, "TextTexture")->text().isEmpty());
    EXPECT_TRUE(child(*e, "TextTextureReso")->text().isEmpty());
    EXPECT_FALSE(child<QPushButton>(*e, "Command4")->isEnabled());
    EXPECT_FALSE(child<TexturePreview>(*e, "PictureTexture")->isVisible());
    EXPECT_FALSE(child<QLabel>(*e, "lblTextureNotFound")->isVisible());
    // Taxiway dot colours come from the CLTAXI row, separate from the COULEUR row that the look
    // switches empty.
    EXPECT_EQ(box(*e, "TextColorTwy1")->text(), QStringLiteral("02"));
    EXPECT_EQ(box(*e, "TextColorTwy2")->text(), QStringLiteral("11"));
    // Spacing, range and layer come straight from their rows, and each unit box selects the item
    // for the stored unit word.
    EXPECT_EQ(child(*e, "TextSpaceLine")->text(), QStringLiteral("20"));
    EXPECT_EQ(child<QComboBox>(*e, "ComboSpaceLine")->currentText(), QStringLiteral("Meters"));
    EXPECT_TRUE(child<QRadioButton>(*e, "OptionDet3")->isChecked());
    EXPECT_EQ(child(*e, "TextRange")->text(), QStringLiteral("20"));
    EXPECT_EQ(child<QComboBox>(*e, "ComboRange")->currentText(), QStringLiteral("Kilometers"));
    EXPECT_EQ(child(*e, "TextLayer")->text(), QStringLiteral("24"));
    // "0 KM": no mountain top.
    EXPECT_FALSE(child<QCheckBox>(*e, "CheckAlt")->isChecked());
    // With the mountain top unchecked, the altitude, its unit and the base field stay disabled,
    // and the altitude stays empty.
    EXPECT_FALSE(child(*e, "TextAlt")->isEnabled());
    EXPECT_TRUE(child(*e, "TextAlt")->text().isEmpty());
    EXPECT_FALSE(child<QComboBox>(*e, "ComboAlt")->isEnabled());
    EXPECT_FALSE(child(*e, "TextAltPol")->isEnabled());
    EXPECT_EQ(child(*e, "TextComment")->text(), QStringLiteral("Apron"));
    // OK is the default button, so Enter in a field presses it.
    EXPECT_TRUE(e->okButton()->isDefault());
    testsupport::saveScreenshot(e.get(), QStringLiteral("polygon-editor-colour-en"));
}

TEST_F(PolygonEditorTest, ATexturedPolygonOpensWithItsTexturePreviewAndMountainTop)
{
    // Example polygon 2: "grass01.bmp" at 2 m/pixel, a hill top 120 M over polygon 3.
    auto e = editor(2);
    // A stored texture name opens the dialog in the texture look.
    EXPECT_TRUE(e->textureLook());
    EXPECT_EQ(child(*e, "TextTexture")->text(), QStringLiteral("grass01.bmp"));
    EXPECT_EQ(child(*e, "TextTextureReso")->text(), QStringLiteral("2"));
    EXPECT_TRUE(child(*e, "TextTexture")->isEnabled());
    // In the texture look all three colour boxes are emptied and disabled.
    for (const char *name : {"TextColor1", "TextColor2", "TextColor3"}) {
        EXPECT_TRUE(box(*e, name)->text().isEmpty()) << name;
        EXPECT_FALSE(box(*e, name)->isEnabled()) << name;
    }
    // Here CheckColor is both unchecked and disabled; in the colour look it follows the stored
    // codes instead.
    EXPECT_FALSE(child<QCheckBox>(*e, "CheckColor")->isEnabled());
    EXPECT_FALSE(child<QCheckBox>(*e, "CheckColor")->isChecked());
    EXPECT_TRUE(child<TexturePreview>(*e, "PictureTexture")->isVisible());
    // The preview holds the picture read from the file the fixture wrote.
    EXPECT_FALSE(child<TexturePreview>(*e, "PictureTexture")->image().isNull());
    EXPECT_FALSE(child<QLabel>(*e, "lblTextureNotFound")->isVisible());
    // The location label shows the path that was found, which ends in the Texture folder made by
    // the fixture.
    EXPECT_TRUE(child<QLabel>(*e, "lblTextureLocation")->text().endsWith(QStringLiteral("/Texture/grass01.bmp")));
    // No chooser is given: the viewer stays disabled.
    EXPECT_FALSE(child<QPushButton>(*e, "Command4")->isEnabled());
    // A stored altitude of 120 M on base polygon 3 checks the box and enables its fields.
    EXPECT_TRUE(child<QCheckBox>(*e, "CheckAlt")->isChecked());
    EXPECT_EQ(child(*e, "TextAlt")->text(), QStringLiteral("120"));
    EXPECT_EQ(child<QComboBox>(*e, "ComboAlt")->currentText(), QStringLiteral("Meters"));
    EXPECT_EQ(child(*e, "TextAltPol")->text(), QStringLiteral("3"));
    EXPECT_TRUE(child(*e, "TextAltPol")->isEnabled());
    testsupport::saveScreenshot(e.get(), QStringLiteral("polygon-editor-texture-en"));
}

TEST_F(PolygonEditorTest, ShortColourCodesShowTwoCharacters)
{
    // One-character codes and an empty code are stored directly, bypassing the dialog.
    setCells(3, {{pol::COULEUR, 1, "A"}, {pol::COULEUR, 2, "5"}, {pol::COULEUR, 3, ""}, {pol::CLTAXI, 1, "2"}});
    auto e = editor(3);
    // Codes are padded to two characters: "A" shows as "0A", "5" as "05", and the empty code as
    // "00".
    EXPECT_EQ(box(*e, "TextColor1")->text(), QStringLiteral("0A"));
    EXPECT_EQ(box(*e, "TextColor2")->text(), QStringLiteral("05"));
    EXPECT_EQ(box(*e, "TextColor3")->text(), QStringLiteral("00"));
    EXPECT_EQ(box(*e, "TextColorTwy1")->text(), QStringLiteral("02"));
    // OK writes the padded forms back, so a short stored code is rewritten on the first OK.
    ok(*e);
    EXPECT_EQ(cell(3, pol::COULEUR, 1), QStringLiteral("0A"));
    EXPECT_EQ(cell(3, pol::COULEUR, 2), QStringLiteral("05"));
    EXPECT_EQ(cell(3, pol::COULEUR, 3), QStringLiteral("00"));
    EXPECT_EQ(cell(3, pol::CLTAXI, 1), QStringLiteral("02"));
}

// ---------------------------------------------------------------------------
// The look switches

TEST_F(PolygonEditorTest, TheTextureLookEmptiesTheColours)
{
    auto e = editor(1);
    // Clicking the option on its mark switches the look as a user would.
    click(child<QRadioButton>(*e, "OptionTexture"));
    ASSERT_TRUE(e->textureLook());
    // The stored texture is empty; the resolution shows 1.
    EXPECT_TRUE(child(*e, "TextTexture")->text().isEmpty());
    // Polygon 1 stores no resolution, and the texture look shows 1 for it;
    // WhatOkMakesOfTheLayerResolutionAndBasePolygon shows that an empty resolution is stored as 1.
    EXPECT_EQ(child(*e, "TextTextureReso")->text(), QStringLiteral("1"));
    // An empty name is not found, so the not-found label shows at once.
    EXPECT_TRUE(child<QLabel>(*e, "lblTextureNotFound")->isVisible());
    EXPECT_FALSE(box(*e, "TextColor1")->isEnabled());
    EXPECT_FALSE(child<QCheckBox>(*e, "CheckColor")->isChecked());
    // A name with folders keeps its file name.
    child(*e, "TextTexture")->setText(QStringLiteral("C:\\FS\\Texture\\ grass01.bmp"));
    child(*e, "TextTextureReso")->setText(QStringLiteral("3"));
    ok(*e);
    // If OK is refused, the streamed refusal text explains the failure.
    ASSERT_EQ(e->result(), QDialog::Accepted) << (sink.messages.empty() ? "" : sink.messages[0].text.toStdString());
    EXPECT_EQ(cell(1, pol::TEXTURE, 1), QStringLiteral("grass01.bmp"));
    EXPECT_EQ(cell(1, pol::TEXTURE, 2), QStringLiteral("3"));
    for (int c = 1; c <= 3; ++c)
        EXPECT_TRUE(cell(1, pol::COULEUR, c).isEmpty()) << c;
    // The texture name, the resolution and the emptied colours are written together as one undo
    // step.
    EXPECT_EQ(session->undoStack().count(), 1);
}

TEST_F(PolygonEditorTest, ATexturedPolygonWithColourCodesLosesThemOnOk)
{
    // Colour codes stored on a textured polygon, a mix the dialog itself never shows.
    setCells(2, {{pol::COULEUR, 1, "05"}, {pol::COULEUR, 2, "05"}, {pol::COULEUR, 3, "01"}});
    auto e = editor(2);
    EXPECT_TRUE(e->textureLook());
    // OK in the texture look empties all three colour cells and keeps the texture name.
    ok(*e);
    ASSERT_EQ(e->result(), QDialog::Accepted);
    for (int c = 1; c <= 3; ++c)
        EXPECT_TRUE(cell(2, pol::COULEUR, c).isEmpty()) << c;
    EXPECT_EQ(cell(2, pol::TEXTURE, 1), QStringLiteral("grass01.bmp"));
}

TEST_F(PolygonEditorTest, TheColourLookEmptiesTheTexture)
{
    auto e = editor(2);
    click(child<QRadioButton>(*e, "OptionColor"));
    ASSERT_FALSE(e->textureLook());
    // The texture name is emptied, and the preview and the location text go with it.
    EXPECT_TRUE(child(*e, "TextTexture")->text().isEmpty());
    EXPECT_FALSE(child(*e, "TextTexture")->isEnabled());
    EXPECT_FALSE(child<TexturePreview>(*e, "PictureTexture")->isVisible());
    EXPECT_TRUE(child<QLabel>(*e, "lblTextureLocation")->text().isEmpty());
    // The stored day colour is empty: "00".
    EXPECT_EQ(box(*e, "TextColor1")->text(), QStringLiteral("00"));
    EXPECT_TRUE(box(*e, "TextColor1")->isEnabled());
    EXPECT_FALSE(child<QCheckBox>(*e, "CheckColor")->isChecked());
    // The extended colours are off, so the second box is disabled.
    EXPECT_FALSE(box(*e, "TextColor2")->isEnabled());
    ok(*e);
    ASSERT_EQ(e->result(), QDialog::Accepted);
    // Both texture cells are emptied; of the colours, only the first is written.
    EXPECT_TRUE(cell(2, pol::TEXTURE, 1).isEmpty());
    EXPECT_TRUE(cell(2, pol::TEXTURE, 2).isEmpty());
    EXPECT_EQ(cell(2, pol::COULEUR, 1), QStringLiteral("00"));
    EXPECT_TRUE(cell(2, pol::COULEUR, 2).isEmpty());
    EXPECT_TRUE(cell(2, pol::COULEUR, 3).isEmpty());
    EXPECT_EQ(session->undoStack().count(), 1);
}

TEST_F(PolygonEditorTest, SwitchingBackRestoresTheStoredRowsNotTheTypedTexts)
{
    auto e = editor(2);
    // Typed values that are never stored.
    child(*e, "TextTexture")->setText(QStringLiteral("other.bmp"));
    child(*e, "TextTextureReso")->setText(QStringLiteral("7"));
    click(child<QRadioButton>(*e, "OptionColor"));
    click(child<QRadioButton>(*e, "OptionTexture"));
    // Switching back reloads from the document rows, so the typed "other.bmp" and "7" are lost.
    EXPECT_EQ(child(*e, "TextTexture")->text(), QStringLiteral("grass01.bmp"));
    EXPECT_EQ(child(*e, "TextTextureReso")->text(), QStringLiteral("2"));
    EXPECT_TRUE(child<TexturePreview>(*e, "PictureTexture")->isVisible());

    // The same for the colours of polygon 1.
    auto c = editor(1);
    // Unchecking the extended colours empties and disables the second colour box.
    click(child<QCheckBox>(*c, "CheckColor"));
    EXPECT_FALSE(box(*c, "TextColor2")->isEnabled());
    EXPECT_TRUE(box(*c, "TextColor2")->text().isEmpty());
    // Checking it again brings back the stored "1E" and "00", not blanks.
    click(child<QCheckBox>(*c, "CheckColor"));
    EXPECT_EQ(box(*c, "TextColor2")->text(), QStringLiteral("1E"));
    EXPECT_EQ(box(*c, "TextColor3")->text(), QStringLiteral("00"));
    // A round trip through the texture look likewise restores the stored first colour and checks
    // the extended box again.
    click(child<QRadioButton>(*c, "OptionTexture"));
    click(child<QRadioButton>(*c, "OptionColor"));
    EXPECT_EQ(box(*c, "TextColor1")->text(), QStringLiteral("1E"));
    EXPECT_TRUE(child<QCheckBox>(*c, "CheckColor")->isChecked());
    // Extended off writes no dawn and night colours.
    click(child<QCheckBox>(*c, "CheckColor"));
    // With the box unchecked, OK writes only the first colour and empties the other two cells.
    ok(*c);
    EXPECT_EQ(cell(1, pol::COULEUR, 1), QStringLiteral("1E"));
    EXPECT_TRUE(cell(1, pol::COULEUR, 2).isEmpty());
    EXPECT_TRUE(cell(1, pol::COULEUR, 3).isEmpty());
}

TEST_F(PolygonEditorTest, TheTextureIsLookedUpWhenTheFieldLosesTheFocus)
{
    auto e = editor(2);
    auto *texture = child(*e, "TextTexture");
    // The lookup runs when the field loses the focus, not on each change. The text is therefore
    // set while the field has the focus, and the focus is then moved to the comment field.
    texture->setFocus();
    texture->setText(QStringLiteral("missing.r8"));
    child(*e, "TextComment")->setFocus();
    // Lets the focus-out handling run before the labels are read.
    QApplication::processEvents();
    // A name that is not on disk shows the not-found label, hides the preview and clears the
    // location.
    EXPECT_TRUE(child<QLabel>(*e, "lblTextureNotFound")->isVisible());
    EXPECT_FALSE(child<TexturePreview>(*e, "PictureTexture")->isVisible());
    EXPECT_TRUE(child<QLabel>(*e, "lblTextureLocation")->text().isEmpty());

    texture->setFocus();
    // The upper-case form of the file, which was written in lower case, is still found.
    texture->setText(QStringLiteral("GRASS01.BMP"));
    child(*e, "TextComment")->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(child<QLabel>(*e, "lblTextureNotFound")->isVisible());
    EXPECT_TRUE(child<TexturePreview>(*e, "PictureTexture")->isVisible());
    EXPECT_FALSE(child<QLabel>(*e, "lblTextureLocation")->text().isEmpty());
}

TEST_F(PolygonEditorTest, TheTextureViewerTakesTheChosenTexture)
{
    // The empty QString in the middle plays the part of a cancelled chooser. QStringList::value
    // also gives an empty string past the end.
    QStringList answers{QStringLiteral("nothere.r8"), QString(), QStringLiteral("grass01.bmp")};
    int asked = 0;
    // Supplying chooseTexture before the editor is made is what enables the viewer button, unlike
    // in ATexturedPolygonOpensWithItsTexturePreviewAndMountainTop.
    services.chooseTexture = [&](QWidget *) { return answers.value(asked++); };
    auto e = editor(2);
    auto *viewer = child<QPushButton>(*e, "Command4");
    ASSERT_TRUE(viewer->isEnabled());

    // A chosen name that does not exist is still put in the field, and the lookup then shows it as
    // not found.
    QTest::mouseClick(viewer, Qt::LeftButton);
    EXPECT_EQ(child(*e, "TextTexture")->text(), QStringLiteral("nothere.r8"));
    EXPECT_TRUE(child<QLabel>(*e, "lblTextureNotFound")->isVisible());
    EXPECT_FALSE(child<TexturePreview>(*e, "PictureTexture")->isVisible());

    // Cancelled: the field keeps its text.
    QTest::mouseClick(viewer, Qt::LeftButton);
    EXPECT_EQ(child(*e, "TextTexture")->text(), QStringLiteral("nothere.r8"));

    // The third answer exists, so the not-found label goes away and the preview comes back.
    QTest::mouseClick(viewer, Qt::LeftButton);
    EXPECT_EQ(child(*e, "TextTexture")->text(), QStringLiteral("grass01.bmp"));
    EXPECT_FALSE(child<QLabel>(*e, "lblTextureNotFound")->isVisible());
    EXPECT_TRUE(child<TexturePreview>(*e, "PictureTexture")->isVisible());
    // Each of the three clicks asked the chooser once.
    EXPECT_EQ(asked, 3);

    // The colour look disables the viewer.
    click(child<QRadioButton>(*e, "OptionColor"));
    EXPECT_FALSE(viewer->isEnabled());
}

TEST_F(PolygonEditorTest, ColourBoxesTakeThePickedColourAndDisabledOnesDoNotOpen)
{
    // Picks palette box `index` in the dialog a click opens; false when none opened.
    auto pick = [](ColourBox *box, int index) {
        bool opened = false;
        // The handler is registered before the click that opens the dialog, so it can act on the
        // dialog once it is shown.
        testsupport::whenModalOpens([&](QWidget *modal) {
            auto *dialog = qobject_cast<PaletteDialog *>(modal);
            opened = dialog != nullptr;
            // Any other modal window is closed so the test does not wait on it, and opened stays
            // false.
            if (dialog)
                QTest::mouseClick(dialog->colourButton(index), Qt::LeftButton);
            else if (modal)
                modal->close();
        });
        QTest::mouseClick(box, Qt::LeftButton);
        // Lets the picked colour reach the box before its text is read.
        QApplication::processEvents();
        return opened;
    };
    auto e = editor(1);
    EXPECT_TRUE(pick(box(*e, "TextColor3"), 15));
    EXPECT_TRUE(pick(box(*e, "TextColorTwy2"), 20));
    // Palette index 15 shows as "0F", its two-digit hexadecimal form; index 20 likewise becomes
    // "14".
    EXPECT_EQ(box(*e, "TextColor3")->text(), QStringLiteral("0F"));
    click(child<QRadioButton>(*e, "OptionTexture"));
    // A disabled box opens no palette.
    EXPECT_FALSE(pick(box(*e, "TextColor1"), 3));
    click(child<QRadioButton>(*e, "OptionColor"));
    ok(*e);
    // Switching the look showed the stored colours again.
    EXPECT_EQ(cell(1, pol::COULEUR, 3), QStringLiteral("00"));
    // The taxiway box kept its picked "14" through both look switches, and OK wrote it.
    EXPECT_EQ(cell(1, pol::CLTAXI, 2), QStringLiteral("14"));
}

// ---------------------------------------------------------------------------
// The range and its units

TEST_F(PolygonEditorTest, TheRangeIsTestedInMetresOnTheWholeNumberItStores)
{
    // Each case types a range and picks a unit, presses OK, and then checks either the refusal or
    // the stored text and unit word.
    const struct
    {
        const char *typed;
        int unit;            // 0 M, 1 FT, 2 KM, 3 NM
        bool accepted;
        const char *shown;   // the field after OK (the stored text when accepted)
        const char *word;    // the stored unit when accepted
    } cases[] = {
        {"100", 0, true, "100", "M"},
        {"99", 0, false, "99", nullptr},
        {"99.9", 0, false, "99", nullptr},
        {"49999.9", 0, true, "49999", "M"},
        {"50000", 0, false, "50000", nullptr},
        {"328", 1, false, "328", nullptr},      // 99.97 m
        {"329", 1, true, "329", "FT"},
        {"50", 2, false, "50", nullptr},
        {"49.9", 2, true, "49", "KM"},
        {"1,5", 2, true, "1", "KM"},
        {"0.1", 2, false, "0", nullptr},        // stored as 0 km
        {"0.9", 2, false, "0", nullptr},
        {"26.9", 3, true, "26", "NM"},
        {"27", 3, false, "27", nullptr},        // 50004 m
        {"", 2, false, "0", nullptr},           // empty reads as 0
        {"abc", 2, false, "abc", nullptr},
        {"5x", 2, false, "5x", nullptr},        // the whole text must be a number
    };
    // Worked cases: "49999.9" M is cut to 49999 and passes. "0.1" KM is cut to 0 km, which is 0 m,
    // and is refused. "26.9" NM is cut to 26 NM, 48152 m, under the 50 km limit. "1,5" KM takes
    // the comma as a decimal mark and is cut to 1 km.
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " unit " + std::to_string(c.unit));
        sink.messages.clear();
        // The undo count before this case, so a refused OK can be shown to add no step.
        const int steps = session->undoStack().count();
        // A fresh editor for each case, because a refused OK leaves its dialog open.
        auto e = editor(1);
        child(*e, "TextRange")->setText(QString::fromLatin1(c.typed));
        child<QComboBox>(*e, "ComboRange")->setCurrentIndex(c.unit);
        ok(*e);
        // On OK the field is rewritten with the whole number even when it is refused, as "99.9"
        // showing "99" proves. A text that is not a number is left as typed.
        EXPECT_EQ(child(*e, "TextRange")->text(), QString::fromLatin1(c.shown));
        if (c.accepted) {
            EXPECT_EQ(e->result(), QDialog::Accepted);
            EXPECT_TRUE(sink.messages.empty());
            EXPECT_EQ(cell(1, pol::RANGE, 1), QString::fromLatin1(c.shown));
            EXPECT_EQ(cell(1, pol::RANGE, 2), QString::fromLatin1(c.word));
        } else {
            // A refusal keeps the dialog open, shows exactly one message and leaves the undo stack
            // as it was.
            EXPECT_TRUE(e->isVisible());
            ASSERT_EQ(sink.messages.size(), 1u);
            EXPECT_EQ(sink.messages[0].text,
                      QStringLiteral("Range must be numeric, greater or equal than 100 meters and less than 50 km."));
            EXPECT_EQ(sink.messages[0].title, QStringLiteral("Veldrin"));
            EXPECT_EQ(session->undoStack().count(), steps);
        }
    }
}

TEST_F(PolygonEditorTest, TheRangeUnitBoxOffersEveryLengthAndFollowsTheStoredWord)
{
    // Stored words paired with the item they select. Matching ignores case, and a word outside the
    // four units, such as "MI", falls back to Meters.
    const std::pair<const char *, const char *> cases[] = {
        {"ft", "Feet"}, {"KM", "Kilometers"}, {"nm", "Nautical miles"}, {"M", "Meters"}, {"MI", "Meters"}};
    for (const auto &[word, item] : cases) {
        // Each word is stored through setCells before a new editor reads it.
        setCells(1, {{pol::RANGE, 2, word}});
        auto e = editor(1);
        auto *unit = child<QComboBox>(*e, "ComboRange");
        // The four items are metres, feet, kilometres and nautical miles, in the index order the
        // range test uses.
        EXPECT_EQ(unit->count(), 4);
        EXPECT_EQ(unit->currentText(), QString::fromLatin1(item)) << word;
    }
}

// ---------------------------------------------------------------------------
// The refusals

TEST_F(PolygonEditorTest, OkRefusesInOrderWithTheFocusOnTheField)
{
    struct Edit
    {
        const char *field;
        const char *text;
    };
    // A case either passes (focus null) or expects one error message, with the focus on the
    // refused field.
    const struct Case
    {
        const char *name;
        int polygon;
        // Copied into prefs.ShowTexture. False turns off the texture lookup on OK, so "nofile.bmp"
        // passes.
        bool showTexture;
        // Resolution bounds as the cases show: 0.1, 255, 0 and "abc" are refused, while "0,5"
        // passes, with the comma read as a decimal mark.
        std::vector<Edit> edits;
        bool mountain;           // check the mountain top box first
        const char *focus;       // the field refused; null when OK passes
        const char *message;
    } cases[] = {
        {"missing texture", 2, true, {{"TextTexture", "nofile.bmp"}}, false, "TextTexture",
         "Texture file: nofile.bmp Not Found in FS Folders"},
        {"missing texture, not checked", 2, false, {{"TextTexture", "nofile.bmp"}}, false, nullptr, nullptr},
        {"texture before range", 2, true, {{"TextTexture", "nofile.bmp"}, {"TextRange", "1"}}, false,
         "TextTexture", "Texture file: nofile.bmp Not Found in FS Folders"},
        {"resolution 0.1", 2, true, {{"TextTextureReso", "0.1"}}, false, "TextTextureReso",
         "Texture resolution value must be numeric,  greater than 0,1 and less than 255 meters."},
        {"resolution 255", 2, true, {{"TextTextureReso", "255"}}, false, "TextTextureReso",
         "Texture resolution value must be numeric,  greater than 0,1 and less than 255 meters."},
        {"resolution not a number", 2, true, {{"TextTextureReso", "abc"}}, false, "TextTextureReso",
         "Texture resolution value must be numeric,  greater than 0,1 and less than 255 meters."},
        {"resolution 0,5", 2, true, {{"TextTextureReso", "0,5"}}, false, nullptr, nullptr},
        {"resolution before range", 2, true, {{"TextTextureReso", "0"}, {"TextRange", "1"}}, false,
         "TextTextureReso", "Texture resolution value must be numeric,  greater than 0,1 and less than 255 meters."},
        {"range before layer", 1, true, {{"TextRange", "0.05"}, {"TextLayer", "81"}}, false, "TextRange",
         "Range must be numeric, greater or equal than 100 meters and less than 50 km."},
        {"layer 81", 1, true, {{"TextLayer", "81"}}, false, "TextLayer",
         "Layer level must be left blank, or set between 1 and 80."},
        {"layer 80", 1, true, {{"TextLayer", "80"}}, false, nullptr, nullptr},
        {"layer before base", 1, true, {{"TextLayer", "99"}}, true, "TextLayer",
         "Layer level must be left blank, or set between 1 and 80."},
        {"empty base on polygon 1", 1, true, {}, true, "TextAltPol",
         "Base polygone must be one of the other scenery polygones."},
        {"base is itself", 2, true, {{"TextAltPol", "2"}}, false, "TextAltPol",
         "Base polygone must be one of the other scenery polygones."},
        {"base above the count", 2, true, {{"TextAltPol", "99"}}, false, "TextAltPol",
         "Base polygone must be one of the other scenery polygones."},
        {"base 0", 2, true, {{"TextAltPol", "0"}}, false, "TextAltPol",
         "Base polygone must be one of the other scenery polygones."},
        {"base stored as itself", 2, true, {{"TextAltPol", "2.5"}}, false, "TextAltPol",
         "Base polygone must be one of the other scenery polygones."},
        {"empty base on polygon 2", 2, true, {{"TextAltPol", ""}}, false, nullptr, nullptr},
    };
    // Paired cases fix the check order: texture, resolution, range, layer, then base polygon. With
    // two bad fields, only the earlier one is reported.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Set before editor(), since context() reads it when the dialog is made.
        prefs.ShowTexture = c.showTexture;
        sink.messages.clear();
        // Cells before the edit, compared after a refusal to show that nothing was written.
        const auto before = cellsOf(c.polygon);
        const int steps = session->undoStack().count();
        auto e = editor(c.polygon);
        // Polygon 1 is flat, so its base case must check the box first. The empty base then reads
        // as 1, polygon 1 itself, and is refused, while on polygon 2 an empty base passes. "2.5"
        // is cut to 2, again the polygon itself.
        if (c.mountain)
            click(child<QCheckBox>(*e, "CheckAlt"));
        for (const Edit &edit : c.edits)
            child(*e, edit.field)->setText(QString::fromLatin1(edit.text));
        ok(*e);
        if (!c.focus) {
            EXPECT_EQ(e->result(), QDialog::Accepted)
                << (sink.messages.empty() ? "" : sink.messages[0].text.toStdString());
            // Accepted cases are undone so the next case starts from the same stored polygon.
            session->undo();
            continue;
        }
        EXPECT_TRUE(e->isVisible());
        ASSERT_EQ(sink.messages.size(), 1u);
        EXPECT_EQ(sink.messages[0].text, QString::fromLatin1(c.message));
        EXPECT_EQ(sink.messages[0].title, QStringLiteral("Veldrin"));
        EXPECT_EQ(sink.messages[0].icon, MessageIcon::Error);
        // Lets the focus move to the refused field before hasFocus is read.
        QApplication::processEvents();
        EXPECT_TRUE(child(*e, c.focus)->hasFocus());
        EXPECT_EQ(cellsOf(c.polygon), before);
        EXPECT_EQ(session->undoStack().count(), steps);
    }
}

TEST_F(PolygonEditorTest, WhatOkMakesOfTheLayerResolutionAndBasePolygon)
{
    // Each case types into one field of polygon 2 and reads the single cell OK writes for it.
    const struct
    {
        const char *field;
        const char *typed;
        int row;
        int column;
        const char *stored;
    } cases[] = {
        {"TextLayer", "0", pol::LAYER, 1, ""},
        {"TextLayer", "x", pol::LAYER, 1, ""},
        {"TextLayer", "", pol::LAYER, 1, ""},
        {"TextLayer", "12", pol::LAYER, 1, "12"},
        {"TextTextureReso", "", pol::TEXTURE, 2, "1"},
        {"TextTextureReso", "0,5", pol::TEXTURE, 2, "0,5"},
        {"TextAltPol", "", pol::ALTITUDE, 3, "1"},
        {"TextAltPol", "1.9", pol::ALTITUDE, 3, "1"},
    };
    // Worked cases: a layer of "0", "x" or "" stores an empty layer and is accepted, unlike "81".
    // An empty resolution stores 1. A base of "1.9" is cut to 1, and an empty base also stores 1.
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.field) + " = " + c.typed);
        sink.messages.clear();
        auto e = editor(2);
        child(*e, c.field)->setText(QString::fromLatin1(c.typed));
        ok(*e);
        ASSERT_EQ(e->result(), QDialog::Accepted) << (sink.messages.empty() ? "" : sink.messages[0].text.toStdString());
        EXPECT_EQ(cell(2, c.row, c.column), QString::fromLatin1(c.stored));
        // Undone so each case starts from the example's polygon 2.
        session->undo();
    }
}

// ---------------------------------------------------------------------------
// Writing

TEST_F(PolygonEditorTest, OpeningAndCancellingChangesNothing)
{
    // A spacing of 0 opens as 20, in the dialog only.
    setCells(1, {{pol::SPACING, 1, "0"}});
    const auto before = cellsOf(1);
    // The modified flag is kept to show that cancelling leaves it as it was.
    const bool modified = session->isModified();
    // The unary plus turns each capture-free lambda into a plain function pointer, so the three
    // share one type and fit one initializer list.
    for (const auto cancel : {+[](PolygonEditor &e) { QTest::keyClick(&e, Qt::Key_Escape); },
                              +[](PolygonEditor &e) { QTest::mouseClick(e.cancelButton(), Qt::LeftButton); },
                              +[](PolygonEditor &e) { e.close(); }}) {
        auto e = editor(1);
        // The stored spacing of 0 shows as 20.
        EXPECT_EQ(child(*e, "TextSpaceLine")->text(), QStringLiteral("20"));
        // Switches change only the dialog.
        click(child<QRadioButton>(*e, "OptionTexture"));
        click(child<QCheckBox>(*e, "CheckAlt"));
        // Escape, the Cancel button and close() each leave the dialog Rejected.
        cancel(*e);
        EXPECT_EQ(e->result(), QDialog::Rejected);
        EXPECT_EQ(cellsOf(1), before);
        EXPECT_EQ(cell(1, pol::SPACING, 1), QStringLiteral("0"));
        // Zero, because setCells cleared the stack and the cancelled dialogs added nothing.
        EXPECT_EQ(session->undoStack().count(), 0);
        EXPECT_EQ(session->isModified(), modified);
    }

    // OK keeps the 20 as one step.
    auto e = editor(1);
    ok(*e);
    // OK writes the shown 20, so the stored 0 changes on the first OK even without any edit.
    EXPECT_EQ(cell(1, pol::SPACING, 1), QStringLiteral("20"));
    EXPECT_EQ(session->undoStack().count(), 1);
    session->undo();
    EXPECT_EQ(cell(1, pol::SPACING, 1), QStringLiteral("0"));
}

TEST_F(PolygonEditorTest, AnUntouchedOkWritesOnlyWhatTheRulesSay)
{
    // The textured hill top comes back unchanged: no step.
    {
        // Polygon 2's cells already match what OK would write, so OK leaves them and adds no step.
        const auto before = cellsOf(2);
        auto e = editor(2);
        ok(*e);
        ASSERT_EQ(e->result(), QDialog::Accepted) << (sink.messages.empty() ? "" : sink.messages[0].text.toStdString());
        EXPECT_EQ(cellsOf(2), before);
        EXPECT_EQ(session->undoStack().count(), 0);
    }
    // A flat polygon's "0 KM" altitude is written as no altitude in metres,
    // the only change, as one step.
    for (int n : {1, 3}) {
        SCOPED_TRACE(n);
        auto expected = cellsOf(n);
        // OK turns the altitude row into an empty value, the unit "M" and an empty base.
        expected[pol::ALTITUDE - 1] = QStringList{QString(), QStringLiteral("M"), QString()};
        const int steps = session->undoStack().count();
        auto e = editor(n);
        ok(*e);
        ASSERT_EQ(e->result(), QDialog::Accepted);
        EXPECT_EQ(cellsOf(n), expected);
        // That one change is exactly one new undo step.
        EXPECT_EQ(session->undoStack().count(), steps + 1);
    }
}

TEST_F(PolygonEditorTest, EveryFieldIsWrittenAsOneStep)
{
    // Only the spacing unit is changed to feet; the range unit stays as the example stores it.
    setCells(1, {{pol::SPACING, 2, "FT"}});
    auto e = editor(1);
    // A stored "FT" spacing shows Feet whatever the range unit is.
    EXPECT_EQ(child<QComboBox>(*e, "ComboSpaceLine")->currentText(), QStringLiteral("Feet"));
    child(*e, "TextSpaceLine")->setText(QStringLiteral("35"));
    child(*e, "TextRange")->setText(QStringLiteral("12"));
    // Index 3 is nautical miles, written as "NM"; 12 NM is 22224 m, inside the range bounds.
    child<QComboBox>(*e, "ComboRange")->setCurrentIndex(3);
    child(*e, "TextLayer")->setText(QStringLiteral("16"));
    // The fifth density option is written as "VERYDENSE".
    click(child<QRadioButton>(*e, "OptionDet5"));
    // Polygon 1 is flat, so checking the box gives empty, enabled altitude fields to fill in.
    click(child<QCheckBox>(*e, "CheckAlt"));
    EXPECT_TRUE(child(*e, "TextAlt")->isEnabled());
    EXPECT_TRUE(child(*e, "TextAlt")->text().isEmpty());
    child(*e, "TextAlt")->setText(QStringLiteral("150"));
    // Index 1 of ComboAlt is written as "FT".
    child<QComboBox>(*e, "ComboAlt")->setCurrentIndex(1);
    child(*e, "TextAltPol")->setText(QStringLiteral("3"));
    child(*e, "TextComment")->setText(QStringLiteral("Main apron"));
    ok(*e);
    ASSERT_EQ(e->result(), QDialog::Accepted) << (sink.messages.empty() ? "" : sink.messages[0].text.toStdString());
    EXPECT_EQ(cell(1, pol::SPACING, 1), QStringLiteral("35"));
    EXPECT_EQ(cell(1, pol::SPACING, 2), QStringLiteral("FT"));
    EXPECT_EQ(cell(1, pol::RANGE, 1), QStringLiteral("12"));
    EXPECT_EQ(cell(1, pol::RANGE, 2), QStringLiteral("NM"));
    EXPECT_EQ(cell(1, pol::LAYER, 1), QStringLiteral("16"));
    EXPECT_EQ(cell(1, pol::DETAIL, 1), QStringLiteral("VERYDENSE"));
    EXPECT_EQ(cell(1, pol::ALTITUDE, 1), QStringLiteral("150"));
    EXPECT_EQ(cell(1, pol::ALTITUDE, 2), QStringLiteral("FT"));
    EXPECT_EQ(cell(1, pol::ALTITUDE, 3), QStringLiteral("3"));
    EXPECT_EQ(cell(1, pol::COMMENT, 1), QStringLiteral("Main apron"));
    // All the edited cells land in one undo step, and the session is marked modified.
    EXPECT_EQ(session->undoStack().count(), 1);
    EXPECT_TRUE(session->isModified());
}

TEST_F(PolygonEditorTest, UncheckingTheMountainTopEmptiesItsCells)
{
    auto e = editor(2);
    // Unchecking on polygon 2 empties and disables the altitude field and empties the base field.
    click(child<QCheckBox>(*e, "CheckAlt"));
    EXPECT_FALSE(child(*e, "TextAlt")->isEnabled());
    EXPECT_TRUE(child(*e, "TextAlt")->text().isEmpty());
    EXPECT_TRUE(child(*e, "TextAltPol")->text().isEmpty());
    // Checked again: the stored altitude comes back.
    click(child<QCheckBox>(*e, "CheckAlt"));
    EXPECT_EQ(child(*e, "TextAlt")->text(), QStringLiteral("120"));
    EXPECT_EQ(child(*e, "TextAltPol")->text(), QStringLiteral("3"));
    // Unchecked again before OK, so the empty-altitude form is written: an empty value, "M" and an
    // empty base, the same form AnUntouchedOkWritesOnlyWhatTheRulesSay gets for a flat polygon.
    click(child<QCheckBox>(*e, "CheckAlt"));
    ok(*e);
    ASSERT_EQ(e->result(), QDialog::Accepted);
    EXPECT_TRUE(cell(2, pol::ALTITUDE, 1).isEmpty());
    EXPECT_EQ(cell(2, pol::ALTITUDE, 2), QStringLiteral("M"));
    EXPECT_TRUE(cell(2, pol::ALTITUDE, 3).isEmpty());
}

TEST_F(PolygonEditorTest, ADensityWordOutsideTheListIsKeptWhenNoOptionIsSet)
{
    setCells(1, {{pol::DETAIL, 1, "SOMETIMES"}});
    auto e = editor(1);
    // None of OptionDet1 to OptionDet5 is checked for the unknown word.
    for (int i = 1; i <= 5; ++i)
        EXPECT_FALSE(e->findChild<QRadioButton *>(QStringLiteral("OptionDet%1").arg(i))->isChecked());
    ok(*e);
    // OK with no option checked writes the stored word back unchanged.
    EXPECT_EQ(cell(1, pol::DETAIL, 1), QStringLiteral("SOMETIMES"));
}

// ---------------------------------------------------------------------------
// Languages, help and the registry

TEST_F(PolygonEditorTest, FrenchCaptionsAndHelp)
{
    // Language 1 gives French captions; the other tests leave it unset and see English.
    services.language = 1;
    auto e = editor(1);
    EXPECT_EQ(e->windowTitle(), QStringLiteral("Polygone"));
    EXPECT_EQ(child<QRadioButton>(*e, "OptionColor")->text(), QStringLiteral("Cou&leurs"));
    EXPECT_EQ(child<QRadioButton>(*e, "OptionTexture")->text(), QStringLiteral("&Texture"));
    EXPECT_EQ(child<QPushButton>(*e, "Command4")->text(), QStringLiteral("Texture viewer"));
    EXPECT_EQ(child<QComboBox>(*e, "ComboSpaceLine")->itemText(1), QStringLiteral("Pieds"));
    EXPECT_EQ(child<QComboBox>(*e, "ComboRange")->itemText(3), QStringLiteral("Miles nautiques"));
    EXPECT_EQ(child<QRadioButton>(*e, "OptionDet1")->text(), QStringLiteral("Très clairsemé"));
    EXPECT_EQ(child<QGroupBox>(*e, "FrameDetail")->title(), QStringLiteral("Détail"));
    EXPECT_EQ(child<QCheckBox>(*e, "CheckAlt")->text(), QStringLiteral("Altit&ude (AGL) :"));
    QStringList labels;
    // All label texts are gathered, so captions can be checked wherever they sit in the layout.
    for (QLabel *l : e->findChildren<QLabel *>())
        labels << l->text();
    for (const char *text : {"Aube :", "Nuit :", "&Résolution :", "Couleur points taxiway         Jour :",
                             "Espacement :", "Portée &visuelle (range) :", "Couche (&layer) :", "Pol&ygone base :"})
        EXPECT_TRUE(labels.contains(QString::fromUtf8(text))) << text;
    QStringList frames;
    for (QGroupBox *g : e->findChildren<QGroupBox *>())
        frames << g->title();
    for (const char *text : {"Aspect", "Visibilité", "Sommet de montagne", "Description"})
        EXPECT_TRUE(frames.contains(QString::fromUtf8(text))) << text;
    EXPECT_EQ(e->cancelButton()->text(), QStringLiteral("&Annuler"));
    EXPECT_EQ(e->helpButton()->text(), QStringLiteral("A&ide"));
    testsupport::saveScreenshot(e.get(), QStringLiteral("polygon-editor-colour-fr"));
    // F1 and the Help button each record one help topic in the fixture's helpTopics.
    QTest::keyClick(e.get(), Qt::Key_F1);
    QTest::mouseClick(e->helpButton(), Qt::LeftButton);
    EXPECT_EQ(helpTopics, (std::vector<int>{710, 710}));

    // A textured polygon in French, for the second French screenshot.
    auto t = editor(2);
    testsupport::saveScreenshot(t.get(), QStringLiteral("polygon-editor-texture-fr"));
}

TEST_F(PolygonEditorTest, EnglishCaptions)
{
    auto e = editor(1);
    // captionFor is static, so the caption can be checked for any number without opening a dialog.
    EXPECT_EQ(PolygonEditor::captionFor(12, false), QStringLiteral("Polygon  12"));
    EXPECT_EQ(child<QRadioButton>(*e, "OptionColor")->text(), QStringLiteral("Co&lors "));
    EXPECT_EQ(child<QPushButton>(*e, "Command4")->text(), QStringLiteral("Te&xture viewer"));
    QStringList labels;
    for (QLabel *l : e->findChildren<QLabel *>())
        labels << l->text();
    for (const char *text : {"Dusk :", "Night:", "&Resolution :", "m/pixel", "Taxiway dots color    Day :",
                             "Light Spacing :", "Max &visual range  :", "&Layer level :", "Base pol&ygone :"})
        EXPECT_TRUE(labels.contains(QString::fromUtf8(text))) << text;
    // filter matches part of a text, so the long layer note is found by its opening words, exactly
    // once.
    EXPECT_TRUE(labels.filter(QStringLiteral("In FS2000, Layers should")).size() == 1);
}

TEST_F(PolygonEditorTest, TheMapOpensNewPolygonsThroughTheRegistry)
{
    // ObjectEditorOf returns the opener registered for Pol; the test wraps it in
    // session->editorOpener below.
    const ObjectEditorOpener open = ObjectEditorOf(ObjectKind::Pol);
    ASSERT_NE(open, nullptr);
    const int before = doc().count(ObjectKind::Pol);
    MapView &map = session->map();
    // A right click at one map point, followed by the popup's create-polygon command, which
    // reaches session->editorOpener.
    auto create = [&] {
        map.mousePress({RightButton, NoModifier, QPointF(300, 300)});
        map.mouseRelease({RightButton, NoModifier, QPointF(300, 300)});
        map.runPopupCommand(PopupCommand::CreatePolygon);
    };

    // Cancel removes the new polygon.
    session->editorOpener = [&](ObjectKind kind, int n) {
        EXPECT_EQ(kind, ObjectKind::Pol);
        // Registered before open() runs the dialog, so the handler can press Escape in it.
        testsupport::whenModalOpens([](QWidget *w) {
            ASSERT_NE(qobject_cast<PolygonEditor *>(w), nullptr);
            QTest::keyClick(w, Qt::Key_Escape);
        });
        return open(services, *session, n, nullptr);
    };
    create();
    // Cancel removes the new polygon again and leaves no undo step.
    EXPECT_EQ(doc().count(ObjectKind::Pol), before);
    EXPECT_EQ(session->undoStack().count(), 0);

    // OK keeps it with its values: one step.
    session->editorOpener = [&](ObjectKind, int n) {
        testsupport::whenModalOpens([](QWidget *w) {
            auto *e = qobject_cast<PolygonEditor *>(w);
            ASSERT_NE(e, nullptr);
            // control() returns the comment field by name, and the new polygon's comment is typed
            // before OK.
            static_cast<QLineEdit *>(e->control("TextComment"))->setText(QStringLiteral("New apron"));
            QTest::mouseClick(e->okButton(), Qt::LeftButton);
        });
        return open(services, *session, n, nullptr);
    };
    create();
    // The new polygon takes the next number, before + 1.
    ASSERT_EQ(doc().count(ObjectKind::Pol), before + 1);
    EXPECT_EQ(cell(before + 1, pol::COMMENT), QStringLiteral("New apron"));
    // Creating the polygon and setting its comment make one step, and undoing that step removes
    // the polygon.
    EXPECT_EQ(session->undoStack().count(), 1);
    session->undo();
    EXPECT_EQ(doc().count(ObjectKind::Pol), before);
}

// The texture field looks its texture up when it loses the focus; destroying
// the editor while it has the focus must not reach that slot (caught by the
// sanitizers).
TEST_F(PolygonEditorTest, DestroyedWithTheFocusInTheTextureFieldEndsCleanly)
{
    auto e = editor(1);
    auto *edit = e->findChild<QLineEdit *>(QStringLiteral("TextTexture"));
    ASSERT_NE(edit, nullptr);
    // Processing events lets the field actually take the focus before the editor is destroyed.
    edit->setFocus();
    QApplication::processEvents();
    // Destroying the dialog here is the case under test, and no message may reach the sink.
    e.reset();
    EXPECT_TRUE(sink.messages.empty());
}
