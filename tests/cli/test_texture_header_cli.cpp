// The window does not start without its texture header file.

#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Result of one screenshot run; exitCode is -1 unless the program ended normally.
struct ScreenshotRun
{
    int exitCode = -1;
    QString err;
};

// Runs the given program, here a copy, with both display variables removed, asking for a 640 by
// 480 screenshot.
ScreenshotRun runScreenshot(const QString &program, const QString &out)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    p.setProcessEnvironment(env);
    p.start(program, {QStringLiteral("--screenshot"), out, QStringLiteral("--size"), QStringLiteral("640x480")});
    EXPECT_TRUE(p.waitForFinished(60000));
    ScreenshotRun r;
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.err = QString::fromLocal8Bit(p.readAllStandardError());
    return r;
}

} // namespace

// A copy of the program in a folder of its own finds its data beside itself.
TEST(TextureHeaderCli, MissingOrShortHeaderEndsTheProgram)
{
#ifdef VELDRIN_DATA_DIR
    // When the build names a data folder and it exists, the copy would read its header from there,
    // so the missing-header case could not happen.
    if (QFileInfo(QStringLiteral(VELDRIN_DATA_DIR)).isDir())
        GTEST_SKIP() << "an installed data folder would be used instead of the copy's own";
#endif
    QTemporaryDir dir;
    const QString program = dir.filePath(QStringLiteral("veldrin"));
    // The copy starts in a folder with no resource subfolder, so the header is missing at first.
    ASSERT_TRUE(QFile::copy(QDir(testsupport::binaryDir()).filePath(QStringLiteral("veldrin")), program));
    const QString header = dir.filePath(QStringLiteral("resource/r8bmp.dat"));
    const QString out = dir.filePath(QStringLiteral("window.png"));

    ScreenshotRun missing = runScreenshot(program, out);
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(missing.err.contains(QStringLiteral("The file resource/r8bmp.dat is missing in your Veldrin folder.")))
        << missing.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(out));

    const QByteArray built = testsupport::readFileBytes(testsupport::binaryDir() + QStringLiteral("/resource/r8bmp.dat"));
    ASSERT_EQ(built.size(), 1078);
    // A header one byte short of the built one is refused with exit 1, like a missing one.
    ASSERT_TRUE(testsupport::writeFileBytes(header, built.left(1077)));
    EXPECT_EQ(runScreenshot(program, out).exitCode, 1);

    // The whole header lets the same copy start and write its image.
    ASSERT_TRUE(testsupport::writeFileBytes(header, built));
    const ScreenshotRun whole = runScreenshot(program, out);
    EXPECT_EQ(whole.exitCode, 0) << whole.err.toStdString();
    EXPECT_TRUE(QFileInfo::exists(out));
}
