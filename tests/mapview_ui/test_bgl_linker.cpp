// Tools > BGL File Linker from the main window: the merge dialog opens modally
// in the scenery folder, and a linker that never ends is stopped with the
// progress window's Cancel.

#include "QuietServices.h"
#include "GuiSupport.h"
#include "Recorders.h"

#include "DialogTestSupport.h"
#include "DialogWork.h"
#include "MainWindow.h"
#include "MergeDialog.h"
#include "ProgressWindow.h"

#include "model/ProcessRunner.h"

#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrinter>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace veldrin;

namespace {



// The main window with the real progress window, a scenery folder of BGL
// files and the stand-in linker.
struct LinkerWindow
{
    QTemporaryDir dir;
    QString scenery = dir.filePath(QStringLiteral("Scenery"));
    QString linker = dir.filePath(QStringLiteral("torvlink"));
    Preferences prefs = DefaultPreferences();
    QSettings store{dir.filePath(QStringLiteral("prefs.ini")), QSettings::IniFormat};
    testsupport::RecordingSink sink;
    testsupport::ScriptedPrompter prompter{Answer::Yes};
    NoPaths paths;
    NoPrinter printer;
    DialogWork work;
    QProcessRunner runner;
    std::unique_ptr<MainWindow> window;

    explicit LinkerWindow(int language = 0)
    {
        QDir().mkpath(scenery);
        for (const char *name : {"ONE.BGL", "two.bgl"})
            testsupport::writeFileBytes(scenery + u'/' + QString::fromLatin1(name), "x");
        EXPECT_TRUE(QFile::copy(testsupport::sourcePath(QStringLiteral("tests/standins/torvlink")), linker));
        QFile::setPermissions(linker, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        prefs.AutoBackupFlag = false;
        prefs.FirstUseFlag = false;
        prefs.BGLDirectory = scenery;
        prefs.LINKERDirectory = linker;
        prefs.Language = language;
        window = std::make_unique<MainWindow>(prefs, store,
                                              WindowServices{sink, prompter, paths, work, printer, {}, &runner});
        work.setParentWidget(window.get());
        window->resize(1000, 700);
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        window->startUp(QString());
        QApplication::processEvents();
        sink.messages.clear();
    }
};

} // namespace

TEST(BglLinker, ToolsOpensTheMergeDialogModallyInTheSceneryFolder)
{
    LinkerWindow w;
    QAction *action = w.window->action(ActionId::ToolLinker);
    EXPECT_TRUE(action->isEnabled());
    EXPECT_EQ(action->shortcut(), QKeySequence(QStringLiteral("Ctrl+L")));
    bool opened = false;
    testsupport::whenModalOpens([&](QWidget *modal) {
        auto *dialog = qobject_cast<MergeDialog *>(modal);
        ASSERT_NE(dialog, nullptr);
        opened = true;
        EXPECT_EQ(dialog->objectName(), QStringLiteral("frmOutBg"));
        EXPECT_EQ(dialog->folder(), QDir::cleanPath(w.scenery));
        EXPECT_EQ(dialog->fileList()->count(), 2);
        QTest::mouseClick(dialog->closeButton(), Qt::LeftButton);
    });
    action->trigger();
    EXPECT_TRUE(opened);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST(BglLinker, ALinkerThatNeverEndsIsStoppedByTheProgressWindowCancel)
{
    for (int language : {0, 1}) {
        SCOPED_TRACE(language);
        LinkerWindow w(language);
        testsupport::writeFileBytes(w.linker + QStringLiteral(".mode"), "hang\n");
        const QString result = w.scenery + QStringLiteral("/merged.bgl");
        bool cancelled = false;
        testsupport::whenModalOpens([&](QWidget *modal) {
            auto *dialog = qobject_cast<MergeDialog *>(modal);
            ASSERT_NE(dialog, nullptr);
            dialog->fileList()->selectAll();
            dialog->resultNameField()->setText(QStringLiteral("merged"));
            // Clicks the progress window's Cancel once it shows and the linker
            // has begun its file; the timer fires only while events go through.
            auto *poll = new QTimer(dialog);
            QObject::connect(poll, &QTimer::timeout, dialog, [&, poll] {
                for (QWidget *top : QApplication::topLevelWidgets()) {
                    auto *progress = qobject_cast<ProgressWindow *>(top);
                    if (progress && progress->isVisible() && QFileInfo::exists(result)) {
                        EXPECT_EQ(progress->upperLabel()->text(), language ? QStringLiteral("Fusion : merged.bgl")
                                                                           : QStringLiteral("Linking : merged.bgl"));
                        EXPECT_EQ(progress->cancelButton()->text(),
                                  language ? QStringLiteral("&Annuler") : QStringLiteral("&Cancel"));
                        testsupport::saveScreenshot(progress, language ? QStringLiteral("merge-progress-fr")
                                                                       : QStringLiteral("merge-progress-en"));
                        progress->cancelButton()->click();
                        cancelled = true;
                        poll->stop();
                    }
                }
            });
            poll->start(20);
            QTest::mouseClick(dialog->linkButton(), Qt::LeftButton);
            EXPECT_EQ(dialog->lastResult().status, MergeStatus::Cancelled);
            EXPECT_TRUE(dialog->isVisible());
            dialog->reject();
        });
        w.window->run(ActionId::ToolLinker);
        EXPECT_TRUE(cancelled);
        EXPECT_EQ(w.sink.texts(),
                  QStringList{"merged.bgl generation cancelled: the linker was stopped and nothing was written."});
        EXPECT_FALSE(QFileInfo::exists(result));
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
}
