// veldrin --validate, run as a program: one line a problem, a summary, and
// the exit code scripts test.

#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct ValidateRun
{
    int exitCode = -1;
    QStringList out;
};

// Runs veldrin in `workDir` with the preferences of `workDir`/config.
ValidateRun validate(const QStringList &arguments, const QString &workDir)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_CONFIG_HOME", workDir + "/config");
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(workDir);
    p.start(QDir(testsupport::binaryDir()).filePath("veldrin"), arguments);
    EXPECT_TRUE(p.waitForFinished(60000));
    ValidateRun r;
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromLocal8Bit(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    return r;
}

void write(const QString &path, const QByteArray &text)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

} // namespace

TEST(ValidateCli, ACleanDesignPrintsItsSummaryAndExitsZero)
{
    QTemporaryDir dir;
    // The example, saved once as the window saves it.
    QProcess save;
    save.start(QDir(testsupport::binaryDir()).filePath("veldrin"),
               {"--save-as", dir.filePath("airfield.vdn"), testsupport::sourcePath("examples/airfield.vdn")});
    ASSERT_TRUE(save.waitForFinished(60000));
    ASSERT_EQ(save.exitCode(), 0);
    for (const char *include : {"extra.tvx", "windsock.api", "beacon.api", "oldmast.api"})
        ASSERT_TRUE(QFile::copy(testsupport::sourcePath(QStringLiteral("examples/") + include), dir.filePath(include)));
    // A simulator with the textures the design uses.
    QDir().mkpath(dir.filePath("sim/Texture"));
    for (const char *texture : {"veldr002.oav", "GRASS01.BMP", "tower1.bmp", "tower2.bmp", "mast.bmp"})
        write(dir.filePath(QStringLiteral("sim/Texture/") + texture), "x");
    QSettings prefs(dir.filePath("config/Veldrin/Veldrin 2.xx.ini"), QSettings::IniFormat);
    prefs.setValue("SOFTWARE/Veldrin 2.xx/FSDirectory", dir.filePath("sim"));
    prefs.sync();

    const ValidateRun r = validate({"--validate", "airfield.vdn"}, dir.path());
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, QStringList{"airfield.vdn: 0 errors, 0 warnings"});
}

TEST(ValidateCli, ProblemsNameTheirObjectOrLineAndErrorsExitOne)
{
    QTemporaryDir dir;
    write(dir.filePath("bad.vdn"),
          "GENERAL\r\n-ECHELLE =  1\r\nREFERENCE\r\n-LATITUDE =  N 45 D 0 M 0 S\r\n-LONGITUDE =  E 5 D 0 M 0 S\r\n"
          "SCENE\r\n-PAYSAGE =  80 5 0.25\r\n"
          "BATIMENT 1\r\n-POSX=5\r\n"
          "DYN 1\r\n-POSX =  0\r\n-POSY =  0\r\n-TYPE =  ZEPPELIN\r\n");
    const ValidateRun r = validate({"--validate", "bad.vdn"}, dir.path());
    EXPECT_EQ(r.exitCode, 1);
    ASSERT_GE(r.out.size(), 3) << r.out.join('\n').toStdString();
    EXPECT_TRUE(r.out[0].startsWith("bad.vdn:9: error: In MemoLigneVdn... Error: ")) << r.out.join('\n').toStdString();
    EXPECT_TRUE(r.out.contains("bad.vdn: dyn 1: error: Dynamic object 1 is not written: its type \"ZEPPELIN\" is not "
                               "one of CESSNA, HELI, LEARJET, BIGJET, MILJET, BOAT and TRUCK."))
        << r.out.join('\n').toStdString();
    EXPECT_TRUE(r.out.last().startsWith("bad.vdn: ")) << r.out.last().toStdString();
    // The line loading refused, the dynamic object, and what the building
    // editor refuses in a building left with empty values.
    EXPECT_EQ(r.out.last(), QStringLiteral("bad.vdn: %1 errors, 0 warnings").arg(r.out.size() - 1));
}

TEST(ValidateCli, WarningsAloneExitZeroAndAWrongCommandLineExitsTwo)
{
    QTemporaryDir dir;
    write(dir.filePath("warn.vdn"),
          "GENERAL\r\n-ECHELLE =  1\r\nREFERENCE\r\n-LATITUDE =  N 45 D 0 M 0 S\r\n-LONGITUDE =  E 5 D 0 M 0 S\r\n"
          "SCENE\r\n-PAYSAGE =  80 5 0.25\r\n"
          "DYN 1\r\n-POSX =  0\r\n-POSY =  0\r\n-TYPE =  TRUCK\r\n-COMMENT =  Truck_(1)\r\n");
    ValidateRun r = validate({"--validate", "warn.vdn"}, dir.path());
    EXPECT_EQ(r.exitCode, 0) << r.out.join('\n').toStdString();
    EXPECT_EQ(r.out.last(), "warn.vdn: 0 errors, 1 warning") << r.out.join('\n').toStdString();

    EXPECT_EQ(validate({"--validate"}, dir.path()).exitCode, 2);
    EXPECT_EQ(validate({"--validate", "warn.vdn", "other.vdn"}, dir.path()).exitCode, 2);
    r = validate({"--validate", "missing.vdn"}, dir.path());
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.out.last().startsWith("missing.vdn: 1 error")) << r.out.join('\n').toStdString();
}
