/*
 * Tests the palette picker, the colour box that opens it, and the texture preview, mostly by
 * grabbing widget pixels. A PaletteDialog shows one button per colour code: a click accepts with
 * that code as `picked()`, Escape or Cancel rejects, and Help or F1 asks for topic 830 without
 * closing. A ColourBox opens the palette modally when clicked or on Space, and takes the pick as
 * its two-digit text, emitting `colourChanged` only when the text changes. The dialog is modal, so
 * each test arms `answerPalette` before the click that opens it.
 */
#include "ColourBox.h"
#include "DialogTestSupport.h"
#include "GuiSupport.h"
#include "PaletteDialog.h"
#include "Recorders.h"
#include "TexturePreview.h"

#include "editors/SimColours.h"
#include "settings/Preferences.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace veldrin;
using testsupport::RecordingSink;
using testsupport::ScriptedPrompter;

namespace {

// The dialogs take the simulator version as a plain int, so the enum values are converted once
// here.
constexpr int FS98 = int(FsVersion::FS98);
constexpr int FS2000 = int(FsVersion::FS2000);

// Records every help topic asked for, so tests can compare the exact sequence of calls.
struct Palette : ::testing::Test
{
    RecordingSink sink;
    ScriptedPrompter prompter;
    std::vector<int> helpTopics;
    DialogServices services{.sink = sink, .prompter = prompter,
                            .help = [this](int topic) { helpTopics.push_back(topic); }};
};

// The colour of a widget's pixel inside its frame, away from its text.
QRgb fillOf(QWidget *widget)
{
    return widget->grab().toImage().pixel(4, 4) & 0xFFFFFF;
}

// True when any pixel of the grabbed image has exactly the given RGB. Tests use it to find text or
// background colours whose position is not known.
bool showsColour(QWidget *widget, QRgb colour)
{
    const QImage image = widget->grab().toImage();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF))
                return true;
    return false;
}

// Answers the palette dialog that opens: clicks box `index`, or cancels for -1.
void answerPalette(int index, bool *opened = nullptr)
{
    testsupport::whenModalOpens([index, opened](QWidget *modal) {
        auto *dialog = qobject_cast<PaletteDialog *>(modal);
        if (opened)
            *opened = dialog != nullptr;
        if (!dialog) {
            if (modal)
                modal->close();
            return;
        }
        if (index < 0)
            QTest::keyClick(dialog, Qt::Key_Escape);
        else
            QTest::mouseClick(dialog->colourButton(index), Qt::LeftButton);
    });
}

} // namespace

// In FS98 there is no Ok button and Help is the default. Index 128 has no box, and every box from
// 0 to BoxCount-1 shows its code text over its own simulator colour.
TEST_F(Palette, BoxesShowTheirCodesWithTheNightColoursInTheSecondRow)
{
    PaletteDialog dialog(services, FS98);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Flight Simulator color palette"));
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(dialog.okButton(), nullptr);
    EXPECT_TRUE(dialog.helpButton()->isDefault());
    EXPECT_EQ(dialog.colourButton(128), nullptr);
    for (int i = 0; i < PaletteDialog::BoxCount; ++i) {
        QAbstractButton *box = dialog.colourButton(i);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(), ColourCodeText(i));
        EXPECT_EQ(fillOf(box), SimColour(i) & 0xFFFFFF) << i;
    }
    // Black text on the light boxes, white on the others.
    EXPECT_TRUE(showsColour(dialog.colourButton(126), qRgb(0, 0, 0)));
    EXPECT_FALSE(showsColour(dialog.colourButton(126), qRgb(255, 255, 255)));
    EXPECT_TRUE(showsColour(dialog.colourButton(0), qRgb(255, 255, 255)));

    // Rows of 15; the night-lit codes 0F..16 end the second row, behind their label.
    auto pos = [&dialog](int i) { return dialog.colourButton(i)->geometry().topLeft(); };
    EXPECT_EQ(pos(14).y(), pos(0).y());
    EXPECT_GT(pos(15).y(), pos(14).y());
    EXPECT_EQ(pos(22).y(), pos(15).y());
    EXPECT_EQ(pos(22).x(), pos(14).x());
    EXPECT_EQ(pos(23).x(), pos(0).x());
    EXPECT_GT(pos(23).y(), pos(22).y());
    EXPECT_EQ(pos(37).y(), pos(23).y());
    EXPECT_EQ(pos(127).x(), pos(14).x());
    auto *night = dialog.findChild<QLabel *>(QStringLiteral("nightLabel"));
    ASSERT_NE(night, nullptr);
    EXPECT_EQ(night->text(), QStringLiteral("Night illuminated colors :"));
    // The night label sits entirely to the left of box 15, the first night-lit code.
    EXPECT_LT(night->geometry().right(), pos(15).x());
    EXPECT_EQ(dialog.fs2000Note(), nullptr);
    testsupport::saveScreenshot(&dialog, QStringLiteral("palette-fs98-en"));
}

// Three separate dialogs cover the three ways out: a click on box 15 accepts, hides the dialog and
// reports 15; Escape rejects with nothing picked; Cancel also leaves nothing picked.
TEST_F(Palette, ClickPicksCancelAndEscapeDoNotHelpOpensTopic830)
{
    PaletteDialog clicked(services, FS98);
    clicked.show();
    QTest::mouseClick(clicked.colourButton(15), Qt::LeftButton);
    EXPECT_EQ(clicked.result(), QDialog::Accepted);
    EXPECT_EQ(clicked.picked(), 15);
    EXPECT_FALSE(clicked.isVisible());

    PaletteDialog escaped(services, FS98, 40);
    escaped.show();
    QTest::keyClick(&escaped, Qt::Key_Escape);
    EXPECT_EQ(escaped.result(), QDialog::Rejected);
    EXPECT_EQ(escaped.picked(), std::nullopt);

    PaletteDialog cancelled(services, FS98);
    cancelled.show();
    // F1 on a colour box and a click on Help each ask for topic 830, which is why two entries are
    // expected, and the dialog stays open after both.
    QTest::keyClick(cancelled.colourButton(3), Qt::Key_F1);
    QTest::mouseClick(cancelled.helpButton(), Qt::LeftButton);
    EXPECT_TRUE(cancelled.isVisible());
    QTest::mouseClick(cancelled.cancelButton(), Qt::LeftButton);
    EXPECT_EQ(cancelled.picked(), std::nullopt);
    EXPECT_EQ(helpTopics, (std::vector<int>{830, 830}));
}

// For FS2000 and CFS, in both languages, the note is visible, bold, black and yellow, and keeps
// the same English text. The French title, night label and Cancel text are checked separately.
TEST_F(Palette, Fs2000AndLaterShowTheNoteInYellowBoldOnBlack)
{
    for (int version : {FS2000, int(FsVersion::CFS)}) {
        for (int language : {0, 1}) {
            services.language = language;
            PaletteDialog dialog(services, version);
            dialog.show();
            QLabel *note = dialog.fs2000Note();
            ASSERT_NE(note, nullptr);
            EXPECT_TRUE(note->isVisible());
            EXPECT_EQ(note->text(),
                      QStringLiteral("In FS2000, Colors Over 34 Do Not Display as Shown.  This is being worked on....\""));
            EXPECT_TRUE(note->font().bold());
            EXPECT_TRUE(showsColour(note, qRgb(0, 0, 0)));
            EXPECT_TRUE(showsColour(note, qRgb(255, 255, 0)));
            if (language == 1) {
                EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Palette de couleurs Flight Simulator"));
                EXPECT_EQ(dialog.findChild<QLabel *>(QStringLiteral("nightLabel"))->text(),
                          QStringLiteral("Couleurs éclairées la nuit : "));
                EXPECT_EQ(dialog.cancelButton()->text(), QStringLiteral("&Annuler"));
            }
            if (version == FS2000)
                testsupport::saveScreenshot(&dialog, language == 1 ? QStringLiteral("palette-fr")
                                                                   : QStringLiteral("palette-en"));
        }
    }
    // Versions before FS2000 build no note at all, so `fs2000Note()` returns null rather than a
    // hidden label.
    for (int version : {int(FsVersion::FS51), int(FsVersion::FS95), FS98}) {
        PaletteDialog dialog(services, version);
        EXPECT_EQ(dialog.fs2000Note(), nullptr) << version;
    }
}

// The text "0F" is code 15, so the box fills with `SimColour(15)`, and white text shows on it.
TEST_F(Palette, ColourBoxShowsItsCodeAndTakesThePick)
{
    ColourBox box(services, FS98);
    box.setText(QStringLiteral("0F"));
    box.show();
    EXPECT_EQ(fillOf(&box), SimColour(15) & 0xFFFFFF);
    EXPECT_TRUE(showsColour(&box, qRgb(255, 255, 255)));   // the text, white on red
    QSignalSpy changed(&box, &ColourBox::colourChanged);

    // Picking 0x2A changes the text to "2A" and emits `colourChanged` once, carrying the new text.
    answerPalette(0x2A);
    QTest::mouseClick(&box, Qt::LeftButton);
    EXPECT_EQ(box.text(), QStringLiteral("2A"));
    EXPECT_EQ(fillOf(&box), SimColour(0x2A) & 0xFFFFFF);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toString(), QStringLiteral("2A"));

    // Picking the colour it has already changes nothing; Cancel keeps it.
    answerPalette(0x2A);
    QTest::mouseClick(&box, Qt::LeftButton);
    answerPalette(-1);
    QTest::keyClick(&box, Qt::Key_Space);
    EXPECT_EQ(box.text(), QStringLiteral("2A"));
    EXPECT_EQ(changed.count(), 1);

    // Box 15 of the palette writes two digits.
    answerPalette(15);
    QTest::mouseClick(&box, Qt::LeftButton);
    EXPECT_EQ(box.text(), QStringLiteral("0F"));
    EXPECT_EQ(changed.count(), 2);
}

// "1FF" is not a readable code: the box fills with code 0's colour and `code()` is empty, but the
// text is kept. Cancel leaves it as it is, and only an actual pick replaces it.
TEST_F(Palette, UnreadableTextShowsCodeZeroAndStaysUntilAPick)
{
    ColourBox box(services, FS98);
    box.setText(QStringLiteral("1FF"));
    box.show();
    EXPECT_EQ(fillOf(&box), SimColour(0) & 0xFFFFFF);
    EXPECT_EQ(box.code(), std::nullopt);
    QSignalSpy changed(&box, &ColourBox::colourChanged);

    answerPalette(-1);
    QTest::mouseClick(&box, Qt::LeftButton);
    EXPECT_EQ(box.text(), QStringLiteral("1FF"));
    EXPECT_EQ(changed.count(), 0);

    // Picking code 0 emits a change even though the fill was already code 0's colour, because the
    // text goes from "1FF" to "00".
    answerPalette(0);
    QTest::mouseClick(&box, Qt::LeftButton);
    EXPECT_EQ(box.text(), QStringLiteral("00"));   // a pick of code 0 is a change of the text
    EXPECT_EQ(changed.count(), 1);
}

// All three ways of opening the palette on a disabled box are tried: a mouse click, Space and a
// direct `pick()`. The event queue is flushed before checking that no modal opened and the text
// stayed "05".
TEST_F(Palette, DisabledBoxesIgnoreClicks)
{
    ColourBox box(services, FS98);
    box.setText(QStringLiteral("05"));
    box.setEnabled(false);
    box.show();
    bool opened = false;
    answerPalette(20, &opened);
    QTest::mouseClick(&box, Qt::LeftButton);
    QTest::keyClick(&box, Qt::Key_Space);
    box.pick();
    QApplication::processEvents();
    EXPECT_FALSE(opened);
    EXPECT_EQ(box.text(), QStringLiteral("05"));
}

// Puts boxes for several codes, including an unreadable one and a disabled one, side by side for a
// screenshot. The disabled box still fills with its colour (code 15).
TEST_F(Palette, ColourBoxesScreenshot)
{
    QWidget panel;
    auto *layout = new QGridLayout(&panel);
    const char *texts[] = {"00", "03", "0F", "16", "2A", "7F", "C8", "1FF"};
    int column = 0;
    for (const char *text : texts) {
        auto *box = new ColourBox(services, FS2000, &panel);
        box->setText(QString::fromLatin1(text));
        layout->addWidget(new QLabel(QString::fromLatin1(text), &panel), 0, column);
        layout->addWidget(box, 1, column++);
    }
    auto *disabled = new ColourBox(services, FS2000, &panel);
    disabled->setText(QStringLiteral("0F"));
    disabled->setEnabled(false);
    layout->addWidget(new QLabel(QStringLiteral("disabled"), &panel), 0, column);
    layout->addWidget(disabled, 1, column);
    panel.show();
    testsupport::saveScreenshot(&panel, QStringLiteral("colour-boxes"));
    EXPECT_EQ(fillOf(disabled), SimColour(15) & 0xFFFFFF);
}

// A 256×256 picture in a 100×50 widget is scaled down to a 50×50 square centred horizontally,
// spanning x 25 to 75. So x=26 is red and x=10 is not, and after `clear()` the centre pixel is no
// longer red.
TEST(TexturePreviewWidget, FitsThePictureKeepingItsShape)
{
    TexturePreview preview;
    preview.resize(100, 50);
    QImage red(256, 256, QImage::Format_RGB32);
    red.fill(qRgb(255, 0, 0));
    preview.setImage(red);
    preview.show();
    const QImage shown = preview.grab().toImage();
    EXPECT_EQ(shown.pixel(50, 25) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(shown.pixel(26, 25) & 0xFFFFFF, 0xFF0000u);
    EXPECT_NE(shown.pixel(10, 25) & 0xFFFFFF, 0xFF0000u);   // beside the square picture
    preview.clear();
    EXPECT_NE(preview.grab().toImage().pixel(50, 25) & 0xFFFFFF, 0xFF0000u);
}
