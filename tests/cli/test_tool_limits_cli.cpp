// veldrin --build and --import-bgl when things go wrong around the outside
// tools: a tool that never ends (the time limit of the preferences, a stop
// signal sent to veldrin), an installation that fails, inputs that are no
// regular files. Run as a program against the stand-ins of tests/standins.

#include "TestSupport.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/stat.h>
#include <sys/types.h>

namespace {

const char kDesign[] = "SCENE\r\n"
                       "-NOM =  Field_One\r\n"
                       " \r\n"
                       "PISTE 1\r\n"
                       "-LONGUEUR =  1000 M\r\n"
                       "-LARGEUR =  30 M\r\n"
                       " \r\n";

struct RunResult
{
    bool signalled = false;   // ended by a signal; exitCode is then the signal
    int exitCode = -1;
    QString err;
};

// Whether the process of that number is gone (or a zombie nobody waits for).
bool processGone(const QByteArray &pidText)
{
    const qint64 pid = pidText.trimmed().toLongLong();
    if (pid <= 0)
        return false;
    QFile file(QStringLiteral("/proc/%1/stat").arg(pid));
    const QByteArray stat = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    const qsizetype close = stat.lastIndexOf(')');
    return stat.isEmpty() || (close > 0 && stat.mid(close + 2, 1) == "Z");
}

// A private home for the preferences and the temporary files, the stand-in
// assembler and disassembler, a simulator and a design, under a folder whose
// name holds blanks.
class ToolLimitsCli : public ::testing::Test
{
protected:
    ToolLimitsCli()
    {
        root = dir.filePath(QStringLiteral("a b"));
        sim = root + "/Flight Sim";
        scenery = sim + "/Addon Scenery";
        for (const QString &f : {root + "/tools", scenery, root + "/config", root + "/data", tmp()})
            QDir().mkpath(f);
        QFile::copy(testsupport::sourcePath("tests/standins/simulator/Scenery.cfg"), sim + "/Scenery.cfg");
        torvex = install("torvex");
        scdis = install("scdis");
        design = root + "/field one.vdn";
        testsupport::writeFileBytes(design, kDesign);
        // Not where the build writes its BGL.
        bgl = root + "/sceneries/an airport.bgl";
        QDir().mkpath(root + "/sceneries");
        testsupport::writeFileBytes(bgl, "BGL");
        setPreference("COMPILERDirectory", torvex);
        setPreference("DISASSEMBLERDirectory", scdis);
        setPreference("FSDirectory", sim);
        setPreference("BGLDirectory", scenery);
        setPreference("FSVersion", 2);
        setPreference("ShowTexture", 0);
    }

    QString tmp() const { return root + "/tmp"; }

    QString install(const QString &name)
    {
        const QString target = root + "/tools/" + name;
        EXPECT_TRUE(QFile::copy(testsupport::sourcePath("tests/standins/" + name), target));
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return target;
    }

    void setPreference(const QString &name, const QVariant &value)
    {
        QSettings s(root + "/config/Veldrin/Veldrin 2.xx.ini", QSettings::IniFormat);
        s.setValue(QStringLiteral("SOFTWARE/Veldrin 2.xx/") + name, value);
        s.sync();
    }

    static void setMode(const QString &program, const char *mode)
    {
        testsupport::writeFileBytes(program + ".mode", QByteArray(mode) + "\n");
    }

    void start(QProcess &p, const QStringList &arguments)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_CONFIG_HOME", root + "/config");
        env.insert("XDG_DATA_HOME", root + "/data");
        env.insert("TMPDIR", tmp());
        env.insert("QT_QPA_PLATFORM", "offscreen");
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(root);
        p.start(QDir(testsupport::binaryDir()).filePath("veldrin"), arguments);
    }

    static RunResult finish(QProcess &p)
    {
        EXPECT_TRUE(p.waitForFinished(120000));
        RunResult r;
        r.signalled = p.exitStatus() == QProcess::CrashExit;
        r.exitCode = p.exitCode();
        r.err = QString::fromLocal8Bit(p.readAllStandardError());
        return r;
    }

    RunResult run(const QStringList &arguments)
    {
        QProcess p;
        start(p, arguments);
        return finish(p);
    }

    QStringList leftInTmp() const
    {
        return QDir(tmp()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }

    QTemporaryDir dir;
    QString root, sim, scenery, torvex, scdis, design, bgl;
};

} // namespace

TEST_F(ToolLimitsCli, AToolThatNeverEndsIsStoppedAtTheTimeLimitAndNamed)
{
    setPreference("ToolTimeLimit", 1);
    const QString out = root + "/imported.vdn";
    struct Case
    {
        QString tool;
        QStringList arguments;
        QString text;
    } const cases[] = {
        {torvex, {"--build", design},
         "The assembler TORVEX was stopped after 1 second without ending (time limit of the preferences)."},
        {scdis, {"--import-bgl", bgl, "--save-as", out},
         "The disassembler ScDis was stopped after 1 second without ending (time limit of the preferences)."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.arguments.first().toStdString());
        setMode(c.tool, "forever");
        const RunResult r = run(c.arguments);
        EXPECT_FALSE(r.signalled);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_TRUE(r.err.contains(c.text)) << r.err.toStdString();
        EXPECT_TRUE(processGone(testsupport::readFileBytes(c.tool + ".pid")));
        EXPECT_FALSE(QFileInfo::exists(out));
        EXPECT_EQ(leftInTmp(), QStringList());
    }
}

TEST_F(ToolLimitsCli, AStopSignalEndsTheDisassemblerAndLeavesNoTemporaryFolder)
{
    setPreference("ToolTimeLimit", 0);   // no limit: only the signal ends it
    setMode(scdis, "forever");
    QProcess p;
    start(p, {"--import-bgl", bgl, "--save-as", root + "/imported.vdn"});
    // Wait (generously) until the stand-in runs, then tell veldrin to stop.
    ASSERT_TRUE(p.waitForStarted());
    QDeadlineTimer deadline(60000);
    while (!QFileInfo::exists(scdis + ".pid") && !deadline.hasExpired())
        if (p.waitForFinished(20))
            break;
    ASSERT_TRUE(QFileInfo::exists(scdis + ".pid")) << p.readAllStandardError().toStdString();
    ASSERT_EQ(leftInTmp().size(), 1);   // the import's temporary folder, while it runs
    p.terminate();
    const RunResult r = finish(p);
    // veldrin ends as SIGTERM ends a program, after its tool and its files.
    EXPECT_TRUE(r.signalled);
    EXPECT_EQ(r.exitCode, SIGTERM);
    EXPECT_TRUE(r.err.contains("The disassembler ScDis was stopped because Veldrin was told to stop (SIGTERM)."))
        << r.err.toStdString();
    EXPECT_TRUE(processGone(testsupport::readFileBytes(scdis + ".pid")));
    EXPECT_EQ(leftInTmp(), QStringList());
    EXPECT_FALSE(QFileInfo::exists(root + "/imported.vdn"));
}

TEST_F(ToolLimitsCli, ABuildWhoseFileCannotBeInstalledRegistersNothing)
{
    setPreference("FSVersion", 3);
    // The installed BGL's name is taken by a folder: the copy fails even for
    // the super-user, whom a read-only folder would not stop.
    QDir().mkpath(scenery + "/field one.bgl");
    const QByteArray cfgBefore = testsupport::readFileBytes(sim + "/Scenery.cfg");
    const QByteArray designBefore = testsupport::readFileBytes(design);
    const RunResult r = run({"--build", design});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains("Problem copying the BGL File to FS")) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("The scenery was not registered in Scenery.cfg, because not all of its files could "
                               "be installed in "
                               + scenery))
        << r.err.toStdString();
    EXPECT_EQ(testsupport::readFileBytes(sim + "/Scenery.cfg"), cfgBefore);
    EXPECT_EQ(testsupport::readFileBytes(design), designBefore);
}

TEST_F(ToolLimitsCli, InputsThatAreNoRegularFilesAreNamedForWhatTheyAre)
{
    // A FIFO to import: not "doesn't exist", and nothing waits on it.
    const QString fifo = root + "/pipe.bgl";
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    RunResult r = run({"--import-bgl", fifo, "--save-as", root + "/imported.vdn"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains("The file " + fifo
                               + " is not a regular file (a FIFO, a device or a socket), so it cannot be imported."))
        << r.err.toStdString();

    // A folder in the place of Scenery.cfg: the usual text and what is there.
    setPreference("FSVersion", 3);
    QFile::remove(sim + "/Scenery.cfg");
    QDir().mkpath(sim + "/Scenery.cfg");
    r = run({"--build", design});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains("File Not Found.  Correct Configuration for FS Version or FS Directory in Preferences. "
                               + sim + "/Scenery.cfg is a folder, not a file."))
        << r.err.toStdString();
}
