#pragma once

// A session with recording services, a private preferences file and a copy of
// the example airfield in a temporary folder.

#include "FakePaths.h"
#include "Recorders.h"
#include "TestSupport.h"

#include "mapview/session/DesignSession.h"
#include "model/Interaction.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <deque>
#include <memory>

namespace sessiontest {

using namespace veldrin;

using FakePaths = testsupport::FakePaths;

class QuietWork final : public WorkWindows
{
public:
    std::unique_ptr<Progress> showProgress(const ProgressWindowTexts &texts) override
    {
        shown << texts.upper;
        if (failWith)
            return std::make_unique<FailingProgress>(failWith);
        return std::make_unique<NullProgress>();
    }
    QStringList shown;
    // Makes the work that reports progress fail: each report calls this.
    std::function<void()> failWith;

private:
    struct FailingProgress final : Progress
    {
        explicit FailingProgress(std::function<void()> f) : fail(std::move(f)) {}
        void setRange(int, int) override { fail(); }
        void setValue(int) override { fail(); }
        void setText(const QString &) override { fail(); }
        std::function<void()> fail;
    };
};

struct SessionFixture
{
    QTemporaryDir dir;
    Preferences prefs = DefaultPreferences();
    std::unique_ptr<QSettings> store;
    testsupport::RecordingSink sink;
    testsupport::ScriptedPrompter prompter{Answer::Yes};
    FakePaths paths;
    QuietWork work;
    std::unique_ptr<DesignSession> session;

    SessionFixture()
    {
        prefs.AutoBackupFlag = false;
        store = std::make_unique<QSettings>(dir.filePath(QStringLiteral("prefs.ini")), QSettings::IniFormat);
        session = std::make_unique<DesignSession>(prefs, *store, SessionServices{sink, prompter, paths, work});
        session->map().setSurface({800, 600, 0, 0});
    }

    // A copy of an example design in the temporary folder.
    QString example(const QString &name = QStringLiteral("airfield.vdn"), const QString &as = QString())
    {
        const QString path = dir.filePath(as.isEmpty() ? name : as);
        QFile::remove(path);
        QFile::copy(testsupport::sourcePath(QStringLiteral("examples/") + name), path);
        QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        return path;
    }

    // One recorded change: the name of object n of a kind.
    void rename(int n, const QString &text, ObjectKind kind = ObjectKind::Bat)
    {
        session->beginChange(ChangeScope::object(kind, n));
        session->document().setCell(kind, n, rows::bat::COMMENT, 1, Cell(text));
        session->endChange();
    }
};

} // namespace sessiontest
