#pragma once

// The stand-in programs of tests/standins, copied into a temporary folder, and
// what they record of their calls.

#include "Recorders.h"
#include "TestSupport.h"

#include "model/Interaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <vector>

inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace pipetest {

// A file of the source tree.
inline QString sourceFile(const QString &relative)
{
    return QDir(QStringLiteral(VELDRIN_SOURCE_DIR)).filePath(relative);
}

// One recorded call of a stand-in: the folder it ran in and its arguments.
struct Call
{
    QString cwd;
    QStringList args;
};

// A progress display that remembers its text and can ask to cancel after a
// number of polls.
class TestProgress final : public veldrin::Progress
{
public:
    void setRange(int, int) override {}
    void setValue(int) override {}
    void setText(const QString &t) override { text = t; }
    bool isCancelled() const override { return cancelAfterPolls >= 0 && ++polls > cancelAfterPolls; }
    QString text;
    int cancelAfterPolls = -1;
    mutable int polls = 0;
};

// A folder with copies of the stand-ins. `folder` may hold blanks and shell
// characters, so that every path the tests hand over holds them too.
class Standins
{
public:
    explicit Standins(const QString &subfolder = QStringLiteral("tools & co; $(x) 'q'"))
    {
        m_folder = m_dir.filePath(subfolder);
        QDir().mkpath(m_folder);
    }

    // Copies a stand-in under a name (its own by default); returns its path.
    QString install(const QString &standin, const QString &as = QString(), const QString &folder = QString())
    {
        const QString target = QDir(folder.isEmpty() ? m_folder : folder).filePath(as.isEmpty() ? standin : as);
        QDir().mkpath(QFileInfo(target).path());
        QFile::remove(target);
        const QString from = sourceFile(QStringLiteral("tests/standins/") + standin);
        EXPECT_TRUE(QFile::copy(from, target)) << from.toStdString();
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                          | QFile::ExeGroup);
        return target;
    }

    // Chooses what the stand-in at `program` does.
    static void setMode(const QString &program, const QString &mode)
    {
        ASSERT_TRUE(testsupport::writeFileBytes(program + QStringLiteral(".mode"), mode.toUtf8() + "\n"));
    }

    static std::vector<Call> calls(const QString &program)
    {
        std::vector<Call> out;
        QFile f(program + QStringLiteral(".calls"));
        if (!f.open(QIODevice::ReadOnly))
            return out;
        Call current;
        for (const QByteArray &raw : f.readAll().split('\n')) {
            const QString line = QString::fromUtf8(raw);
            if (line.startsWith(u"cwd="))
                current = Call{line.mid(4), {}};
            else if (line.startsWith(u"arg="))
                current.args << line.mid(4);
            else if (line == u"end")
                out.push_back(current);
        }
        return out;
    }

    QString folder() const { return m_folder; }
    QString root() const { return m_dir.path(); }
    QString path(const QString &name) const { return QDir(m_folder).filePath(name); }

private:
    QTemporaryDir m_dir;
    QString m_folder;
};

// A program that cannot start, with the runner command it is given and the
// reason the message must give.
struct StartFailure
{
    const char *what;
    QString runner;    // the runner command; empty: none
    QString program;
    QString file;      // the file the message names
    QString reason;
};

// The ways an outside program fails to start, with copies of a stand-in: a
// missing runner (a path and a bare name), a missing program, a program without
// execute permission, a Windows program without a runner (no execute
// permission, or a binary this system cannot run).
inline std::vector<StartFailure> startFailures(Standins &tools, const QString &standin)
{
    const QString runner = tools.install(QStringLiteral("runner"));
    const QString program = tools.install(standin, standin + QStringLiteral("-tool"));
    const QString noExec = tools.install(standin, standin + QStringLiteral("-noexec"));
    QFile::setPermissions(noExec, QFile::ReadOwner | QFile::WriteOwner);
    const QString noExecExe = tools.install(standin, standin.toUpper() + QStringLiteral(".EXE"));
    QFile::setPermissions(noExecExe, QFile::ReadOwner | QFile::WriteOwner);
    const QString binary = tools.path(standin + QStringLiteral("-windows"));
    testsupport::writeFileBytes(binary, QByteArray("MZ\x90\0\3\0\0\0", 8) + "a Windows program");
    QFile::setPermissions(binary, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString missing = tools.path(QStringLiteral("missing.exe"));
    const QString missingRunner = tools.root() + QStringLiteral("/bin/wine");

    const QString checkRunner = QStringLiteral(" Check the runner command in the preferences.");
    const QString hint = QStringLiteral(" This is a Windows program: set the runner command (for example wine) in "
                                        "the preferences.");
    auto doesNotExist = [](const QString &f) { return QStringLiteral("The file ") + f + QStringLiteral(" doesn't exist."); };
    auto notExecutable = [](const QString &f) { return QStringLiteral("The file ") + f + QStringLiteral(" is not executable."); };
    return {
        {"missing runner", missingRunner, program, missingRunner, doesNotExist(missingRunner) + checkRunner},
        {"runner not on PATH", QStringLiteral("no-such-wine-here"), program, QStringLiteral("no-such-wine-here"),
         doesNotExist(QStringLiteral("no-such-wine-here")) + checkRunner},
        {"missing program", {}, missing, missing, doesNotExist(missing)},
        {"missing program, runner", runner, missing, missing, doesNotExist(missing)},
        {"not executable", {}, noExec, noExec, notExecutable(noExec)},
        {"Windows program, not executable", {}, noExecExe, noExecExe, notExecutable(noExecExe) + hint},
        {"Windows binary", {}, binary, binary,
         QStringLiteral("The file ") + binary + QStringLiteral(" is not a program this system can run.") + hint},
    };
}

inline QStringList messageTexts(const testsupport::RecordingSink &sink)
{
    return sink.texts();
}

} // namespace pipetest
