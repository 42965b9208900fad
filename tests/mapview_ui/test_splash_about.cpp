// The start-up window and the about boxes.

#include "DialogTestSupport.h"
#include "GuiSupport.h"

#include "AboutBoxes.h"
#include "SplashWindow.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QDialog>
#include <QMessageBox>

#include <gtest/gtest.h>

using namespace veldrin;

TEST(SplashWindow, LoadsThePictureTheBuildDrew)
{
    SplashWindow splash;
    QString error;
    ASSERT_TRUE(splash.load(testsupport::binaryDir() + QStringLiteral("/resource/start1.png"), &error)) << qPrintable(error);
    EXPECT_EQ(splash.picture().size(), QSize(480, 360));
    EXPECT_EQ(splash.version(), QStringLiteral("Version 2.6 Build 82"));
    EXPECT_FALSE(splash.caption().isEmpty());
    EXPECT_TRUE(splash.windowFlags() & Qt::FramelessWindowHint);
    splash.show();
    EXPECT_EQ(splash.size(), QSize(480, 360));
    testsupport::saveScreenshot(&splash, QStringLiteral("splash"));
}

// The picture stays on top of the main window, but a question shown while it
// is up (a load message, the load progress) closes it first.
TEST(SplashWindow, AnyDialogOrMessageBoxClosesThePicture)
{
    QWidget mainWindow;
    for (int which = 0; which < 3; ++which) {
        SCOPED_TRACE(which);
        SplashWindow splash;
        splash.showUntilADialog();
        mainWindow.show();
        QApplication::processEvents();
        EXPECT_TRUE(splash.isVisible()) << "the main window leaves the picture up";
        QMessageBox parented(QMessageBox::Information, QStringLiteral("Veldrin"), QStringLiteral("A load message"),
                             QMessageBox::Ok, &mainWindow);
        QMessageBox alone(QMessageBox::Information, QStringLiteral("Veldrin"), QStringLiteral("A load message"));
        QDialog modal;
        modal.setModal(true);
        QWidget *shown = which == 0 ? static_cast<QWidget *>(&parented) : which == 1 ? &alone : &modal;
        shown->show();
        QApplication::processEvents();
        EXPECT_FALSE(splash.isVisible());
        shown->hide();
    }
}

TEST(SplashWindow, AMissingOrUnreadablePictureFailsWithAReason)
{
    QTemporaryDir dir;
    const QString broken = dir.filePath(QStringLiteral("start1.png"));
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();

    for (const QString &path : {dir.filePath(QStringLiteral("none.png")), broken}) {
        SCOPED_TRACE(qPrintable(path));
        SplashWindow splash;
        QString error;
        int number = 0;
        EXPECT_FALSE(splash.load(path, &error, &number));
        EXPECT_TRUE(error.contains(path));
        EXPECT_NE(number, 0);
        EXPECT_TRUE(splash.picture().isNull());
    }
}

TEST(AboutBoxes, EachBoxShowsItsProductAndClosesWithOk)
{
    const std::pair<AboutBox, const char *> boxes[] = {
        {AboutBox::Veldrin, "about_veldrin"},
        {AboutBox::Torvex, "about_torvex"},
        {AboutBox::FreeScScDis, "about_freesc_scdis"},
    };
    for (const auto &[box, shot] : boxes) {
        AboutBoxDialog dialog(box);
        dialog.show();
        EXPECT_EQ(dialog.windowTitle(), AboutTexts(box).title);
        EXPECT_EQ(dialog.productLabel()->text(), AboutTexts(box).product);
        EXPECT_TRUE(dialog.addressLabel()->text().contains(QStringLiteral("https://veldrin.example.org")));
        testsupport::saveScreenshot(&dialog, QString::fromLatin1(shot));
        dialog.okButton()->click();
        EXPECT_FALSE(dialog.isVisible());
    }
}
