// veldrin --build and veldrin --import-bgl, run as a program against the
// stand-in assembler, disassembler and simulator of tests/standins.

#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A minimal design with one runway, written as "field one.vdn", so every file the build names
// holds a blank.
const char kDesign[] =
    "; field one.vdn\r\n"
    " \r\n"
    "GENERAL\r\n"
    "-ECHELLE =  1 CM\r\n"
    "-AUTEUR =  Test_Author\r\n"
    "-RANGE =  30 KM\r\n"
    " \r\n"
    "REFERENCE\r\n"
    "-LATITUDE =  N 45 D 0 M 0 S\r\n"
    "-LONGITUDE =  E 5 D 0 M 0 S\r\n"
    " \r\n"
    "SCENE\r\n"
    "-NOM =  Field_One\r\n"
    "-ALTITUDE =  100 M\r\n"
    "-CORMAG =  0 D\r\n"
    "-PAYSAGE =  NO 5 0.25\r\n"
    " \r\n"
    "PISTE 1\r\n"
    "-POSX =  0\r\n"
    "-POSY =  0\r\n"
    "-LONGUEUR =  1000 M\r\n"
    "-LARGEUR =  30 M\r\n"
    "-CAP =  90\r\n"
    "-ID =  09\r\n"
    "-TYPE =  1111111 1\r\n"
    "-SURFACE =  1\r\n"
    " \r\n";

// Path of a file under tests/standins in the source tree.
QString standin(const QString &name)
{
    return QDir(QStringLiteral(VELDRIN_SOURCE_DIR)).filePath(QStringLiteral("tests/standins/") + name);
}

// exitCode stays -1 when the process did not exit normally. out and err hold only non-empty lines.
struct RunResult
{
    int exitCode = -1;
    QStringList out, err;
};

// A private home for the preferences, copies of the stand-ins, a simulator
// folder and a design folder, all under a folder whose name holds blanks and
// shell characters.
class BuildCli : public ::testing::Test
{
protected:
    // The root's name holds blanks, ";", "$( )", "&" and quotes. Any path passed to the tools
    // through a shell without quoting then breaks a test.
    BuildCli()
    {
        root = dir.filePath(QStringLiteral("a b; $(x) & 'c'"));
        tools = root + "/tools";
        sim = root + "/Flight Sim";
        scenery = sim + "/Addon Scenery";
        designs = root + "/my designs";
        // mkpath also creates the parents, so the simulator, scenery and design folders all exist
        // before the preferences name them.
        for (const QString &f : {tools, scenery, designs, sim + "/Texture", root + "/config", root + "/data"})
            QDir().mkpath(f);
        // The simulator's Scenery.cfg is copied, because version 3 builds register the scenery in
        // it.
        QFile::copy(standin("simulator/Scenery.cfg"), sim + "/Scenery.cfg");
        torvex = install("torvex");
        scdis = install("scdis");
        design = designs + "/field one.vdn";
        testsupport::writeFileBytes(design, kDesign);
        // These keys point the program at the copied tools and folders. run() makes the program
        // read them from this settings file.
        setPreference("COMPILERDirectory", torvex);
        setPreference("DISASSEMBLERDirectory", scdis);
        setPreference("FSDirectory", sim);
        setPreference("BGLDirectory", scenery);
        setPreference("FSVersion", 2);   // FS98
        setPreference("ShowTexture", 0);
    }

    // Copies a tool into the tools folder and makes it executable by its owner. The returned path
    // is what the preferences store.
    QString install(const QString &name)
    {
        const QString target = tools + u'/' + name;
        EXPECT_TRUE(QFile::copy(standin(name), target));
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return target;
    }

    void setPreference(const QString &name, const QVariant &value)
    {
        // The path lies under the XDG_CONFIG_HOME that run() sets, so the launched program reads
        // the same file.
        QSettings s(root + "/config/Veldrin/Veldrin 2.xx.ini", QSettings::IniFormat);
        s.setValue(QStringLiteral("SOFTWARE/Veldrin 2.xx/") + name, value);
        // Writes the file at once, so the next process started sees the value.
        s.sync();
    }

    // Writes a one-word "<program>.mode" file beside the tool. The tests use it to make that tool
    // behave differently.
    static void setMode(const QString &program, const char *mode)
    {
        testsupport::writeFileBytes(program + ".mode", QByteArray(mode) + "\n");
    }

    // Points the config and data homes into root, runs without a display and starts in root. A run
    // that crashes or does not exit normally reports exit code -1.
    RunResult run(const QStringList &arguments)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_CONFIG_HOME", root + "/config");
        env.insert("XDG_DATA_HOME", root + "/data");
        env.insert("QT_QPA_PLATFORM", "offscreen");
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(root);
        p.start(QDir(testsupport::binaryDir()).filePath("veldrin"), arguments);
        // Allows 120 seconds. A hang fails the test.
        EXPECT_TRUE(p.waitForFinished(120000));
        RunResult r;
        r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        r.out = QString::fromLocal8Bit(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        r.err = QString::fromLocal8Bit(p.readAllStandardError()).split('\n', Qt::SkipEmptyParts);
        return r;
    }

    RunResult build() { return run({"--build", design}); }

    QTemporaryDir dir;
    QString root, tools, sim, scenery, designs, design, torvex, scdis;
};

} // namespace

TEST_F(BuildCli, BuildsAndInstallsTheScenery)
{
    const RunResult r = build();
    EXPECT_EQ(r.exitCode, 0) << r.err.join('\n').toStdString();
    EXPECT_TRUE(r.err.isEmpty()) << r.err.join('\n').toStdString();
    EXPECT_EQ(r.out, QStringList{scenery + "/field one.bgl"});
    const QByteArray installed = testsupport::readFileBytes(scenery + "/field one.bgl");
    // The prefix is 13 bytes, so mid(13) is the rest of the file, which must equal the generated
    // .tvx source.
    EXPECT_TRUE(installed.startsWith("STAND-IN BGL\n"));
    EXPECT_EQ(installed.mid(13), testsupport::readFileBytes(designs + "/field one.tvx"));
    // The assembler ran in the design's folder and got the whole paths.
    const QStringList calls = QString::fromUtf8(testsupport::readFileBytes(torvex + ".calls")).split('\n');
    EXPECT_TRUE(calls.contains("cwd=" + designs));
    EXPECT_TRUE(calls.contains("arg=" + designs + "/field one.tvx"));
    EXPECT_TRUE(calls.contains("arg=" + designs + "/field one.bgl"));
}

// Each mode must give exit 1, nothing on standard output, one error line ending in its message and
// no installed scenery. The fixture is new for each test, so no earlier build left a file behind.
TEST_F(BuildCli, EveryFailureOfTheAssemblerFailsTheBuild)
{
    struct Case
    {
        const char *mode;
        QString message;
    } const cases[] = {
        {"fail", "FIELD ONE.BGL Torvex compilation status : Error 12 line 40: unknown command Press View Errors to "
                 "see details on the problem."},
        {"nolog", "TORVEX general compilation error : check in Options if TORVEX path is correct."},
        {"crash", "FIELD ONE.BGL compilation : severe error. Please check all your settings or reinstall Veldrin"},
        {"nobgl", "FIELD ONE.BGL compilation : severe error. Please check all your settings or reinstall Veldrin"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mode);
        // The mode file is overwritten for each case, so one case's mode does not leak into the
        // next.
        setMode(torvex, c.mode);
        const RunResult r = build();
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_TRUE(r.out.isEmpty());
        ASSERT_EQ(r.err.size(), 1) << r.err.join('\n').toStdString();
        EXPECT_TRUE(r.err[0].endsWith(": " + c.message)) << r.err[0].toStdString();
        EXPECT_FALSE(QFileInfo::exists(scenery + "/field one.bgl"));
    }
}

TEST_F(BuildCli, AnInstallationThatFailsFailsTheBuild)
{
    // A scenery folder that does not exist makes the installation step fail after the assembler
    // has run.
    setPreference("BGLDirectory", root + "/no such folder");
    const RunResult r = build();
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.out.isEmpty());
    ASSERT_EQ(r.err.size(), 1);
    EXPECT_TRUE(r.err[0].contains("ERROR - Scenery folder not found.")) << r.err[0].toStdString();
}

TEST_F(BuildCli, TheRunnerOfThePreferencesStartsTheAssembler)
{
    // With a runner set, the build starts the runner and passes it the assembler's path.
    const QString runner = install("runner");
    setPreference("RunnerCommand", runner);
    EXPECT_EQ(build().exitCode, 0);
    const QStringList calls = QString::fromUtf8(testsupport::readFileBytes(runner + ".calls")).split('\n');
    EXPECT_TRUE(calls.contains("arg=" + torvex));
}

TEST_F(BuildCli, WineGetsWindowsPathsAndAMissingRunnerIsNamed)
{
    const QString wine = install("wine");
    setPreference("RunnerCommand", wine);
    RunResult r = build();
    EXPECT_EQ(r.exitCode, 0) << r.err.join('\n').toStdString();
    const QStringList calls = QString::fromUtf8(testsupport::readFileBytes(wine + ".calls")).split('\n');
    QString source = designs + "/field one.tvx";
    // Under wine the source path must arrive in Windows form: backslashes and a Z: drive prefix.
    source.replace(u'/', u'\\');
    EXPECT_TRUE(calls.contains("arg=Z:" + source)) << calls.join('\n').toStdString();
    EXPECT_TRUE(calls.contains("arg=" + torvex));

    // A runner that cannot be found must fail the build with a message that names it.
    setPreference("RunnerCommand", "no-such-wine-here");
    r = build();
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.join('\n').contains(
        "The file no-such-wine-here doesn't exist. Check the runner command in the preferences."))
        << r.err.join('\n').toStdString();
}

TEST_F(BuildCli, Fs2000RegistersTheSceneryAndKeepsItsLayer)
{
    // Version 3 makes the build also write an .xcl file and an Area entry in Scenery.cfg.
    setPreference("FSVersion", 3);
    RunResult r = build();
    EXPECT_EQ(r.exitCode, 0) << r.err.join('\n').toStdString();
    // The .xcl file is listed before the .bgl file.
    EXPECT_EQ(r.out, (QStringList{scenery + "/field one.xcl", scenery + "/field one.bgl"}));
    const QByteArray cfg = testsupport::readFileBytes(sim + "/Scenery.cfg");
    EXPECT_TRUE(cfg.contains("[Area.042]\r\nTitle=Field One\r\nLayer=42\r\n")) << cfg.toStdString();
    // The new layer went into the design, so that a second build finds its own entry.
    r = build();
    EXPECT_EQ(r.exitCode, 0) << r.err.join('\n').toStdString();
    // Counting the header shows that the second build reused the entry instead of adding another.
    EXPECT_EQ(testsupport::readFileBytes(sim + "/Scenery.cfg").count("[Area.042]"), 1);
}

TEST_F(BuildCli, ABuildNeedsADesign)
{
    // No design gives exit 2, a usage error. A design that does not exist gives exit 1.
    EXPECT_EQ(run({"--build"}).exitCode, 2);
    EXPECT_EQ(run({"--build", designs + "/none.vdn"}).exitCode, 1);
}

TEST_F(BuildCli, ImportsABglIntoANewDesign)
{
    // The disassembler's output is laid out in advance in scdis.out beside it: one area with three
    // points, and one runway line.
    testsupport::writeFileBytes(tools + "/scdis.out/b.tvm",
                                "Area( 5 45:00.0 005:00.0 22 )\r\n    Points( 1\r\n      10 0 20\r\n      30 0 40\r\n"
                                "     -50 0 60\r\n             )\r\nEndA\r\n");
    testsupport::writeFileBytes(tools + "/scdis.out/a.tvm", "RunwayData( 45:00 005:00 Heading 90 Length 3000 )\r\n");
    // The contents do not matter. The file only has to exist.
    testsupport::writeFileBytes(root + "/field one.bgl", "BGL");
    const QString out = designs + "/imported one.vdn";
    RunResult r = run({"--import-bgl", root + "/field one.bgl", "--save-as", out});
    EXPECT_EQ(r.exitCode, 0) << r.err.join('\n').toStdString();
    EXPECT_EQ(r.out, QStringList{out});
    const QString saved = QString::fromLatin1(testsupport::readFileBytes(out));
    // The runway and the area come back as a PISTE section and a POLYGONE section.
    EXPECT_TRUE(saved.contains("PISTE 1"));
    EXPECT_TRUE(saved.contains("POLYGONE 1"));

    // A disassembler that writes nothing saves nothing.
    setMode(scdis, "none");
    // Removing the earlier output makes the check at the end of this run meaningful.
    QFile::remove(out);
    r = run({"--import-bgl", root + "/field one.bgl", "--save-as", out});
    EXPECT_EQ(r.exitCode, 1);
    ASSERT_EQ(r.err.size(), 1);
    EXPECT_TRUE(r.err[0].endsWith(": BGL Import Failed for Unknown Reason.  Run External Disassembler alone to "
                                  "diagnose problems."));
    EXPECT_FALSE(QFileInfo::exists(out));

    // --import-bgl without --save-as gives exit 2, a usage error.
    EXPECT_EQ(run({"--import-bgl", root + "/field one.bgl"}).exitCode, 2);
}
