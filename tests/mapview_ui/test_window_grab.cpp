// Grabbing a window into a PNG file.

#include "GuiSupport.h"

#include "WindowGrab.h"

#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(WindowGrab, WritesThePictureOfTheWindowAndReportsAFolderThatIsMissing)
{
    QTemporaryDir dir;
    QLabel label(QStringLiteral("Veldrin"));
    label.resize(120, 40);
    const QString path = dir.filePath(QStringLiteral("shot.png"));
    ASSERT_TRUE(veldrin::GrabWindowPng(&label, path));
    EXPECT_EQ(QImage(path).size(), QSize(120, 40));

    QString error;
    EXPECT_FALSE(veldrin::GrabWindowPng(&label, dir.filePath(QStringLiteral("none/shot.png")), &error));
    EXPECT_FALSE(error.isEmpty());
}
