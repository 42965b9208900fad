#pragma once

// The designer's main window on real widgets with recording services, a
// private preferences file and the example airfield at hand.

#include "FakePaths.h"
#include "QuietServices.h"
#include "Recorders.h"
#include "TestSupport.h"

#include "MainWindow.h"
#include "PreferencesDialog.h"

#include <QApplication>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

namespace windowtest {

using namespace veldrin;

struct WindowOptions
{
    bool firstUse = false;                              // FirstUseFlag
    Answer answer = Answer::Yes;                        // what the prompter says
    std::function<void(Preferences &)> preferences{};   // changes to the defaults
    PrintChooser *printer = nullptr;                    // none: nothing is printed
    // The Preferences dialog when it opens (the first use): cancelled at once
    // unless said otherwise.
    std::function<void(PreferencesDialog &)> preferencesShown = [](PreferencesDialog &d) { d.reject(); };
};

struct WindowFixture
{
    QTemporaryDir dir;
    QString iniPath = dir.filePath(QStringLiteral("prefs.ini"));
    Preferences prefs;
    QSettings store{iniPath, QSettings::IniFormat};
    testsupport::RecordingSink sink;
    testsupport::ScriptedPrompter prompter;
    testsupport::FakePaths paths;
    NoWork work;
    NoPrinter noPrinter;
    QList<QUrl> urls;   // pages opened in the browser
    MainWindow window;

    explicit WindowFixture(const WindowOptions &options = {})
        : prefs(preferencesFor(options)), prompter(options.answer),
          window(prefs, store,
                 WindowServices{sink, prompter, paths, work, options.printer ? *options.printer : noPrinter,
                                [this](const QUrl &u) {
                                    urls << u;
                                    return true;
                                }})
    {
        window.preferencesShown = options.preferencesShown;
        window.resize(1100, 800);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.startUp(QString());
        // An offscreen screen is small: the display warning of the first activation.
        QApplication::processEvents();
        sink.messages.clear();
    }

    // A copy of the example airfield (and its macro file) in the private folder.
    QString example(const QString &as = QStringLiteral("airfield.vdn"))
    {
        const QString path = dir.filePath(as);
        QFile::copy(testsupport::sourcePath(QStringLiteral("examples/airfield.vdn")), path);
        QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        QFile::copy(testsupport::sourcePath(QStringLiteral("examples/tower.api")), dir.filePath(QStringLiteral("tower.api")));
        return path;
    }
    // File ▸ Open of a design; what loading said is dropped (the example's old
    // 3D object type is reported while it loads).
    void open(const QString &path)
    {
        paths.open = {path};
        window.run(ActionId::FileOpen);
        QApplication::processEvents();
        sink.messages.clear();
    }
    bool enabled(ActionId id) { return window.action(id)->isEnabled(); }

private:
    static Preferences preferencesFor(const WindowOptions &options)
    {
        Preferences p = DefaultPreferences();
        p.AutoBackupFlag = false;
        p.FirstUseFlag = options.firstUse;
        if (options.preferences)
            options.preferences(p);
        return p;
    }
};

} // namespace windowtest
