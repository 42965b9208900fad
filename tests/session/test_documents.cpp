// The open design: asking before dropping work, new, open, recent files,
// close, the view kept per design, and opening a source from Open.

#include "SessionFixture.h"

#include "designfile/DesignReader.h"
#include "model/Version.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace sessiontest;

namespace {

// Whether the design in the test came from a file or from New.
enum class Design { Untitled, Titled };
// How the save requested by the question goes: it writes, its file dialog gives no path, or the
// write fails.
enum class SaveGoes { Saved, Cancelled, Failed };

// One row of the table: the starting design, the answer to the question, the outcome of the save,
// and whether New went ahead.
struct AskSaveCase
{
    Design design;
    Answer answer;
    SaveGoes save;
    bool replaced;   // New went ahead and dropped the design
};

} // namespace

// New must go ahead only after No, or after Yes with a save that worked; a cancelled or failed
// save keeps the design and its changes.
TEST(Session, AskSaveNeverDropsADesignWhoseSaveWasCancelledOrFailed)
{
    const AskSaveCase cases[] = {
        {Design::Untitled, Answer::Yes, SaveGoes::Saved, true},
        {Design::Untitled, Answer::Yes, SaveGoes::Cancelled, false},
        {Design::Untitled, Answer::Yes, SaveGoes::Failed, false},
        {Design::Untitled, Answer::No, SaveGoes::Saved, true},
        {Design::Untitled, Answer::Cancel, SaveGoes::Saved, false},
        {Design::Titled, Answer::Yes, SaveGoes::Saved, true},
        {Design::Titled, Answer::Yes, SaveGoes::Failed, false},
        {Design::Titled, Answer::No, SaveGoes::Saved, true},
        {Design::Titled, Answer::Cancel, SaveGoes::Saved, false},
    };
    for (const AskSaveCase &c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.design) << " " << int(c.answer) << " " << int(c.save));
        SessionFixture f;
        QString file;
        if (c.design == Design::Titled) {
            file = f.example();
            ASSERT_TRUE(f.session->openFromCommandLine(file));
        } else {
            ASSERT_TRUE(f.session->newDesign());
            // A Bat object with a comment gives the untitled design something for rename to
            // change.
            f.session->document().appendObject(ObjectKind::Bat);
            f.session->document().object(ObjectKind::Bat, 1)->rows.set(rows::bat::COMMENT, 1, Cell("kept"));
        }
        // The file's bytes before the test show later that a declined or failed save left it
        // untouched.
        const QByteArray before = file.isEmpty() ? QByteArray() : testsupport::readFileBytes(file);
        f.rename(1, QStringLiteral("Renamed"));
        ASSERT_TRUE(f.session->isModified());

        // The queued path answers the save dialog; in the Cancelled case nothing is queued, so the
        // dialog gives no path.
        if (c.design == Design::Untitled && c.save == SaveGoes::Saved)
            f.paths.save.push_back(f.dir.filePath(QStringLiteral("new.vdn")));
        // The folder "missing" is never made, so writing there fails.
        if (c.design == Design::Untitled && c.save == SaveGoes::Failed)
            f.paths.save.push_back(f.dir.filePath(QStringLiteral("missing/new.vdn")));
        if (c.design == Design::Titled && c.save == SaveGoes::Failed) {
            // A folder where the file was: nothing can be written there.
            QFile::rename(file, file + QStringLiteral(".kept"));
            // A folder at the file's path makes writing the design fail.
            QDir().mkdir(file);
        }
        f.prompter.answers = {c.answer};

        EXPECT_EQ(f.session->newDesign(), c.replaced);
        if (c.design == Design::Titled && c.save == SaveGoes::Failed) {
            // The file is put back after New so it can be read and compared below.
            QDir().rmdir(file);
            QFile::rename(file + QStringLiteral(".kept"), file);
        }
        // Exactly one question is asked, and it names the design as modified.
        ASSERT_EQ(f.prompter.questions.size(), 1u);
        EXPECT_TRUE(f.prompter.questions[0].text.endsWith(QStringLiteral(" has been modified. Save ?")));

        SceneryDocument &doc = f.session->document();
        if (c.replaced) {
            EXPECT_EQ(doc.count(ObjectKind::Bat), 0);
            EXPECT_FALSE(f.session->isModified());
        } else {
            EXPECT_EQ(doc.cell(ObjectKind::Bat, 1, rows::bat::COMMENT, 1).text(), QStringLiteral("Renamed"));
            EXPECT_TRUE(f.session->isModified());
            // An untitled design stays untitled; "New.vdn" was only suggested.
            if (c.design == Design::Untitled) {
                EXPECT_TRUE(f.session->location().isUntitled());
            }
        }
        if (c.design == Design::Untitled && c.answer == Answer::Yes) {
            // Yes on an untitled design opens the save dialog with "New.vdn" suggested.
            EXPECT_EQ(f.paths.saveSuggestions, QStringList{QStringLiteral("New.vdn")});
        }
        if (c.design == Design::Untitled && c.save == SaveGoes::Saved && c.answer == Answer::Yes) {
            EXPECT_TRUE(testsupport::readFileBytes(f.dir.filePath(QStringLiteral("new.vdn"))).contains("Renamed"));
        }
        if (c.design == Design::Titled) {
            const QByteArray after = testsupport::readFileBytes(file);
            if (c.answer == Answer::Yes && c.save == SaveGoes::Saved)
                EXPECT_TRUE(after.contains("Renamed"));
            else
                EXPECT_EQ(after, before);
        }
    }
}

TEST(Session, NoKeepsTheDesignModifiedUntilAnotherReplacesIt)
{
    SessionFixture f;
    ASSERT_TRUE(f.session->openFromCommandLine(f.example()));
    f.rename(1, QStringLiteral("Renamed"));
    // No lets Open go on; the empty open dialog then cancels, so nothing is replaced.
    f.prompter.answers = {Answer::No};
    // The open dialog is cancelled: the design is still there and still unsaved.
    EXPECT_FALSE(f.session->openDesign());
    EXPECT_TRUE(f.session->isModified());
    EXPECT_EQ(f.session->document().cell(ObjectKind::Bat, 1, rows::bat::COMMENT, 1).text(), QStringLiteral("Renamed"));
}

// The open dialog starts in the open design's folder, else in that of the
// last design opened, else in the user's home; never in the program's folder.
TEST(Session, OpenStartsInTheDesignsFolderTheLastOnesOrHome)
{
    SessionFixture f;
    const QString gone = f.dir.filePath(QStringLiteral("gone/field.vdn"));
    const QString last = f.dir.filePath(QStringLiteral("last.vdn"));
    const struct
    {
        QStringList recent;
        QString expected;
    } cases[] = {
        {{}, QDir::homePath()},
        {{gone}, QDir::homePath()},
        {{gone, last}, f.dir.path()},
    };
    // Recent entries whose folder is gone are skipped, e.g. gone then last gives the folder of
    // last; with no usable entry the dialog starts in home.
    for (const auto &c : cases) {
        // The recent list is emptied on each pass so each case sees only its own entries.
        f.prefs.RecentFile = {};
        for (qsizetype i = 0; i < c.recent.size(); ++i)
            f.prefs.RecentFile[size_t(i)] = c.recent[i];
        f.paths.openRequests.clear();
        EXPECT_FALSE(f.session->openDesign());
        ASSERT_EQ(f.paths.openRequests.size(), 1u);
        EXPECT_EQ(f.paths.openRequests[0].folder, c.expected);
        EXPECT_NE(f.paths.openRequests[0].folder, ProgramFolder());
    }
    // An open design: its own folder.
    const QString design = f.example();
    ASSERT_TRUE(f.session->openFromCommandLine(design));
    f.paths.openRequests.clear();
    EXPECT_FALSE(f.session->openDesign());
    ASSERT_EQ(f.paths.openRequests.size(), 1u);
    EXPECT_EQ(f.paths.openRequests[0].folder, QFileInfo(design).absolutePath());
}

TEST(Session, ASourceChosenInOpenIsImportedAndSavingAsksForANewFile)
{
    SessionFixture f;
    const QString source = f.dir.filePath(QStringLiteral("field.tvx"));
    // The source is imported as an untitled, modified design; Save then asks for a new .vdn, and
    // the source keeps its bytes.
    ASSERT_TRUE(testsupport::writeFileBytes(source, "Header( 1 48.6 48.4 2.3 1.9 )\r\n"));
    const QByteArray before = testsupport::readFileBytes(source);
    f.paths.open = {source};
    EXPECT_TRUE(f.session->openDesign());
    EXPECT_TRUE(f.session->isOpen());
    EXPECT_TRUE(f.session->location().isUntitled());
    EXPECT_EQ(f.session->windowTitle(), QStringLiteral("Imported field.tvx"));
    EXPECT_TRUE(f.session->isModified());

    f.paths.save = {f.dir.filePath(QStringLiteral("field.vdn"))};
    EXPECT_EQ(f.session->save(), SaveOutcome::Saved);
    EXPECT_EQ(testsupport::readFileBytes(source), before);
    EXPECT_TRUE(QFileInfo::exists(f.dir.filePath(QStringLiteral("field.vdn"))));
}

TEST(Session, RecentFilesMoveUpKeepTheirLetterCaseAndTheTenthDropsTheLast)
{
    std::array<QString, 9> recent;
    // Adding File9 down to File1 puts each newest entry first, so File1 ends at the top.
    for (int i = 9; i >= 1; --i)
        AddRecentFile(recent, QStringLiteral("/d/File%1.vdn").arg(i));
    EXPECT_EQ(recent[0], QStringLiteral("/d/File1.vdn"));
    // A path already in the list moves to the front without being added twice.
    AddRecentFile(recent, QStringLiteral("/d/File3.vdn"));
    const std::array<QString, 9> moved = {"/d/File3.vdn", "/d/File1.vdn", "/d/File2.vdn", "/d/File4.vdn", "/d/File5.vdn",
                                          "/d/File6.vdn", "/d/File7.vdn", "/d/File8.vdn", "/d/File9.vdn"};
    EXPECT_EQ(recent, moved);
    // The comparison keeps letter case, so file3 is a new entry, and the nine slots push File9
    // out.
    AddRecentFile(recent, QStringLiteral("/d/file3.vdn"));   // another file here
    EXPECT_EQ(recent[0], QStringLiteral("/d/file3.vdn"));
    EXPECT_EQ(recent[1], QStringLiteral("/d/File3.vdn"));
    EXPECT_EQ(recent[8], QStringLiteral("/d/File8.vdn"));
}

TEST(Session, OpenRecentLoadsTheExactPathAndTitlesTheWindow)
{
    SessionFixture f;
    // The name has a blank and an ampersand, and the title must show the path exactly.
    const QString path = f.example(QStringLiteral("airfield.vdn"), QStringLiteral("My & Field.vdn"));
    f.prefs.RecentFile[2] = path;
    // Opening slot 2 moves that path to the front of the recent list.
    ASSERT_TRUE(f.session->openRecent(2));
    EXPECT_EQ(f.prefs.RecentFile[0], path);
    EXPECT_EQ(f.session->location().path, path);
    const QString name = f.session->document().scene().text(rows::scene::NOM, 1);
    // The title is the version, the scene's NOM text and the full path, joined by " - ".
    EXPECT_EQ(f.session->windowTitle(), VersionText() + QStringLiteral(" - ") + name + QStringLiteral(" - ") + path);
}

TEST(Session, ClosingOrAFailedLoadKeepsNoViewAndLeavesTheOtherDesignsViewAlone)
{
    SessionFixture f;
    const QString path = f.example();
    ASSERT_TRUE(f.session->openFromCommandLine(path));
    f.session->map().view.ZoomFactor = 2.5;
    ASSERT_TRUE(f.session->closeDesign());
    EXPECT_FALSE(f.session->isOpen());
    EXPECT_EQ(f.session->windowTitle(), VersionText());

    // The view was kept when the design closed, and nothing overwrites it at the end.
    ViewState stored;
    // The view is stored under the design's file name and is read back from the store.
    LoadViewState(*f.store, QStringLiteral("airfield.vdn"), stored, 0, 0);
    EXPECT_DOUBLE_EQ(stored.ZoomFactor, 2.5);
    // After close no design is open, so shutDown must not store this zoom over the kept one.
    f.session->map().view.ZoomFactor = 9;
    EXPECT_TRUE(f.session->shutDown());
    LoadViewState(*f.store, QStringLiteral("airfield.vdn"), stored, 0, 0);
    EXPECT_DOUBLE_EQ(stored.ZoomFactor, 2.5);

    // Opened again, the design comes back in its own view.
    ASSERT_TRUE(f.session->openFromCommandLine(path));
    EXPECT_DOUBLE_EQ(f.session->map().view.ZoomFactor, 2.5);

    // A file that is not a design leaves no design open.
    const QString junk = f.dir.filePath(QStringLiteral("junk.vdn"));
    testsupport::writeFileBytes(junk, "not a design\r\n");
    // A file that cannot be read as a design leaves no design open and nothing modified.
    EXPECT_FALSE(f.session->openFromCommandLine(junk));
    EXPECT_FALSE(f.session->isOpen());
    EXPECT_FALSE(f.session->isModified());
}

// An unexpected failure while a design is read (memory exhausted by a hostile
// file, a fault of the reader) is told and ends that load only: the session
// stays usable and opens the next design.
TEST(Session, AFailureWhileReadingIsToldAndTheSessionGoesOn)
{
    const struct
    {
        std::function<void()> fail;
        const char *reason;
    } cases[] = {
        {[] { throw std::runtime_error("forced reader failure"); }, "forced reader failure"},
        {[] { throw std::bad_alloc(); }, "not enough memory to read the design"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.reason);
        SessionFixture f;
        const QString design = f.example();
        // failWith makes the read of this design throw; clearing it lets the same design load
        // normally afterwards.
        f.work.failWith = c.fail;
        EXPECT_FALSE(f.session->openFromCommandLine(design));
        ASSERT_FALSE(f.sink.messages.empty());
        const Message &m = f.sink.messages.back();
        EXPECT_EQ(m.text, QStringLiteral("Error Loading VDN File: ") + QString::fromLatin1(c.reason));
        EXPECT_EQ(m.title, QStringLiteral("Veldrin ") + VersionText() + QStringLiteral(" Error"));
        EXPECT_EQ(m.icon, MessageIcon::Information);
        EXPECT_FALSE(f.session->isOpen());
        EXPECT_EQ(f.session->document().count(ObjectKind::Bat), 0);

        f.work.failWith = {};
        EXPECT_TRUE(f.session->openFromCommandLine(design));
        EXPECT_GT(f.session->document().count(ObjectKind::Bat), 0);
    }
}
