// The missing macro file dialog: Ok goes on without the file, Browse hands the
// picked file to the macro reader.

#include "DialogTestSupport.h"
#include "GuiSupport.h"

#include "MissingMacroDialog.h"

#include "model/PropertyRows.h"
#include "model/SceneryDocument.h"

#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace veldrin;

namespace {

// Casts the modal to MissingMacroDialog and calls the given button accessor through the member
// pointer; returns nullptr when the modal is some other widget or null.
QPushButton *button(QWidget *modal, QPushButton *(MissingMacroDialog::*which)() const)
{
    auto *dialog = qobject_cast<MissingMacroDialog *>(modal);
    return dialog ? (dialog->*which)() : nullptr;
}

// Must be called before the dialog runs: when the next modal opens, it saves a screenshot if one
// is named and then clicks the chosen button.
void clickLater(QPushButton *(MissingMacroDialog::*which)() const, const QString &screenshot = {})
{
    testsupport::whenModalOpens([which, screenshot](QWidget *modal) {
        if (!screenshot.isEmpty() && modal)
            testsupport::saveScreenshot(modal, screenshot);
        if (QPushButton *b = button(modal, which))
            b->click();
    });
}

} // namespace

TEST(MissingMacroDialog, OkGoesOnWithoutAFile)
{
    int asked = 0;
    // The chooser counts its calls; Ok must close the dialog without ever calling it.
    MissingMacroDialog dialog(nullptr, [&](const QString &) { ++asked; return QStringLiteral("/x.api"); });
    clickLater(&MissingMacroDialog::okButton, QStringLiteral("missing_macro"));
    // With Ok the dialog returns an empty string; afterwards the dialog still holds the title and
    // the missing path it showed.
    EXPECT_EQ(dialog.locateMissingMacro(QStringLiteral("/home/ann/api/gone.api")), QString());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("User API File Not Found..."));
    EXPECT_EQ(dialog.pathLabel()->text(), QStringLiteral("/home/ann/api/gone.api"));
    EXPECT_EQ(asked, 0);
}

TEST(MissingMacroDialog, BrowseReturnsThePickedFileAndAChooserLeftEmptyComesBack)
{
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("gone.api"));
    QStringList starts;
    // The first answer is empty, as from a cancelled chooser; the second holds a "sub/.." step,
    // which the dialog returns resolved to dir/found.api.
    QStringList answers{QString(), dir.filePath(QStringLiteral("sub/../found.api"))};
    MissingMacroDialog dialog(nullptr, [&](const QString &start) {
        starts << start;
        return answers.takeFirst();
    });
    // Browse, chooser cancelled: the question stays; Browse again picks a file.
    testsupport::whenModalOpens([](QWidget *modal) {
        button(modal, &MissingMacroDialog::browseButton)->click();
        EXPECT_TRUE(modal->isVisible());
        button(modal, &MissingMacroDialog::browseButton)->click();
    });
    EXPECT_EQ(dialog.locateMissingMacro(missing), dir.filePath(QStringLiteral("found.api")));
    // Each time, the chooser starts in the directory of the missing file.
    EXPECT_EQ(starts, (QStringList{dir.path(), dir.path()}));
}

TEST(MissingMacroDialog, ThePickedFileBecomesTheObjectsType)
{
    QTemporaryDir dir;
    const QString found = dir.filePath(QStringLiteral("found.api"));
    SceneryDocument doc;
    const int n = doc.appendObject(ObjectKind::P3d);
    // The TYPE cell names a macro file with a leading "@" and a path that does not exist, so
    // reading it brings up the dialog.
    doc.setCell(ObjectKind::P3d, n, rows::p3d::TYPE, 1, Cell(QStringLiteral("@") + dir.filePath("gone.api")));

    MissingMacroDialog dialog(nullptr, [&](const QString &) { return found; });
    NullMessageSink sink;
    clickLater(&MissingMacroDialog::browseButton);
    // found.api is never created, so reading still fails, yet the TYPE cell already holds "@" plus
    // the picked path.
    EXPECT_FALSE(ReadMacroFile(doc, n, sink, &dialog));
    EXPECT_EQ(doc.cell(ObjectKind::P3d, n, rows::p3d::TYPE, 1).text(), QStringLiteral("@") + found);
}
