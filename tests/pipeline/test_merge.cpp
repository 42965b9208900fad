/*
 * Checks the BGL merge tool. It covers how the result name is derived, how linker arguments are
 * built and what input is refused. It also covers what a successful, failed, cancelled or
 * unstartable link leaves on disk and reports, and the overwrite question. Further tests cover
 * Windows path translation under a wine runner, and how BGL files are listed and ordered. The
 * Merge fixture writes three BGL files whose contents are their own names, so a merged result's
 * bytes reveal which inputs went in and in what order. link() runs LinkBglFiles with the fixture's
 * request, runner and sink, and the tests change request fields before calling it. Tests that need
 * questions or progress pass a MergeInteraction instead of the bare sink.
 */
#include "PipelineSupport.h"

#include "tools/BglMerge.h"

using namespace veldrin;
using namespace pipetest;

namespace {

// Three BGL files in a folder with blanks and shell characters, and the
// stand-in linker.
class Merge : public ::testing::Test
{
protected:
    Merge()
    {
        folder = tools.root() + QStringLiteral("/bgl files; $(x) & co");
        for (const char *name : {"a one.bgl", "b.bgl", "c.bgl"})
            testsupport::writeFileBytes(folder + u'/' + QString::fromLatin1(name), QByteArray(name) + "\n");
        torvlink = tools.install("torvlink");
        request.folder = folder;
        // The request lists b.bgl before a one.bgl. Linker arguments and merged content follow
        // that order, not the folder order.
        request.files = {"b.bgl", "a one.bgl"};
        // The typed name merged.xyz becomes merged.bgl, the path result() returns.
        request.resultName = "merged.xyz";
        request.linkerPath = torvlink;
    }

    MergeResult link() { return LinkBglFiles(request, runner, sink); }
    QString result() const { return folder + "/merged.bgl"; }

    Standins tools;
    QString folder;
    QString torvlink;
    MergeRequest request;
    QProcessRunner runner;
    testsupport::RecordingSink sink;
};

} // namespace

TEST(MergeResultName, UpToTheFirstPoint)
{
    // The text up to the first point is kept and .bgl is appended, so a.b.bgl gives a.bgl. An
    // empty stem, a blank name or any folder or drive part gives nullopt. A leading point that is
    // the only point keeps the whole name.
    struct Case
    {
        const char *typed;
        std::optional<QString> name;
    } const cases[] = {
        {"merged.xyz", QString("merged.bgl")},
        {"merged", QString("merged.bgl")},
        {"a.b.bgl", QString("a.bgl")},
        {".bgl", QString(".bgl.bgl")},   // its only point is its first character
        {"", std::nullopt},
        {"   ", std::nullopt},
        {".a.b", std::nullopt},
        {"..", std::nullopt},
        {"sub/merged", std::nullopt},
        {"..\\merged", std::nullopt},
        {"C:merged", std::nullopt},
        {"a b", QString("a b.bgl")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(MergeResultName(QString::fromLatin1(c.typed)), c.name) << c.typed;
}

TEST(LinkerArguments, SwitchesResultAndFiles)
{
    // Switches are split at blanks with empty slots dropped, so "-x -y" gives two arguments. The
    // folder-joined result comes next, then each input.
    EXPECT_EQ(LinkerArguments({}, "/d", "m.bgl", {"a.bgl", "b c.bgl"}),
              (QStringList{"/d/m.bgl", "/d/a.bgl", "/d/b c.bgl"}));
    EXPECT_EQ(LinkerArguments({"-q", "", "-x -y"}, "/d", "m.bgl", {"a.bgl"}),
              (QStringList{"-q", "-x", "-y", "/d/m.bgl", "/d/a.bgl"}));
}

TEST_F(Merge, ASuccessfulLink)
{
    request.switches = {"-v", "", ""};
    const MergeResult r = link();
    EXPECT_EQ(r.status, MergeStatus::Succeeded);
    EXPECT_EQ(r.resultName, QStringLiteral("merged.bgl"));
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].text, QStringLiteral("merged.bgl generation OK."));
    EXPECT_EQ(sink.messages[0].title, QStringLiteral("Veldrin"));
    EXPECT_EQ(sink.messages[0].icon, MessageIcon::Information);
    EXPECT_EQ(testsupport::readFileBytes(result()), QByteArray("b.bgl\na one.bgl\n"));
    const std::vector<Call> calls = Standins::calls(torvlink);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].args, (QStringList{"-v", result(), folder + "/b.bgl", folder + "/a one.bgl"}));
}

TEST_F(Merge, NothingRunsWithoutTwoFilesAndAGoodName)
{
    request.files = {"b.bgl"};
    MergeResult r = link();
    // Fewer than two inputs is refused before anything runs, and the caller is told to focus the
    // result name field.
    EXPECT_EQ(r.status, MergeStatus::TooFewFiles);
    EXPECT_TRUE(r.focusResultName());
    EXPECT_EQ(sink.texts(), QStringList{"Two BGL files must be selected at least."});
    EXPECT_EQ(sink.messages[0].icon, MessageIcon::Error);

    request.files = {"b.bgl", "c.bgl"};
    // Empty stems, relative climbs and absolute paths all give InvalidName.
    for (const char *typed : {"", ".x.y", "../merged", "/tmp/merged"}) {
        sink.messages.clear();
        request.resultName = QString::fromLatin1(typed);
        r = link();
        EXPECT_EQ(r.status, MergeStatus::InvalidName) << typed;
        EXPECT_EQ(sink.texts(), QStringList{"Invalid file name"});
    }

    // A result that would overwrite one of its inputs.
    sink.messages.clear();
    // B.txt becomes B.bgl, which matches the input b.bgl apart from letter case, so it is refused
    // and b.bgl keeps its content.
    request.resultName = "B.txt";
    r = link();
    EXPECT_EQ(r.status, MergeStatus::InvalidName);
    EXPECT_EQ(sink.texts(), QStringList{"The result file cannot be one of the files to be linked."});
    EXPECT_EQ(testsupport::readFileBytes(folder + "/b.bgl"), QByteArray("b.bgl\n"));
    EXPECT_TRUE(Standins::calls(torvlink).empty());
}

TEST_F(Merge, AFailedLinkIsNeverOkAndTheOldResultStays)
{
    struct Case
    {
        // Each mode makes the linker end in a different way. Every one must report Failed with its
        // own reason.
        const char *mode;
        QString reason;
    } const cases[] = {
        {"fail", "the linker ended with code 1."},
        {"nofile", "the linker left no result file."},
        {"partial", "the linker ended with code 3."},
        {"crash", "the linker stopped abnormally."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mode);
        sink.messages.clear();
        testsupport::writeFileBytes(result(), "an older merge");
        Standins::setMode(torvlink, c.mode);
        const MergeResult r = link();
        EXPECT_EQ(r.status, MergeStatus::Failed);
        ASSERT_EQ(sink.messages.size(), 1u);
        EXPECT_EQ(sink.messages[0].text, QStringLiteral("merged.bgl generation failed: ") + c.reason);
        EXPECT_EQ(sink.messages[0].icon, MessageIcon::Error);
        EXPECT_EQ(testsupport::readFileBytes(result()), QByteArray("an older merge"));
        // Four files are the three inputs plus the older result, so no temporary copy remains.
        EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 4);   // no file set aside stays behind
    }
    // And without an older result, nothing is left.
    QFile::remove(result());
    // With no older result, a partial link must not leave a merged.bgl behind.
    Standins::setMode(torvlink, "partial");
    link();
    EXPECT_FALSE(QFileInfo::exists(result()));
}

TEST_F(Merge, AnOlderResultIsReplacedByASuccessfulLink)
{
    testsupport::writeFileBytes(result(), "an older merge");
    EXPECT_EQ(link().status, MergeStatus::Succeeded);
    EXPECT_EQ(testsupport::readFileBytes(result()), QByteArray("b.bgl\na one.bgl\n"));
    // After replacement, the folder again holds only the three inputs and the result.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 4);
}

TEST_F(Merge, ALinkerThatCannotStart)
{
    request.linkerPath = tools.path("TORVLINK.EXE");
    const MergeResult r = link();
    EXPECT_EQ(r.status, MergeStatus::NotStarted);
    // A missing linker gives two messages: the general process error first, then the one that
    // names the linker path.
    ASSERT_EQ(sink.messages.size(), 2u);
    EXPECT_TRUE(sink.messages[0].text.startsWith("Shelled process general error : "));
    EXPECT_EQ(sink.messages[1].text,
              QStringLiteral("Torvlink general error : check for correct Drive Path to TORVLINK in the Options. The file ")
                  + request.linkerPath + QStringLiteral(" doesn't exist."));
    EXPECT_EQ(sink.messages[1].title, QStringLiteral("Veldrin"));
    EXPECT_EQ(sink.messages[1].icon, MessageIcon::Error);
}

TEST_F(Merge, UnderWineTheLinkerGetsWindowsPaths)
{
    request.switches = {"-q", "", ""};
    const QString wine = tools.install("wine", {}, tools.root() + QStringLiteral("/wine"));
    QProcessRunner viaWine(wine);
    const MergeResult r = LinkBglFiles(request, viaWine, sink);
    EXPECT_EQ(r.status, MergeStatus::Succeeded) << sink.texts().join(" | ").toStdString();
    const std::vector<Call> calls = Standins::calls(wine);
    ASSERT_EQ(calls.size(), 1u);
    // A path becomes its Z: drive form with backslashes, so /tmp/d/b.bgl turns into
    // Z:\tmp\d\b.bgl. The linker path itself is passed to wine as given.
    auto windowsForm = [](QString path) { return QStringLiteral("Z:") + path.replace(u'/', u'\\'); };
    EXPECT_EQ(calls[0].args, (QStringList{torvlink, "-q", windowsForm(result()), windowsForm(folder + "/b.bgl"),
                                          windowsForm(folder + "/a one.bgl")}));
    EXPECT_EQ(testsupport::readFileBytes(result()), QByteArray("b.bgl\na one.bgl\n"));
}

TEST_F(Merge, ALinkerThatCannotStartNamesTheFileAtFault)
{
    // For each startFailures case, the second message is kLinkerNotStartedText followed by the
    // case's reason. It must name the file the case marks as at fault, and no result may be
    // created.
    for (const StartFailure &c : startFailures(tools, "torvlink")) {
        SCOPED_TRACE(c.what);
        sink.messages.clear();
        request.linkerPath = c.program;
        QProcessRunner withRunner(c.runner);
        EXPECT_EQ(LinkBglFiles(request, withRunner, sink).status, MergeStatus::NotStarted);
        ASSERT_EQ(sink.messages.size(), 2u);
        EXPECT_EQ(sink.messages[1].text, QString::fromLatin1(kLinkerNotStartedText) + u' ' + c.reason);
        EXPECT_EQ(sink.messages[1].file, c.file);
    }
    EXPECT_FALSE(QFileInfo::exists(result()));
}

TEST(BglFilesIn, EveryCaseRegularFilesInReadingOrder)
{
    QTemporaryDir dir;
    const QString folder = dir.path();
    for (const char *name : {"b10.bgl", "B2.BGL", "a.Bgl", "b1.bgl", "notes.txt", "bgl", "x.bgl.txt", ".hidden.bgl",
                             "A.bgl", "c02.bgl", "c1.bgl"})
        testsupport::writeFileBytes(folder + u'/' + QString::fromLatin1(name), "x");
    QDir(folder).mkdir("folder.bgl");
    QFile::link(folder + "/missing.bgl", folder + "/broken.bgl");
    QFile::link(folder + "/b1.bgl", folder + "/link.bgl");
    // Only regular files with a .bgl extension in any case are listed. The hidden file, the folder
    // named folder.bgl and the broken link are left out, while a link to a file is kept. Names are
    // ordered by CompareFileNames, so b10 follows B2.
    EXPECT_EQ(BglFilesIn(folder),
              (QStringList{"A.bgl", "a.Bgl", "b1.bgl", "B2.BGL", "b10.bgl", "c1.bgl", "c02.bgl", "link.bgl"}));
    // A missing folder and an empty path both give an empty list.
    EXPECT_TRUE(BglFilesIn(folder + "/none").isEmpty());
    EXPECT_TRUE(BglFilesIn(QString()).isEmpty());
}

TEST(CompareFileNames, IsATotalOrderAPersonExpects)
{
    struct Case
    {
        const char *a, *b;
        int sign;
    } const cases[] = {
        {"a2.bgl", "a10.bgl", -1}, {"A2.bgl", "a10.bgl", -1}, {"a.bgl", "B.bgl", -1},
        {"a01.bgl", "a1.bgl", -1}, {"a1.bgl", "a01.bgl", 1},  {"A.bgl", "a.bgl", -1},
        {"x.bgl", "x.bgl", 0},     {"ab", "a", 1},            {"a9b", "a10", -1},
        {"0", "00", -1},            {"a", "a0", -1},
    };
    // Only the sign of the comparison is checked, and each pair is checked both ways so swapping
    // the arguments must flip it.
    auto sign = [](int v) { return (v > 0) - (v < 0); };
    for (const Case &c : cases) {
        EXPECT_EQ(sign(CompareFileNames(c.a, c.b)), c.sign) << c.a << " " << c.b;
        EXPECT_EQ(sign(CompareFileNames(c.b, c.a)), -c.sign) << c.b << " " << c.a;
    }
}

TEST_F(Merge, AnOlderResultIsReplacedOnlyWhenTheUserSaysSo)
{
    testsupport::ScriptedPrompter prompter;
    // The empty third member means no progress dialog is created for these links.
    MergeInteraction with{sink, prompter, {}};
    testsupport::writeFileBytes(result(), "an older merge");

    // Answering No returns Declined without running the linker or writing a message, and the older
    // result keeps its bytes.
    prompter.answers = {Answer::No};
    MergeResult r = LinkBglFiles(request, runner, with);
    EXPECT_EQ(r.status, MergeStatus::Declined);
    EXPECT_TRUE(r.focusResultName());
    ASSERT_EQ(prompter.questions.size(), 1u);
    EXPECT_EQ(prompter.questions[0].text, QStringLiteral("The file merged.bgl already exists. Replace it?"));
    EXPECT_EQ(prompter.questions[0].title, QStringLiteral("Veldrin"));
    EXPECT_EQ(prompter.questions[0].icon, MessageIcon::Question);
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_TRUE(Standins::calls(torvlink).empty());
    EXPECT_EQ(testsupport::readFileBytes(result()), QByteArray("an older merge"));

    prompter.answers = {Answer::Yes};
    r = LinkBglFiles(request, runner, with);
    EXPECT_EQ(r.status, MergeStatus::Succeeded);
    EXPECT_EQ(prompter.questions.size(), 2u);
    EXPECT_EQ(testsupport::readFileBytes(result()), QByteArray("b.bgl\na one.bgl\n"));

    // Nothing to replace: no question.
    QFile::remove(result());
    EXPECT_EQ(LinkBglFiles(request, runner, with).status, MergeStatus::Succeeded);
    // With no older result, no question is asked, so the count stays at two.
    EXPECT_EQ(prompter.questions.size(), 2u);

    // A folder of the result's name is never taken for an older result.
    QFile::remove(result());
    QDir(folder).mkdir("merged.bgl");
    sink.messages.clear();
    // A folder with the result's name gives InvalidName. The folder stays, and the linker call
    // count stays at the two earlier successful runs.
    EXPECT_EQ(LinkBglFiles(request, runner, with).status, MergeStatus::InvalidName);
    EXPECT_EQ(sink.texts(), QStringList{"Invalid file name"});
    EXPECT_TRUE(QFileInfo(result()).isDir());
    EXPECT_EQ(Standins::calls(torvlink).size(), 2u);
}

TEST_F(Merge, ACancelledLinkLeavesNoPartialResult)
{
    // In hang mode the linker writes part of its result and keeps running, so only a cancel ends
    // it.
    Standins::setMode(torvlink, "hang");
    testsupport::ScriptedPrompter prompter;
    // Cancels once the linker has written part of its result.
    class CancelWhenWritten final : public Progress
    {
    public:
        explicit CancelWhenWritten(QString path) : m_path(std::move(path)) {}
        void setRange(int, int) override {}
        void setValue(int) override {}
        bool isCancelled() const override
        {
            QFile f(m_path);
            // isCancelled reopens the result file on every poll and reports a cancel only once it
            // reads exactly "PART\n".
            return f.open(QIODevice::ReadOnly) && f.readAll() == "PART\n";
        }

    private:
        QString m_path;
    };
    int shown = 0;
    MergeInteraction with{sink, prompter, [&](const QString &name) -> std::unique_ptr<Progress> {
                              EXPECT_EQ(name, QStringLiteral("merged.bgl"));
                              ++shown;
                              return std::make_unique<CancelWhenWritten>(result());
                          }};
    for (bool older : {true, false}) {
        SCOPED_TRACE(older);
        sink.messages.clear();
        if (older)
            testsupport::writeFileBytes(result(), "an older merge");
        else
            QFile::remove(result());
        const MergeResult r = LinkBglFiles(request, runner, with);
        EXPECT_EQ(r.status, MergeStatus::Cancelled);
        EXPECT_EQ(r.process.end, ProcessEnd::Cancelled);
        ASSERT_EQ(sink.messages.size(), 1u);
        EXPECT_EQ(sink.messages[0].text,
                  QStringLiteral("merged.bgl generation cancelled: the linker was stopped and nothing was written."));
        if (older)
            EXPECT_EQ(testsupport::readFileBytes(result()), QByteArray("an older merge"));
        else
            EXPECT_FALSE(QFileInfo::exists(result()));
        // An older result survives with its bytes, giving four files; without one, only the three
        // inputs remain.
        EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), older ? 4 : 3);
    }
    EXPECT_EQ(shown, 2);
}
