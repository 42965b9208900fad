// The background map through the real main window: loading pictures with the
// dialog, the picture on the map, sliding it with the keys, editing, hiding,
// refusals, a picture that breaks or goes missing.

#include "WindowFixture.h"
#include "DialogTestSupport.h"
#include "GuiSupport.h"
#include "Recorders.h"

#include "BackgroundMapDialog.h"
#include "MainWindow.h"
#include "MapWidget.h"

#include "mapview/BackgroundMap.h"
#include "model/Version.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

#include <deque>

using namespace veldrin;

namespace {

// Types over a field's whole text, as a user does.
void typeInto(QLineEdit *edit, const QString &text)
{
    // Selecting everything first makes the typed text replace the old value rather than add to it;
    // an empty text is typed as Delete, because keyClicks with nothing to type would leave the old
    // text selected but still there.
    edit->selectAll();
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Delete);
    else
        QTest::keyClicks(edit, text);
}

// Two distinct solid colours, so one map pixel is enough to tell which picture is drawn, or
// whether any is.
const QRgb PngColour = qRgb(20, 200, 90);
const QRgb BmpColour = qRgb(230, 120, 10);

// What the test does in the dialog once it opens.
struct DialogScript
{
    // An empty pattern, folder or file leaves that part of the dialog as it opened; findText gives
    // -1 for an unknown pattern, which clears the box.
    QString pattern;
    QString folder;
    QString file;
    QString scale;   // null: left as shown
    // As with scale, a null string leaves the field alone, while an empty but non-null string
    // clears it through typeInto.
    QString offsetX;
    QString offsetY;
    // Empty means no screenshot; otherwise the dialog is saved under this name after the folder
    // tree has had time to fill.
    QString screenshot;
    // Accepts with a double click on the chosen file instead of OK; with no file found it falls
    // back to OK.
    bool doubleClickFile = false;
    // False cancels the dialog after check, selection and typing, so nothing is accepted.
    bool ok = true;
    // Runs first, on the dialog as it opened, before the script changes anything.
    std::function<void(BackgroundMapDialog &)> check;
};

// The main window fixture with the prompter answering No, plus helpers that make pictures and
// drive the background map dialog.
struct Window : windowtest::WindowFixture
{
    // The designated initializer sets only the answer; the other options keep their defaults, so
    // the first-use Preferences dialog is cancelled.
    Window() : windowtest::WindowFixture(windowtest::WindowOptions{.answer = Answer::No}) {}

    // Pictures live in a subfolder of the fixture's private temporary folder, created by picture
    // and scan when needed.
    QString pictures() const { return dir.filePath(QStringLiteral("maps")); }
    QString picture(const QString &name, QRgb colour, QSize size = QSize(200, 100))
    {
        QDir().mkpath(pictures());
        // A single-colour image, so any pixel inside its rectangle on the map has exactly that
        // colour; QImage::save picks the format from the suffix, so the name chooses PNG or BMP.
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = pictures() + QLatin1Char('/') + name;
        // A failed save is recorded, but the path is returned anyway so the test can go on.
        EXPECT_TRUE(image.save(path));
        return path;
    }
    // A drawn "scan": fields, a road and a pond, for the pictures of the window.
    QString scan(const QString &name)
    {
        // A 400 x 300 drawn picture with several colours, used where the screenshots should show
        // something recognisable rather than a flat fill.
        QDir().mkpath(pictures());
        QImage image(400, 300, QImage::Format_RGB32);
        image.fill(qRgb(214, 222, 190));
        {
            // The painter lives in its own block so that painting is finished before the image is
            // saved.
            QPainter p(&image);
            p.fillRect(20, 20, 150, 110, qRgb(170, 200, 140));
            p.fillRect(230, 170, 150, 110, qRgb(190, 170, 120));
            p.setPen(QPen(QColor(120, 120, 120), 8));
            p.drawLine(0, 150, 400, 140);
            p.drawLine(200, 0, 210, 300);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(90, 140, 200));
            p.drawEllipse(QPoint(300, 70), 40, 25);
        }
        const QString path = pictures() + QLatin1Char('/') + name;
        EXPECT_TRUE(image.save(path));
        return path;
    }

    // The session's map view, whose view state holds the background file, scale and offsets.
    MapView &map() { return window.session().map(); }
    const ViewState &view() { return map().view; }
    // Reads the view state back from the settings store under the document's title, so a test can
    // tell that a change was saved and not just held in memory.
    ViewState stored()
    {
        ViewState v;
        LoadViewState(store, window.session().location().title, v, 0, 0);
        return v;
    }

    // Runs a command that opens the dialog, acting on it as the script says.
    void runWithDialog(ActionId id, const DialogScript &script)
    {
        // Set only when the modal really is the background map dialog; checked after the command
        // returns.
        bool seen = false;
        // The callback is registered before the command because the dialog is modal; all of the
        // script's work happens inside it while it is open.
        testsupport::whenModalOpens([&](QWidget *modal) {
            auto *d = qobject_cast<BackgroundMapDialog *>(modal);
            // Any other modal counts as a failure and is closed, so the command can return instead
            // of waiting forever.
            if (!d) {
                ADD_FAILURE() << "no background map dialog";
                if (modal)
                    modal->close();
                return;
            }
            seen = true;
            if (script.check)
                script.check(*d);
            if (!script.pattern.isEmpty())
                d->patternBox()->setCurrentIndex(d->patternBox()->findText(script.pattern));
            if (!script.folder.isEmpty())
                d->folderView()->setCurrentIndex(d->folderModel()->index(script.folder));
            QListWidgetItem *item = nullptr;
            // Exactly one list entry must match; when none does, item stays null and the dialog is
            // later accepted with OK instead of a double click.
            if (!script.file.isEmpty()) {
                const QList<QListWidgetItem *> found = d->fileList()->findItems(script.file, Qt::MatchExactly);
                EXPECT_EQ(found.size(), 1) << script.file.toStdString();
                if (!found.isEmpty()) {
                    item = found.first();
                    d->fileList()->setCurrentItem(item);
                }
            }
            // isNull rather than isEmpty, so an empty but non-null script value still clears the
            // field.
            if (!script.scale.isNull())
                typeInto(d->scaleEdit(), script.scale);
            if (!script.offsetX.isNull())
                typeInto(d->offsetXEdit(), script.offsetX);
            if (!script.offsetY.isNull())
                typeInto(d->offsetYEdit(), script.offsetY);
            if (!script.screenshot.isEmpty()) {
                // The tree fills in the background; the chosen folder stays in view.
                QTreeView *tree = d->folderView();
                // The folder model fills in the background; the wait lets the tree settle before
                // the check and the screenshot.
                QTest::qWait(200);
                EXPECT_TRUE(tree->viewport()->rect().contains(tree->visualRect(tree->currentIndex())));
                testsupport::saveScreenshot(d, script.screenshot);
            }
            if (!script.ok) {
                d->reject();
                return;
            }
            // The item is scrolled into view and the events handled first, so its rectangle lies
            // inside the viewport where the clicks land.
            if (script.doubleClickFile && item) {
                d->fileList()->scrollToItem(item);
                QApplication::processEvents();
                QWidget *viewport = d->fileList()->viewport();
                const QPoint at = d->fileList()->visualItemRect(item).center();
                // The first click of the two, then the second one's double click.
                QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
                QTest::mouseDClick(viewport, Qt::LeftButton, {}, at);
            } else {
                QTest::mouseClick(d->okButton(), Qt::LeftButton);
            }
            // A dialog still open after OK means it refused the input; it is rejected so that run
            // can return.
            if (d->isVisible()) {
                ADD_FAILURE() << "the dialog stayed open";
                d->reject();
            }
        });
        // Blocks while the dialog is open; the events handled afterwards let the map redraw with
        // the result.
        window.run(id);
        QApplication::processEvents();
        EXPECT_TRUE(seen);
    }

    // The map's pixel a little off the centre of the picture's rectangle (off
    // the axes through the reference point).
    QRgb pictureCentrePixel(QSize picture)
    {
        // Where the picture of this size lands on the map for the current view and the document's
        // derived scale; with no rectangle the result is 0, which matches neither test colour.
        const std::optional<BackgroundRect> r =
            BackgroundMapRect(picture, view(), window.session().document().derived.scale);
        if (!r)
            return 0;
        // The (13, 9) nudge keeps the sample off the axes drawn through the reference point; for a
        // rectangle with left 100, width 200, top 50 and height 100 the sample is (213, 109).
        const QPoint at(int(r->left + r->width / 2 + 13), int(r->top + r->height / 2 + 9));
        const QImage &image = map().image();
        return image.rect().contains(at) ? image.pixel(at) : 0;
    }
    // The load command's caption switches between importing and hiding, depending on whether a
    // picture is shown.
    QString loadCaption() { return window.action(ActionId::FileLoadBackground)->text(); }
    // The Edit item is hidden, not just disabled, while there is no picture.
    bool editShown() { return window.action(ActionId::FileEditBackground)->isVisible(); }
};

} // namespace

TEST(BackgroundMapWindow, LoadsAPngAndABmpThroughTheDialog)
{
    Window w;
    // A new, empty design, so no background picture is set.
    w.window.run(ActionId::FileNew);
    EXPECT_TRUE(w.window.action(ActionId::FileLoadBackground)->isEnabled());
    EXPECT_FALSE(w.editShown());
    EXPECT_FALSE(w.window.action(ActionId::SecBitmap)->isEnabled());
    EXPECT_EQ(w.loadCaption(), QStringLiteral("&Import background map"));
    const QString png = w.picture(QStringLiteral("field.png"), PngColour);
    // The bitmap is made now but only chosen in the second half of the test.
    const QString bmp = w.picture(QStringLiteral("scan.bmp"), BmpColour, QSize(300, 200));

    DialogScript script;
    // The dialog opens on *.bmp, so the pattern must change before the PNG can appear in the list.
    script.pattern = QStringLiteral("*.png");
    script.folder = w.pictures();
    script.file = QStringLiteral("field.png");
    script.scale = QStringLiteral("20");
    // Offsets come back as whole numbers: 30.4 gives 30 and -12.5 gives -12.
    script.offsetX = QStringLiteral("30.4");
    script.offsetY = QStringLiteral("-12.5");
    script.screenshot = QStringLiteral("background-map-dialog-en");
    script.check = [](BackgroundMapDialog &d) {
        EXPECT_EQ(d.objectName(), QStringLiteral("frmMap"));
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Veldrin ") + VersionText() + QStringLiteral(" Import background map"));
        EXPECT_EQ(d.patternBox()->currentText(), QStringLiteral("*.bmp"));   // a new picture starts with bitmaps
        EXPECT_EQ(d.scaleEdit()->text(), QStringLiteral("1.00"));
        EXPECT_EQ(d.offsetXEdit()->text(), QStringLiteral("0.0"));
        EXPECT_EQ(d.cancelButton()->text(), QStringLiteral("&Cancel"));
    };
    w.runWithDialog(ActionId::FileLoadBackground, script);

    EXPECT_EQ(w.view().BitMapFile, png);
    EXPECT_DOUBLE_EQ(w.view().BitMapScale, 20);
    EXPECT_EQ(w.view().BitMapOffsetX, 30);
    EXPECT_EQ(w.view().BitMapOffsetY, -12);   // halves to even
    EXPECT_EQ(w.stored().BitMapFile, png);
    EXPECT_EQ(w.loadCaption(), QStringLiteral("&Hide background map"));
    EXPECT_TRUE(w.editShown());
    EXPECT_TRUE(w.window.action(ActionId::SecBitmap)->isEnabled());
    EXPECT_EQ(w.pictureCentrePixel({200, 100}), PngColour);
    EXPECT_EQ(w.window.session().backgroundMap().picture().decodeCount(), 0);   // the dialog's picture was kept
    testsupport::saveScreenshot(&w.window, QStringLiteral("background-map-window"));

    // Hidden, then a bitmap chosen with a double click in the list.
    w.window.run(ActionId::FileLoadBackground);
    // Running the load command while a picture is shown hides it instead of opening the dialog.
    EXPECT_TRUE(w.view().BitMapFile.isEmpty());
    DialogScript second;
    second.folder = w.pictures();
    second.file = QStringLiteral("scan.bmp");
    // Accepts with a double click in the list rather than OK; the scale stays 20 from the first
    // load.
    second.doubleClickFile = true;
    second.check = [](BackgroundMapDialog &d) {
        EXPECT_EQ(d.scaleEdit()->text(), QStringLiteral("20.00"));   // the last scale stays
    };
    w.runWithDialog(ActionId::FileLoadBackground, second);
    EXPECT_EQ(w.view().BitMapFile, bmp);
    EXPECT_EQ(w.pictureCentrePixel({300, 200}), BmpColour);
    // Neither load nor the hide in between reported anything.
    EXPECT_TRUE(w.sink.messages.empty());
}

TEST(BackgroundMapWindow, TheDialogInFrenchShowsThePicturesInformation)
{
    Window w;
    w.window.run(ActionId::FileNew);
    // Switches the interface to French before the dialog opens.
    w.window.applyLanguage(1);
    w.picture(QStringLiteral("carte.bmp"), BmpColour, QSize(640, 480));
    DialogScript script;
    script.folder = w.pictures();
    script.file = QStringLiteral("carte.bmp");
    script.screenshot = QStringLiteral("background-map-dialog-fr");
    // Cancelled after the screenshot, so the test also shows that cancelling stores nothing.
    script.ok = false;
    script.check = [](BackgroundMapDialog &d) {
        EXPECT_EQ(d.cancelButton()->text(), QStringLiteral("&Annuler"));
        EXPECT_EQ(d.helpButton()->text(), QStringLiteral("A&ide"));
        QStringList labels;
        for (QLabel *l : d.findChildren<QLabel *>())
            labels << l->text();
        EXPECT_TRUE(labels.contains(QStringLiteral("&Echelle :")));
        EXPECT_TRUE(labels.contains(QStringLiteral("pixels/100 m")));
        EXPECT_TRUE(labels.contains(QStringLiteral("Offset X:")));
    };
    w.runWithDialog(ActionId::FileLoadBackground, script);
    // Cancel leaves no picture.
    EXPECT_TRUE(w.view().BitMapFile.isEmpty());
    EXPECT_FALSE(w.editShown());
}

// Checks the dialog directly, without a script, while it is still open.
TEST(BackgroundMapWindow, ThePreviewAndInformationFollowTheChosenFile)
{
    Window w;
    w.window.run(ActionId::FileNew);
    w.picture(QStringLiteral("wide.png"), PngColour, QSize(1000, 250));
    bool checked = false;
    testsupport::whenModalOpens([&](QWidget *modal) {
        auto *d = qobject_cast<BackgroundMapDialog *>(modal);
        if (!d) {
            ADD_FAILURE();
            if (modal)
                modal->close();
            return;
        }
        d->patternBox()->setCurrentIndex(d->patternBox()->findText(QStringLiteral("All pictures")));
        d->folderView()->setCurrentIndex(d->folderModel()->index(w.pictures()));
        // value(0) gives null when the file is missing, which leaves the list with no current
        // item.
        d->fileList()->setCurrentItem(d->fileList()->findItems(QStringLiteral("wide.png"), Qt::MatchExactly).value(0));
        EXPECT_EQ(d->infoLabel()->text(), QStringLiteral("Image : 1000 x 250 pixels, 16.7 million colors"));
        // The preview keeps the picture's proportions: 1000 x 250 is 4 to 1, so at a width of 256
        // it is 64 high.
        EXPECT_EQ(d->preview()->pixmap().size(), QSize(256, 64));
        checked = true;
        d->reject();
    });
    w.window.run(ActionId::FileLoadBackground);
    EXPECT_TRUE(checked);
}

TEST(BackgroundMapWindow, ArrowsWithTwoModifiersSlideThePicture)
{
    Window w;
    w.window.run(ActionId::FileNew);
    w.picture(QStringLiteral("field.png"), PngColour);
    DialogScript script;
    script.pattern = QStringLiteral("*.png");
    script.folder = w.pictures();
    script.file = QStringLiteral("field.png");
    // Scale 10 is set here; the key steps below are checked on the offsets, not on pixels.
    script.scale = QStringLiteral("10");
    w.runWithDialog(ActionId::FileLoadBackground, script);
    ASSERT_FALSE(w.view().BitMapFile.isEmpty());

    // The document's derived scale, which BackgroundMapRect needs along with the view.
    const double S = w.window.session().document().derived.scale;
    const BackgroundRect before = *BackgroundMapRect({200, 100}, w.view(), S);
    MapWidget *mapWidget = w.window.mapWidget();
    mapWidget->setFocus();
    // Shift+Ctrl with an arrow moves the offset by 50; the new offset is saved at once, as the
    // stored value shows.
    QTest::keyClick(mapWidget, Qt::Key_Left, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(w.view().BitMapOffsetX, -50);   // 50 m west
    EXPECT_EQ(w.stored().BitMapOffsetX, -50);
    const BackgroundRect after = *BackgroundMapRect({200, 100}, w.view(), S);
    // The rectangle's left edge moves by the offset change divided by the zoom factor, to within a
    // pixel.
    EXPECT_NEAR(double(after.left), double(before.left) - 50 / w.view().ZoomFactor, 1.0);
    EXPECT_EQ(w.pictureCentrePixel({200, 100}), PngColour);

    // Shift+Alt moves by 500 and Ctrl+Alt by 10; Down makes Y larger, and Right takes X from -50
    // to -40.
    QTest::keyClick(mapWidget, Qt::Key_Down, Qt::ShiftModifier | Qt::AltModifier);
    EXPECT_EQ(w.view().BitMapOffsetY, 500);
    QTest::keyClick(mapWidget, Qt::Key_Right, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(w.view().BitMapOffsetX, -40);
    EXPECT_EQ(w.stored().BitMapOffsetY, 500);
    EXPECT_EQ(w.pictureCentrePixel({200, 100}), PngColour);
}

TEST(BackgroundMapWindow, EditingKeepsTheScaleAndOffsetsAsStored)
{
    Window w;
    w.window.run(ActionId::FileNew);
    const QString png = w.picture(QStringLiteral("field.png"), PngColour);
    DialogScript script;
    script.pattern = QStringLiteral("*.png");
    script.folder = w.pictures();
    script.file = QStringLiteral("field.png");
    // An unusual scale and a negative offset, so the edit dialog must show the stored values
    // rather than its defaults.
    script.scale = QStringLiteral("1.25");
    script.offsetX = QStringLiteral("-120");
    w.runWithDialog(ActionId::FileLoadBackground, script);
    ASSERT_DOUBLE_EQ(w.view().BitMapScale, 1.25);

    // Edit opens on the current picture and an untouched OK changes nothing.
    for (ActionId id : {ActionId::FileEditBackground, ActionId::SecBitmap}) {
        // Both the Edit menu item and SecBitmap open the dialog on the current picture; a script
        // with no fields just presses OK.
        DialogScript edit;
        edit.check = [&](BackgroundMapDialog &d) {
            EXPECT_EQ(d.scaleEdit()->text(), QStringLiteral("1.25"));
            EXPECT_EQ(d.offsetXEdit()->text(), QStringLiteral("-120.0"));
            EXPECT_EQ(d.patternBox()->currentText(), QStringLiteral("*.png"));
            EXPECT_EQ(d.folder(), w.pictures());
            ASSERT_NE(d.fileList()->currentItem(), nullptr);
            EXPECT_EQ(d.fileList()->currentItem()->text(), QStringLiteral("field.png"));
            // The scale field has the focus when editing starts.
            EXPECT_EQ(d.focusWidget(), d.scaleEdit());
            EXPECT_EQ(d.infoLabel()->text(), QStringLiteral("Image : 200 x 100 pixels, 16.7 million colors"));
        };
        w.runWithDialog(id, edit);
        EXPECT_DOUBLE_EQ(w.view().BitMapScale, 1.25);
        EXPECT_EQ(w.view().BitMapOffsetX, -120);
        EXPECT_EQ(w.view().BitMapFile, png);
    }
    // Checks the fixed shortcuts of the two commands.
    EXPECT_EQ(w.window.action(ActionId::SecBitmap)->shortcut(), QKeySequence(QStringLiteral("Ctrl+F12")));
    EXPECT_EQ(w.window.action(ActionId::FileLoadBackground)->shortcut(), QKeySequence(QStringLiteral("Ctrl+M")));
}

TEST(BackgroundMapWindow, HidingTheMapClearsItAndRestoresTheCaption)
{
    Window w;
    w.window.run(ActionId::FileNew);
    w.picture(QStringLiteral("field.png"), PngColour);
    DialogScript script;
    script.pattern = QStringLiteral("*.png");
    script.folder = w.pictures();
    script.file = QStringLiteral("field.png");
    w.runWithDialog(ActionId::FileLoadBackground, script);
    ASSERT_EQ(w.pictureCentrePixel({200, 100}), PngColour);
    // A copy of the view taken while the picture is shown, so its old rectangle can still be found
    // after hiding.
    const ViewState shown = w.view();

    w.window.run(ActionId::FileLoadBackground);
    EXPECT_TRUE(w.view().BitMapFile.isEmpty());
    EXPECT_TRUE(w.stored().BitMapFile.isEmpty());
    EXPECT_EQ(w.loadCaption(), QStringLiteral("&Import background map"));
    EXPECT_FALSE(w.editShown());
    EXPECT_FALSE(w.window.action(ActionId::SecBitmap)->isEnabled());
    // The picture's pixels are gone from the map.
    const std::optional<BackgroundRect> r =
        BackgroundMapRect({200, 100}, shown, w.window.session().document().derived.scale);
    ASSERT_TRUE(r.has_value());
    // The same sample point as pictureCentrePixel, at the old place, no longer has the picture's
    // colour.
    EXPECT_NE(w.map().image().pixel(int(r->left + r->width / 2 + 13), int(r->top + r->height / 2 + 9)), PngColour);

    // In French the caption follows the language at the next change.
    w.window.applyLanguage(1);
    // Loading again after the language change gives the French hide caption.
    w.runWithDialog(ActionId::FileLoadBackground, script);
    EXPECT_EQ(w.loadCaption(), QStringLiteral("&Fermer fond de carte"));
}

TEST(BackgroundMapWindow, OkRefusesBadScalesAndPicturesAndKeepsTheDialog)
{
    Window w;
    w.window.run(ActionId::FileNew);
    w.picture(QStringLiteral("field.bmp"), BmpColour);
    // Starts with a bitmap's first two letters but has nothing after them a decoder can read.
    QDir().mkpath(w.pictures());
    QFile broken(w.pictures() + QStringLiteral("/broken.bmp"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("BM this is no bitmap");
    broken.close();

    // The same message for every bad scale; 0, 500, 600 and an empty field are all refused, so
    // only values strictly between 0 and 500 are taken.
    const QString range = QStringLiteral("Scale value must be numeric, greater than 0 and less than 500 pixels.");
    bool done = false;
    testsupport::whenModalOpens([&](QWidget *modal) {
        auto *d = qobject_cast<BackgroundMapDialog *>(modal);
        if (!d) {
            ADD_FAILURE();
            if (modal)
                modal->close();
            return;
        }
        d->folderView()->setCurrentIndex(d->folderModel()->index(w.pictures()));
        d->fileList()->setCurrentItem(d->fileList()->findItems(QStringLiteral("field.bmp"), Qt::MatchExactly).value(0));
        struct Case
        {
            const char *scale;
            QString message;
        };
        const Case cases[] = {{"0", range}, {"500", range}, {"600", range}, {"", range},
                              {"abc", range + QLatin1Char(' ')}};
        for (const Case &c : cases) {
            // Cleared for each case, so each refusal must give exactly one message.
            w.sink.messages.clear();
            typeInto(d->scaleEdit(), QString::fromLatin1(c.scale));
            QTest::mouseClick(d->okButton(), Qt::LeftButton);
            EXPECT_TRUE(d->isVisible()) << c.scale;
            ASSERT_EQ(w.sink.messages.size(), 1u) << c.scale;
            EXPECT_EQ(w.sink.messages[0].text, c.message) << c.scale;
            EXPECT_EQ(w.sink.messages[0].title, QStringLiteral("Veldrin"));
            EXPECT_EQ(w.sink.messages[0].icon, MessageIcon::Error);
            // After each refusal the focus goes back to the scale field.
            EXPECT_EQ(d->focusWidget(), d->scaleEdit()) << c.scale;
        }
        // A good scale with a file that is no picture.
        w.sink.messages.clear();
        // 499.5 lies inside the range, so the file alone is what OK refuses here.
        typeInto(d->scaleEdit(), QStringLiteral("499.5"));
        d->fileList()->setCurrentItem(d->fileList()->findItems(QStringLiteral("broken.bmp"), Qt::MatchExactly).value(0));
        // A file that cannot be decoded gives no preview.
        EXPECT_TRUE(d->preview()->pixmap().isNull());
        QTest::mouseClick(d->okButton(), Qt::LeftButton);
        EXPECT_TRUE(d->isVisible());
        ASSERT_EQ(w.sink.messages.size(), 1u);
        EXPECT_EQ(w.sink.messages[0].text, QStringLiteral("No file or invalid file selected."));
        EXPECT_EQ(w.sink.messages[0].title, QStringLiteral("Veldrin"));
        // Editing the scale made OK the default.
        EXPECT_TRUE(d->okButton()->isDefault());
        // Nothing was stored while the dialog refused.
        EXPECT_TRUE(w.view().BitMapFile.isEmpty());
        // The smallest scale is taken.
        typeInto(d->scaleEdit(), QStringLiteral("0.01"));
        // Switching back to the good bitmap lets OK close the dialog at the smallest scale.
        d->fileList()->setCurrentItem(d->fileList()->findItems(QStringLiteral("field.bmp"), Qt::MatchExactly).value(0));
        QTest::mouseClick(d->okButton(), Qt::LeftButton);
        EXPECT_FALSE(d->isVisible());
        // Keeps run from blocking if OK failed to close the dialog.
        if (d->isVisible())
            d->reject();
        done = true;
    });
    w.window.run(ActionId::FileLoadBackground);
    QApplication::processEvents();
    EXPECT_TRUE(done);
    EXPECT_DOUBLE_EQ(w.view().BitMapScale, 0.01);
    EXPECT_DOUBLE_EQ(w.stored().BitMapScale, 0.01);
    // At the smallest scale the picture covers the whole map without trouble
    // (the grid and axes are drawn over it).
    const QImage &image = w.map().image();
    // Counts the map pixels in the bitmap's colour; more than nine tenths must be covered, leaving
    // room for the grid and axes drawn over it.
    qint64 covered = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            covered += image.pixel(x, y) == BmpColour;
    EXPECT_GT(covered, qint64(image.width()) * image.height() * 9 / 10);
}

TEST(BackgroundMapWindow, APictureThatBreaksIsReportedOnceAndForgotten)
{
    Window w;
    w.window.run(ActionId::FileNew);
    const QString png = w.picture(QStringLiteral("field.png"), PngColour);
    DialogScript script;
    script.pattern = QStringLiteral("*.png");
    script.folder = w.pictures();
    script.file = QStringLiteral("field.png");
    w.runWithDialog(ActionId::FileLoadBackground, script);
    ASSERT_EQ(w.view().BitMapFile, png);

    // The file is spoiled only after it has been loaded, so the next redraws meet a picture that
    // no longer decodes.
    QFile damaged(png);
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
    damaged.write("damaged");
    damaged.close();
    w.sink.messages.clear();
    // Three zooms with redraws, yet only one message is expected: after the first failure the
    // picture is dropped and not tried again.
    for (int i = 0; i < 3; ++i) {
        w.window.run(ActionId::BtnZoomIn);
        w.map().redrawScene();
    }
    // The map draws once the events are handled; the failure is told after that.
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
    // Exactly one report, with the bitmap file cleared in the view and in the store, and the menu
    // back to import.
    ASSERT_EQ(w.sink.messages.size(), 1u);
    EXPECT_EQ(w.sink.messages[0].title, QStringLiteral("Veldrin Graphics Error"));
    EXPECT_EQ(w.sink.messages[0].icon, MessageIcon::Information);
    EXPECT_TRUE(w.sink.messages[0].text.startsWith(QStringLiteral("Error in showing Bitmap - ")));
    EXPECT_TRUE(w.sink.messages[0].text.contains(QStringLiteral("\nZoom = ")));
    EXPECT_TRUE(w.view().BitMapFile.isEmpty());
    EXPECT_TRUE(w.stored().BitMapFile.isEmpty());
    EXPECT_FALSE(w.editShown());
    EXPECT_EQ(w.loadCaption(), QStringLiteral("&Import background map"));
}

TEST(BackgroundMapWindow, ADesignComesBackWithItsMapUnlessThePictureIsGone)
{
    Window w;
    // A copy of the example design in the private folder, whose title keys the stored view state.
    const QString design = w.example();
    w.open(design);
    // The drawn scan, so the airfield screenshot shows a recognisable map under the design.
    const QString png = w.scan(QStringLiteral("field.png"));
    DialogScript script;
    script.pattern = QStringLiteral("*.png");
    script.folder = w.pictures();
    script.file = QStringLiteral("field.png");
    script.scale = QStringLiteral("3.5");
    w.runWithDialog(ActionId::FileLoadBackground, script);
    testsupport::saveScreenshot(&w.window, QStringLiteral("background-map-airfield"));
    // Closing the design hides the Edit item.
    w.window.run(ActionId::FileClose);
    EXPECT_FALSE(w.editShown());

    // Opened again: the picture, its scale and the Edit item come back.
    w.open(design);
    EXPECT_EQ(w.view().BitMapFile, png);
    EXPECT_DOUBLE_EQ(w.view().BitMapScale, 3.5);
    EXPECT_TRUE(w.editShown());
    EXPECT_EQ(w.loadCaption(), QStringLiteral("&Hide background map"));

    // The picture was deleted meanwhile: forgotten without a word.
    w.window.run(ActionId::FileClose);
    ASSERT_TRUE(QFile::remove(png));
    w.sink.messages.clear();
    // Opened by hand rather than with open, which would clear the messages the test checks below.
    w.paths.open = {design};
    w.window.run(ActionId::FileOpen);
    QApplication::processEvents();
    EXPECT_TRUE(w.view().BitMapFile.isEmpty());
    EXPECT_TRUE(w.stored().BitMapFile.isEmpty());
    EXPECT_FALSE(w.editShown());
    EXPECT_FALSE(w.window.action(ActionId::SecBitmap)->isEnabled());
    // No message mentions the bitmap, since a missing picture is dropped silently.
    for (const Message &m : w.sink.messages)
        EXPECT_FALSE(m.text.contains(QStringLiteral("Bitmap"))) << m.text.toStdString();
}
