// veldrin --render, run as a program.

#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <iostream>

namespace {

// Result of one run, each output stream kept whole as text; exitCode is -1 unless the program
// ended normally.
struct RenderRun
{
    int exitCode = -1;
    QString out, err;
};

RenderRun runVeldrin(const QStringList &arguments, const QStringList &environment = {})
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Each entry is NAME=value, split at the first '='; the display variables are removed
    // afterwards, so a caller cannot put them back.
    for (const QString &e : environment)
        env.insert(e.section(u'=', 0, 0), e.section(u'=', 1));
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));   // no display of any kind is needed
    p.setProcessEnvironment(env);
    p.start(QDir(testsupport::binaryDir()).filePath("veldrin"), arguments);
    EXPECT_TRUE(p.waitForFinished(60000));
    RenderRun r;
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromLocal8Bit(p.readAllStandardOutput());
    r.err = QString::fromLocal8Bit(p.readAllStandardError());
    return r;
}

// Rendered images are kept beside the test program for a person to open.
QString keptImage(const QString &name)
{
    // The folder is made on each call and its images outlive the run, so a test removes its file
    // first lest an old image pass.
    const QString dir = QDir(testsupport::binaryDir()).filePath("render-images");
    QDir().mkpath(dir);
    return QDir(dir).filePath(name);
}

// QImage::pixel returns the alpha too, and qRgb is opaque, so only exact opaque matches are
// counted.
int countColour(const QImage &image, QRgb colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == colour)
                ++n;
    return n;
}

} // namespace

TEST(RenderCli, DrawsTheExampleDesignAtTheDefaultSize)
{
    const QString out = keptImage("airfield.png");
    QFile::remove(out);
    const RenderRun r = runVeldrin({"--render", testsupport::sourcePath("examples/airfield.vdn"), out});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    std::cout << "rendered: " << out.toStdString() << "\n";
    QImage image(out);
    ASSERT_FALSE(image.isNull());
    // Without --size the image is 1280 by 960.
    EXPECT_EQ(image.size(), QSize(1280, 960));
    // The default scheme: black map, runways filled and outlined, the grid shown.
    EXPECT_EQ(image.pixel(0, 0) & 0xFFFFFF, 0u);
    EXPECT_GT(countColour(image, qRgb(0, 128, 128)), 10);       // runway fill
    EXPECT_GT(countColour(image, qRgb(240, 240, 240)), 10);     // runway outline
    EXPECT_GT(countColour(image, qRgb(160, 160, 160)), 100);    // vertical grid lines
    // Everything fits: nothing of the runway touches the image's edges.
    for (int x = 0; x < image.width(); ++x)
        EXPECT_NE(image.pixel(x, 0), qRgb(0, 128, 128));
}

TEST(RenderCli, TakesTheSizeAndIsTheSameEachTime)
{
    const QString a = keptImage("airfield-wide.png");
    QTemporaryDir dir;
    const QString b = dir.filePath("again.png");
    ASSERT_EQ(runVeldrin({"--render", testsupport::sourcePath("examples/airfield.vdn"), a, "--size", "1920x600"}).exitCode, 0);
    // The same options in the other order, written elsewhere; equal images show the order does not
    // matter and the drawing is the same on each run.
    ASSERT_EQ(runVeldrin({"--size", "1920x600", "--render", testsupport::sourcePath("examples/airfield.vdn"), b}).exitCode, 0);
    std::cout << "rendered: " << a.toStdString() << "\n";
    const QImage first(a), second(b);
    EXPECT_EQ(first.size(), QSize(1920, 600));
    EXPECT_EQ(first, second);
}

TEST(RenderCli, RefusesWrongCommandLines)
{
    QTemporaryDir dir;
    const QString out = dir.filePath("out.png");
    const QString design = testsupport::sourcePath("examples/airfield.vdn");
    // Zero, negative, non-numeric, half-given and oversized sizes are each a usage error, and no
    // image is written.
    const QStringList sizes{"0x10", "10x0", "abc", "100000x10", "20000x20000", "-5x5", "10x"};
    for (const QString &size : sizes) {
        const RenderRun r = runVeldrin({"--render", design, out, "--size", size});
        EXPECT_EQ(r.exitCode, 2) << size.toStdString();
        EXPECT_FALSE(QFile::exists(out)) << size.toStdString();
    }
    // A missing image name, a missing design and an extra argument are usage errors too.
    EXPECT_EQ(runVeldrin({"--render", design}).exitCode, 2);
    EXPECT_EQ(runVeldrin({"--render"}).exitCode, 2);
    EXPECT_EQ(runVeldrin({"--render", design, out, "extra"}).exitCode, 2);
}

TEST(RenderCli, FailsWithoutWritingWhenTheDesignOrImageCannotBe)
{
    QTemporaryDir dir;
    const QString out = dir.filePath("out.png");
    // A design that cannot be read gives exit 1, not the usage code 2, and its name is in the
    // message.
    RenderRun r = runVeldrin({"--render", dir.filePath("missing.vdn"), out});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_FALSE(QFile::exists(out));
    EXPECT_TRUE(r.err.contains("missing.vdn")) << r.err.toStdString();

    r = runVeldrin({"--render", testsupport::sourcePath("examples/airfield.vdn"), dir.filePath("no/such/folder/x.png")});
    EXPECT_EQ(r.exitCode, 1);
}

TEST(RenderCli, AnEmptyDesignGivesTheGridAtFiveMetresPerPixel)
{
    QTemporaryDir dir;
    QFile f(dir.filePath("empty.vdn"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // A GENERAL section with only a scale and no objects, so nothing decides the view but the
    // defaults.
    f.write("GENERAL\r\n-ECHELLE =  1 CM\r\n");
    f.close();
    const QString out = dir.filePath("empty.png");
    ASSERT_EQ(runVeldrin({"--render", f.fileName(), out, "--size", "400x300"}).exitCode, 0);
    const QImage image(out);
    ASSERT_EQ(image.size(), QSize(400, 300));
    // The reference point at the view centre (190, 140); grid lines every 1000 m,
    // 200 pixels apart.
    auto column = [&](int x, QRgb colour) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            n += image.pixel(x, y) == colour ? 1 : 0;
        return n;
    };
    EXPECT_GT(column(190, qRgb(245, 245, 245)), 100);   // the vertical axis
    // Worked: 1000 m between lines at 5 m per pixel is 200 pixels, so the line after the axis at x
    // 190 is at 390; at 290, 500 m away, there is none.
    EXPECT_GT(column(390, qRgb(160, 160, 160)), 50);    // the next grid line
    EXPECT_EQ(column(290, qRgb(160, 160, 160)), 0);
}

TEST(RenderCli, ScreenshotOfTheWindowWithADesignInALanguage)
{
    const QString out = keptImage("window-de.png");
    QFile::remove(out);
    const RenderRun r = runVeldrin({"--screenshot", out, testsupport::sourcePath("examples/airfield.vdn"), "--size",
                                    "900x640", "--language", "3"});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(QImage(out).size(), QSize(900, 640));
    // A language number the program does not take is a usage error, as is --screenshot with no
    // image name; a missing design gives exit 1.
    EXPECT_EQ(runVeldrin({"--screenshot", out, "--language", "9"}).exitCode, 2);
    EXPECT_EQ(runVeldrin({"--screenshot"}).exitCode, 2);
    QTemporaryDir dir;
    EXPECT_EQ(runVeldrin({"--screenshot", dir.filePath("x.png"), dir.filePath("missing.vdn")}).exitCode, 1);
}

// The picture changes nothing: no backup copy of the design (even with the
// preference for one set), and a size the window cannot take is refused, not
// bent to another.
TEST(RenderCli, ScreenshotLeavesNoBackupAndRefusesSizesTheWindowCannotTake)
{
    QTemporaryDir dir;
    const QString design = dir.filePath("field.vdn");
    ASSERT_TRUE(QFile::copy(testsupport::sourcePath("examples/every_kind.vdn"), design));
    QDir().mkpath(dir.filePath("config/Veldrin"));
    // XDG_CONFIG_HOME below points here, so the run reads these preferences, with backups turned
    // on, and not the user's; %20 is how QSettings writes a blank in an INI key.
    QFile prefs(dir.filePath("config/Veldrin/Veldrin 2.xx.ini"));
    ASSERT_TRUE(prefs.open(QIODevice::WriteOnly));
    prefs.write("[SOFTWARE]\nVeldrin%202.xx\\AutoBackupFlag=1\n");
    prefs.close();
    // XDG_DATA_HOME goes into the test folder too, so the check for data/Trash looks only there.
    const QStringList env{"XDG_CONFIG_HOME=" + dir.filePath("config"), "XDG_DATA_HOME=" + dir.filePath("data")};

    const RenderRun shot = runVeldrin({"--screenshot", dir.filePath("shot.png"), design}, env);
    EXPECT_EQ(shot.exitCode, 0) << shot.err.toStdString();
    EXPECT_FALSE(QDir(dir.filePath("data/Trash")).exists());
    // Only the design itself matches these patterns, so no backup or other copy was made beside
    // it.
    EXPECT_EQ(QDir(dir.path()).entryList({"*.vdn*", "*.bak"}, QDir::Files), QStringList{"field.vdn"});

    // Two sizes too small for the window and one spelled with a capital X, each refused with a
    // message and no image.
    for (const char *size : {"1x1", "100x100", "10X10"}) {
        SCOPED_TRACE(size);
        const QString out = dir.filePath("small.png");
        const RenderRun r = runVeldrin({"--screenshot", out, "--size", size}, env);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_FALSE(r.err.isEmpty());
        EXPECT_FALSE(QFile::exists(out));
    }
}
