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

inline QStringList messageTexts(const testsupport::RecordingSink &sink)
{
    return sink.texts();
}

} // namespace pipetest
