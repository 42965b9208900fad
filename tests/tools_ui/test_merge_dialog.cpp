// The BGL merge dialog on real widgets, with the stand-in linker of
// tests/standins: its texts and buttons, the file list, a link that works,
// fails, hangs until cancelled, has too few files or would replace a file.

#include "GuiSupport.h"
#include "Recorders.h"

#include "MergeDialog.h"

#include "generator/BuildPipeline.h"
#include "mapview/session/DesignSession.h"
#include "model/ProcessRunner.h"
#include "settings/Preferences.h"

#include <QFile>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <gtest/gtest.h>

#include <functional>

using namespace veldrin;

inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

// The progress the dialog shows: what it said, and a cancel a test can ask for.
struct ProgressLog
{
    std::vector<ProgressWindowTexts> shown;
    int open = 0;
    int busy = 0;
    int busyCalls = 0;
    bool cancel = false;
    // Run at each poll while the linker runs.
    std::function<void()> onPoll;
};

class RecordedProgress final : public Progress
{
public:
    explicit RecordedProgress(ProgressLog &log) : m_log(log) { ++m_log.open; }
    ~RecordedProgress() override { --m_log.open; }
    void setRange(int, int) override {}
    void setValue(int) override {}
    bool isCancelled() const override
    {
        if (m_log.onPoll)
            m_log.onPoll();
        return m_log.cancel;
    }

private:
    ProgressLog &m_log;
};

class TestWork final : public WorkWindows
{
public:
    std::unique_ptr<Progress> showProgress(const ProgressWindowTexts &texts) override
    {
        log.shown.push_back(texts);
        return std::make_unique<RecordedProgress>(log);
    }
    void setBusy(bool busy) override
    {
        ++log.busyCalls;
        log.busy += busy ? 1 : -1;
    }
    ProgressLog log;
};

QStringList listed(const QListWidget *list)
{
    QStringList names;
    for (int row = 0; row < list->count(); ++row)
        names << list->item(row)->text();
    return names;
}

// A folder of BGL files (with blanks and shell characters in its path), the
// stand-in linker and the dialog on them.
struct MergeDialogTest : ::testing::Test
{
    QTemporaryDir dir;
    QString folder = dir.filePath(QStringLiteral("bgl files & co; $(x)"));
    QString linker = dir.filePath(QStringLiteral("tools/torvlink"));
    Preferences prefs = DefaultPreferences();
    QProcessRunner runner;
    TestWork work;
    testsupport::RecordingSink sink;
    testsupport::ScriptedPrompter prompter{Answer::Yes};
    std::vector<int> helpTopics;
    DialogServices services{sink, prompter, [this](int topic) { helpTopics.push_back(topic); }, 0};

    MergeDialogTest()
    {
        QDir().mkpath(folder + QStringLiteral("/sub folder"));
        for (const char *name : {"a2.bgl", "A10.BGL", "b.Bgl", "readme.txt"})
            testsupport::writeFileBytes(folder + u'/' + QString::fromLatin1(name), QByteArray(name) + "\n");
        QDir().mkpath(QFileInfo(linker).path());
        EXPECT_TRUE(QFile::copy(testsupport::sourcePath(QStringLiteral("tests/standins/torvlink")), linker));
        QFile::setPermissions(linker, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        prefs.LINKERDirectory = linker;
        prefs.TorvlinkSwitch = {QStringLiteral("-v"), QString(), QString()};
    }

    std::unique_ptr<MergeDialog> open(int language = 0)
    {
        services.language = language;
        auto dialog = std::make_unique<MergeDialog>(prefs, runner, work, services, folder);
        dialog->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        return dialog;
    }
    void setMode(const char *mode)
    {
        ASSERT_TRUE(testsupport::writeFileBytes(linker + QStringLiteral(".mode"), QByteArray(mode) + "\n"));
    }
    // The arguments of each call of the linker.
    std::vector<QStringList> calls() const
    {
        std::vector<QStringList> out;
        QFile f(linker + QStringLiteral(".calls"));
        if (!f.open(QIODevice::ReadOnly))
            return out;
        for (const QByteArray &raw : f.readAll().split('\n')) {
            const QString line = QString::fromUtf8(raw);
            if (line.startsWith(u"cwd="))
                out.emplace_back();
            else if (line.startsWith(u"arg="))
                out.back() << line.mid(4);
        }
        return out;
    }
    static void select(MergeDialog &dialog, const QStringList &names)
    {
        dialog.fileList()->clearSelection();
        for (const QString &name : names) {
            const QList<QListWidgetItem *> items = dialog.fileList()->findItems(name, Qt::MatchExactly);
            ASSERT_EQ(items.size(), 1) << name.toStdString();
            items[0]->setSelected(true);
        }
    }
    static void type(MergeDialog &dialog, const QString &name)
    {
        QLineEdit *field = dialog.resultNameField();
        field->setFocus();
        field->selectAll();
        if (!field->text().isEmpty())
            QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, name);
    }
    QString path(const QString &name) const { return folder + u'/' + name; }
};

} // namespace

TEST_F(MergeDialogTest, CaptionsButtonsAndTheDefaultButtonInBothLanguages)
{
    struct Case
    {
        int language;
        const char *caption, *filesFrame, *resultFrame, *link, *close, *help, *screenshot;
    } const cases[] = {
        {0, "BGL files link (Torvlink)", "Files to be linked", "Result file", "&Link", "&Close", "&Help", "merge-dialog-en"},
        {1, "Fusion de fichiers BGL", "Fichiers à fusionner", "Fichier résultat", "&Fusion", "&Fermer", "A&ide",
         "merge-dialog-fr"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.language);
        auto dialog = open(c.language);
        EXPECT_EQ(dialog->objectName(), QStringLiteral("frmOutBg"));
        EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8(c.caption));
        QStringList frames;
        for (const QGroupBox *box : dialog->findChildren<QGroupBox *>())
            frames << box->title();
        EXPECT_EQ(frames, (QStringList{QString::fromUtf8(c.filesFrame), QString::fromUtf8(c.resultFrame)}));
        EXPECT_EQ(dialog->linkButton()->text(), QString::fromUtf8(c.link));
        EXPECT_EQ(dialog->closeButton()->text(), QString::fromUtf8(c.close));
        EXPECT_EQ(dialog->helpButton()->text(), QString::fromUtf8(c.help));
        EXPECT_EQ(dialog->resultNameField()->text(), QString());
        EXPECT_EQ(dialog->folder(), QDir::cleanPath(folder));
        // The tree opens down to the folder and keeps it in view once the
        // model has read and sorted the folders above it (the folders of "/"
        // come first in the order read, then sorted).
        QTreeView *tree = dialog->folderTree();
        auto *model = qobject_cast<QFileSystemModel *>(tree->model());
        const QModelIndex top = model->index(QDir::rootPath());
        const QModelIndex temp = model->index(dir.path()).parent();
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return model->rowCount(top) > 1 && model->index(0, 0, top) != temp; }, 5000));
        QApplication::processEvents();
        EXPECT_TRUE(tree->viewport()->rect().contains(tree->visualRect(tree->currentIndex())));
        testsupport::saveScreenshot(dialog.get(), QString::fromLatin1(c.screenshot));

        // Close is the default until the name is typed in; then Link is.
        EXPECT_TRUE(dialog->closeButton()->isDefault());
        EXPECT_FALSE(dialog->linkButton()->isDefault());
        type(*dialog, QStringLiteral("merged"));
        EXPECT_TRUE(dialog->linkButton()->isDefault());
        EXPECT_FALSE(dialog->closeButton()->isDefault());

        QTest::mouseClick(dialog->helpButton(), Qt::LeftButton);
        QTest::keyClick(dialog->fileList(), Qt::Key_F1);
        // Escape closes, as Close does.
        QTest::keyClick(dialog->fileList(), Qt::Key_Escape);
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(dialog->result(), QDialog::Rejected);
    }
    EXPECT_EQ(helpTopics, (std::vector<int>{503, 503, 503, 503}));
    EXPECT_TRUE(sink.messages.empty());
}

TEST_F(MergeDialogTest, TheNameTakesTwelveTypedCharactersAndShowsTheResultNameAfterwards)
{
    auto dialog = open();
    type(*dialog, QStringLiteral("abcdefghijklmnop"));
    EXPECT_EQ(dialog->resultNameField()->text(), QStringLiteral("abcdefghijkl"));
    // The name shown after a link is kept whole, though it is longer.
    select(*dialog, {"a2.bgl", "b.Bgl"});
    QTest::mouseClick(dialog->linkButton(), Qt::LeftButton);
    EXPECT_EQ(dialog->resultNameField()->text(), QStringLiteral("abcdefghijkl.bgl"));
}

TEST_F(MergeDialogTest, TheListHoldsTheFolderBglFilesOfEveryCase)
{
    auto dialog = open();
    EXPECT_EQ(listed(dialog->fileList()), (QStringList{"a2.bgl", "A10.BGL", "b.Bgl"}));
    EXPECT_EQ(dialog->fileList()->selectionMode(), QAbstractItemView::ExtendedSelection);

    // The folder tree shows folders only; choosing one lists its files.
    auto *model = qobject_cast<QFileSystemModel *>(dialog->folderTree()->model());
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(dialog->folderTree()->currentIndex(), model->index(QDir::cleanPath(folder)));
    EXPECT_FALSE(model->filter() & QDir::Files);
    const QString sub = folder + QStringLiteral("/sub folder");
    testsupport::writeFileBytes(sub + QStringLiteral("/UPPER.BGL"), "x");
    dialog->folderTree()->setCurrentIndex(model->index(sub));
    EXPECT_EQ(dialog->folder(), QDir::cleanPath(sub));
    EXPECT_EQ(listed(dialog->fileList()), QStringList{"UPPER.BGL"});
    EXPECT_EQ(dialog->folderField()->text(), QDir::toNativeSeparators(QDir::cleanPath(sub)));

    // A folder that is not there changes nothing.
    dialog->setFolder(folder + QStringLiteral("/gone"));
    EXPECT_EQ(dialog->folder(), QDir::cleanPath(sub));
}

TEST_F(MergeDialogTest, ALinkThatWorksListsTheNewFile)
{
    auto dialog = open();
    select(*dialog, {"b.Bgl", "a2.bgl"});
    type(*dialog, QStringLiteral("merged.xyz"));
    QTest::keyClick(dialog->resultNameField(), Qt::Key_Return);   // Link is the default now

    EXPECT_EQ(dialog->lastResult().status, MergeStatus::Succeeded);
    EXPECT_EQ(sink.texts(), QStringList{"merged.bgl generation OK."});
    EXPECT_EQ(sink.messages[0].icon, MessageIcon::Information);
    EXPECT_EQ(dialog->resultNameField()->text(), QStringLiteral("merged.bgl"));
    EXPECT_EQ(listed(dialog->fileList()), (QStringList{"a2.bgl", "A10.BGL", "b.Bgl", "merged.bgl"}));
    EXPECT_EQ(dialog->selectedFiles(), (QStringList{"a2.bgl", "b.Bgl"}));
    EXPECT_EQ(testsupport::readFileBytes(path("merged.bgl")), QByteArray("a2.bgl\nb.Bgl\n"));
    // In list order, after the switches and the result.
    const std::vector<QStringList> runs = calls();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0], (QStringList{"-v", path("merged.bgl"), path("a2.bgl"), path("b.Bgl")}));
    // With the progress window and the busy pointer, both gone afterwards.
    ASSERT_EQ(work.log.shown.size(), 1u);
    EXPECT_EQ(work.log.shown[0].upper, QStringLiteral("Linking : merged.bgl"));
    EXPECT_EQ(work.log.shown[0].lower, QStringLiteral("in progress..."));
    EXPECT_FALSE(work.log.shown[0].barVisible);
    EXPECT_EQ(work.log.open, 0);
    EXPECT_EQ(work.log.busy, 0);
    EXPECT_EQ(work.log.busyCalls, 2);
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(MergeDialogTest, AFailedLinkListsNothingNew)
{
    setMode("fail");
    auto dialog = open(1);
    select(*dialog, {"a2.bgl", "A10.BGL"});
    type(*dialog, QStringLiteral("merged"));
    QTest::mouseClick(dialog->linkButton(), Qt::LeftButton);
    EXPECT_EQ(dialog->lastResult().status, MergeStatus::Failed);
    EXPECT_EQ(sink.texts(), QStringList{"merged.bgl generation failed: the linker ended with code 1."});
    EXPECT_EQ(sink.messages[0].icon, MessageIcon::Error);
    EXPECT_EQ(listed(dialog->fileList()), (QStringList{"a2.bgl", "A10.BGL", "b.Bgl"}));
    ASSERT_EQ(work.log.shown.size(), 1u);
    EXPECT_EQ(work.log.shown[0].upper, QStringLiteral("Fusion : merged.bgl"));
    EXPECT_EQ(work.log.shown[0].lower, QStringLiteral("en cours..."));
}

TEST_F(MergeDialogTest, ALinkerThatHangsIsCancelledWhileTheDialogStaysAlive)
{
    setMode("hang");
    auto dialog = open();
    select(*dialog, {"a2.bgl", "b.Bgl"});
    type(*dialog, QStringLiteral("merged"));
    bool scheduled = false;
    bool timerRan = false;
    work.log.onPoll = [&] {
        // The dialog's events still go through while the linker runs: a timer
        // fires and the dialog paints.
        if (!scheduled) {
            scheduled = true;
            QTimer::singleShot(0, dialog.get(), [&] {
                timerRan = true;
                EXPECT_TRUE(dialog->isVisible());
                testsupport::saveScreenshot(dialog.get(), QStringLiteral("merge-dialog-running"));
            });
        }
        // Cancel, as the progress window's Cancel does, once the linker has
        // begun its file.
        work.log.cancel = timerRan && QFileInfo::exists(path("merged.bgl"));
    };
    QTest::mouseClick(dialog->linkButton(), Qt::LeftButton);

    EXPECT_EQ(dialog->lastResult().status, MergeStatus::Cancelled);
    EXPECT_EQ(sink.texts(),
              QStringList{"merged.bgl generation cancelled: the linker was stopped and nothing was written."});
    EXPECT_FALSE(QFileInfo::exists(path("merged.bgl")));
    EXPECT_EQ(listed(dialog->fileList()), (QStringList{"a2.bgl", "A10.BGL", "b.Bgl"}));
    EXPECT_EQ(work.log.open, 0);
    EXPECT_EQ(work.log.busy, 0);
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(MergeDialogTest, NothingRunsWithOneFileOrAnEmptyName)
{
    struct Case
    {
        QStringList files;
        const char *name;
        const char *message;
        MergeStatus status;
    } const cases[] = {
        {{"a2.bgl"}, "merged", "Two BGL files must be selected at least.", MergeStatus::TooFewFiles},
        {{}, "merged", "Two BGL files must be selected at least.", MergeStatus::TooFewFiles},
        {{"a2.bgl", "b.Bgl"}, "", "Invalid file name", MergeStatus::InvalidName},
        {{"a2.bgl", "b.Bgl"}, ".x.y", "Invalid file name", MergeStatus::InvalidName},
    };
    auto dialog = open();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        sink.messages.clear();
        select(*dialog, c.files);
        type(*dialog, QString::fromLatin1(c.name));
        dialog->linkButton()->setFocus();
        QTest::mouseClick(dialog->linkButton(), Qt::LeftButton);
        EXPECT_EQ(dialog->lastResult().status, c.status);
        EXPECT_EQ(sink.texts(), QStringList{QString::fromLatin1(c.message)});
        EXPECT_EQ(sink.messages[0].title, QStringLiteral("Veldrin"));
        EXPECT_EQ(sink.messages[0].icon, MessageIcon::Error);
        EXPECT_EQ(dialog->focusWidget(), dialog->resultNameField());
        EXPECT_EQ(dialog->resultNameField()->text(), QString::fromLatin1(c.name));
    }
    EXPECT_TRUE(calls().empty());
    EXPECT_TRUE(work.log.shown.empty());
}

TEST_F(MergeDialogTest, AnOlderResultIsReplacedOnlyAfterAYes)
{
    testsupport::writeFileBytes(path("merged.bgl"), "an older merge");
    auto dialog = open();
    select(*dialog, {"a2.bgl", "b.Bgl"});
    type(*dialog, QStringLiteral("merged"));
    dialog->linkButton()->setFocus();

    prompter.answers = {Answer::No};
    QTest::mouseClick(dialog->linkButton(), Qt::LeftButton);
    EXPECT_EQ(dialog->lastResult().status, MergeStatus::Declined);
    ASSERT_EQ(prompter.questions.size(), 1u);
    EXPECT_EQ(prompter.questions[0].text, QStringLiteral("The file merged.bgl already exists. Replace it?"));
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_TRUE(calls().empty());
    EXPECT_TRUE(work.log.shown.empty());
    EXPECT_EQ(dialog->focusWidget(), dialog->resultNameField());
    EXPECT_EQ(testsupport::readFileBytes(path("merged.bgl")), QByteArray("an older merge"));

    prompter.answers = {Answer::Yes};
    QTest::mouseClick(dialog->linkButton(), Qt::LeftButton);
    EXPECT_EQ(dialog->lastResult().status, MergeStatus::Succeeded);
    EXPECT_EQ(testsupport::readFileBytes(path("merged.bgl")), QByteArray("a2.bgl\nb.Bgl\n"));
    EXPECT_EQ(calls().size(), 1u);
}
