/*
 * Tests the BGL import, which runs a disassembler in a private output folder. It reads every
 * TORVEX source the disassembler leaves into a freshly emptied design, then removes that folder.
 * The scdis program installed by Standins records each call, and files put under scdis.out are
 * what the next import finds as sources. A mode file makes it write nothing, fail, die by a signal
 * or never end. The tests check the arguments passed with and without a runner, the error messages
 * for each way the disassembler or the BGL can fail, and the time limit and Cancel.
 */
#include "PipelineSupport.h"

#include "importer/BglImport.h"
#include "model/PropertyRows.h"
#include "model/SceneryDocument.h"
#include "model/Version.h"

#include <csignal>
#include <cstring>
#include <sys/stat.h>
#include <sys/types.h>

using namespace veldrin;
using namespace pipetest;

namespace {

// Two sources as the disassembler would leave them: a runway, and a textured
// polygon.
const QByteArray kRunwaySource = "RunwayData( 48:30 002:00 Heading 90 Length 3000 )\r\n";
// A polygon with three points, each three numbers, between Points( and its closing bracket.
const QByteArray kPolygonSource = "Area( 5 48:30.0 002:00.0 22 )\r\n"
                                  "    Points( 1\r\n"
                                  "      10 0 20\r\n"
                                  "      30 0 40\r\n"
                                  "     -50 0 60\r\n"
                                  "    )\r\n"
                                  "EndA\r\n";

// Every test starts with a fresh folder of tools, an empty document and a BGL file whose path
// holds blanks and shell characters.
class BglImport : public ::testing::Test
{
protected:
    BglImport()
    {
        // Later tests reach this copy's .out, .mode, .calls and .pid files through its path.
        scdis = tools.install("scdis");
        settings.disassemblerPath = scdis;
        // A zero pause keeps the tests quick.
        settings.pauseMs = 0;
        // The path holds blanks, a dollar, parentheses and an ampersand, so any shell handling of
        // arguments would show in the recorded call.
        bglPath = tools.root() + QStringLiteral("/my sceneries/lfpg $(x) & co.bgl");
        testsupport::writeFileBytes(bglPath, "BGL");
    }

    // Asserts inside so a failed write stops the test at once.
    void produce(const QString &name, const QByteArray &bytes)
    {
        ASSERT_TRUE(testsupport::writeFileBytes(scdis + QStringLiteral(".out/") + name, bytes));
    }

    BglImportResult importBgl(const QString &path)
    {
        return ImportBglAsNewDesign(doc, state, path, settings, runner, sink, progress);
    }

    Standins tools;
    QString scdis;
    QString bglPath;
    BglImportSettings settings;
    SceneryDocument doc;
    ImportState state;
    QProcessRunner runner;
    testsupport::RecordingSink sink;
    TestProgress progress;
};

} // namespace

TEST_F(BglImport, EverySourceGoesIntoOneNewDesign)
{
    produce("b_area.tvm", kPolygonSource);
    produce("a_runway.TVM", kRunwaySource);
    // Only .tvm files, matched in any letter case, are sources; this one must be ignored.
    produce("notes.txt", "not a source");
    // Whatever the open design held is gone.
    doc.appendObject(ObjectKind::Bat);

    const BglImportResult r = importBgl(bglPath);
    EXPECT_TRUE(r.ran);
    EXPECT_TRUE(r.ok());
    // Sources are listed in name order whatever the case of their extension.
    EXPECT_EQ(r.sources, (QStringList{"a_runway.TVM", "b_area.tvm"}));
    EXPECT_EQ(doc.count(ObjectKind::Pis), 1);
    EXPECT_EQ(doc.count(ObjectKind::Pol), 1);
    EXPECT_EQ(doc.count(ObjectKind::Bat), 0);
    EXPECT_TRUE(doc.modified);
    // The first comment names the last source read.
    EXPECT_EQ(doc.general().text(rows::general::COMMENT1, 1), QStringLiteral("Import of TORVEX file: b_area.tvm"));
    EXPECT_TRUE(sink.messages.empty()) << sink.texts().join(" | ").toStdString();

    // The BGL reached the disassembler whole, with a private output folder.
    const std::vector<Call> calls = Standins::calls(scdis);
    // Arguments: the BGL path, the output folder, then /F.
    ASSERT_EQ(calls.size(), 1u);
    ASSERT_EQ(calls[0].args.size(), 3);
    EXPECT_EQ(calls[0].args[0], bglPath);
    EXPECT_EQ(calls[0].args[2], QStringLiteral("/F"));
    // The disassembler starts in its own output folder.
    EXPECT_EQ(calls[0].cwd, calls[0].args[1]);
    // That folder goes when the import ends.
    EXPECT_FALSE(QFileInfo::exists(calls[0].args[1]));
}

// Each import uses a new output folder and a new design, so neither an old source nor an old
// object carries over.
TEST_F(BglImport, SourcesOfAnEarlierImportNeverMixIn)
{
    produce("a_runway.tvm", kRunwaySource);
    ASSERT_TRUE(importBgl(bglPath).ok());
    // Removing the runway from scdis.out means only the area is written for the second run.
    QFile::remove(scdis + ".out/a_runway.tvm");
    produce("b_area.tvm", kPolygonSource);
    const BglImportResult r = importBgl(bglPath);
    EXPECT_EQ(r.sources, QStringList{"b_area.tvm"});
    EXPECT_EQ(doc.count(ObjectKind::Pis), 0);
    EXPECT_EQ(doc.count(ObjectKind::Pol), 1);
    const std::vector<Call> calls = Standins::calls(scdis);
    ASSERT_EQ(calls.size(), 2u);
    // A different output folder for each run.
    EXPECT_NE(calls[0].args[1], calls[1].args[1]);
}

// "none" and "fail" both leave no source, so both give the same single message.
TEST_F(BglImport, ADisassemblerThatWritesNothing)
{
    for (const char *mode : {"none", "fail"}) {
        SCOPED_TRACE(mode);
        sink.messages.clear();
        Standins::setMode(scdis, mode);
        const BglImportResult r = importBgl(bglPath);
        EXPECT_TRUE(r.ran);   // its exit code is not read
        EXPECT_FALSE(r.ok());
        ASSERT_EQ(sink.messages.size(), 1u);
        EXPECT_EQ(sink.messages[0].text, QStringLiteral("BGL Import Failed for Unknown Reason.  Run External "
                                                        "Disassembler alone to diagnose problems."));
        EXPECT_EQ(sink.messages[0].title, QStringLiteral("Veldrin Error"));
        EXPECT_EQ(sink.messages[0].icon, MessageIcon::Information);
        // Even a failed import replaces the design and names the BGL in its first comment.
        EXPECT_EQ(doc.general().text(rows::general::COMMENT1, 1),
                  QStringLiteral("Import of BGL file: lfpg $(x) & co.bgl"));
        EXPECT_TRUE(doc.modified);
    }
}

// A disassembler path that does not exist gives a general error first, then the reason naming the
// file.
TEST_F(BglImport, ADisassemblerThatCannotRun)
{
    settings.disassemblerPath = tools.path("ScDis.EXE");
    const BglImportResult r = importBgl(bglPath);
    EXPECT_FALSE(r.ran);
    ASSERT_EQ(sink.messages.size(), 2u);
    EXPECT_TRUE(sink.messages[0].text.startsWith("Shelled process general error : "));
    EXPECT_EQ(sink.messages[1].text, QStringLiteral("The file ") + settings.disassemblerPath
                                         + QStringLiteral(" doesn't exist."));
    EXPECT_EQ(sink.messages[1].icon, MessageIcon::Error);
    EXPECT_EQ(sink.messages[1].title, ErrorTitle());
}

// With a runner, the runner gets the disassembler as its first argument, then the BGL and output
// folder in Windows form.
TEST_F(BglImport, UnderWineTheDisassemblerGetsWindowsPaths)
{
    produce("a_runway.tvm", kRunwaySource);
    // Installed in its own folder, so its recorded calls are kept apart from scdis's.
    const QString wine = tools.install("wine", {}, tools.root() + QStringLiteral("/wine"));
    QProcessRunner viaWine(wine);
    const BglImportResult r = ImportBglAsNewDesign(doc, state, bglPath, settings, viaWine, sink, progress);
    EXPECT_TRUE(r.ok()) << sink.texts().join(" | ").toStdString();
    EXPECT_EQ(doc.count(ObjectKind::Pis), 1);
    const std::vector<Call> calls = Standins::calls(wine);
    ASSERT_EQ(calls.size(), 1u);
    ASSERT_EQ(calls[0].args.size(), 4);
    // Z: followed by the Unix path with backslashes, e.g. /tmp/a/b.bgl becomes Z:\tmp\a\b.bgl.
    auto windowsForm = [](QString path) { return QStringLiteral("Z:") + path.replace(u'/', u'\\'); };
    EXPECT_EQ(calls[0].args[0], scdis);
    EXPECT_EQ(calls[0].args[1], windowsForm(bglPath));
    // The output folder is the folder wine starts in, in its Windows form.
    EXPECT_EQ(calls[0].args[2], windowsForm(calls[0].cwd));
    EXPECT_EQ(calls[0].args[3], QStringLiteral("/F"));
}

// Each start failure from startFailures gives the general error followed by a message naming the
// file at fault.
TEST_F(BglImport, ADisassemblerThatCannotStartNamesTheFileAtFault)
{
    for (const StartFailure &c : startFailures(tools, "scdis")) {
        SCOPED_TRACE(c.what);
        sink.messages.clear();
        settings.disassemblerPath = c.program;
        QProcessRunner withRunner(c.runner);
        const BglImportResult r = ImportBglAsNewDesign(doc, state, bglPath, settings, withRunner, sink, progress);
        EXPECT_FALSE(r.ran);
        ASSERT_EQ(sink.messages.size(), 2u);
        EXPECT_TRUE(sink.messages[0].text.startsWith("Shelled process general error : "));
        EXPECT_EQ(sink.messages[1].text, c.reason);
        EXPECT_EQ(sink.messages[1].file, c.file);
        EXPECT_EQ(sink.messages[1].icon, MessageIcon::Error);
        EXPECT_EQ(sink.messages[1].title, ErrorTitle());
    }
}

// A missing BGL is reported before the disassembler would be started.
TEST_F(BglImport, ABglThatIsNotThere)
{
    const QString missing = tools.root() + "/none.bgl";
    const BglImportResult r = importBgl(missing);
    EXPECT_FALSE(r.ran);
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("The file ") + missing + QStringLiteral(" doesn't exist.")});
    EXPECT_TRUE(Standins::calls(scdis).empty());
}

TEST_F(BglImport, ASourceWithAnErrorDoesNotStopTheNext)
{
    produce("a_bad.tvm", "Area( 5 48:30.0 002:00.0 22 )\r\n    Points( 1 x y z )\r\nEndA\r\n");
    produce("b_runway.tvm", kRunwaySource);
    const BglImportResult r = importBgl(bglPath);
    EXPECT_TRUE(r.ran);
    EXPECT_EQ(r.sources.size(), 2);
    EXPECT_EQ(doc.count(ObjectKind::Pis), 1);
}

// The new design is New.vdn in the BGL's folder, and the caption names the BGL file.
TEST(BglImportNames, DesignAndCaption)
{
    EXPECT_EQ(BglImportDesignPath("/data/my bgl/a.bgl"), QStringLiteral("/data/my bgl/New.vdn"));
    EXPECT_EQ(BglImportCaption("/data/my bgl/a b.bgl"), QStringLiteral("Imported a b.bgl"));
    EXPECT_EQ(DisassemblerArguments("/a b.bgl", "/t"), (QStringList{"/a b.bgl", "/t", "/F"}));
}

// A pipe and a folder named .bgl are each refused with a message fitting what they are, and the
// disassembler never runs.
TEST_F(BglImport, ABglThatIsNoRegularFileIsNamedForWhatItIs)
{
    const QString fifo = tools.root() + "/pipe.bgl";
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString folder = tools.root() + "/folder.bgl";
    QDir().mkpath(folder);
    struct Case
    {
        QString path;
        QString text;
    } const cases[] = {
        {fifo, QStringLiteral("The file ") + fifo
                   + QStringLiteral(" is not a regular file (a FIFO, a device or a socket), so it cannot be imported.")},
        {folder, QStringLiteral("The file ") + folder + QStringLiteral(" is a folder, not a BGL file.")},
    };
    for (const Case &c : cases) {
        sink.messages.clear();
        const BglImportResult r = importBgl(c.path);
        EXPECT_FALSE(r.ran);
        EXPECT_EQ(sink.texts(), QStringList{c.text});
    }
    EXPECT_TRUE(Standins::calls(scdis).empty());
}

// A killed disassembler adds the signal number and its system name to the usual failure text.
TEST_F(BglImport, ADisassemblerEndedByASignalSaysSo)
{
    // Nothing written: the usual text, then the signal on a second line.
    Standins::setMode(scdis, "killed");
    BglImportResult r = importBgl(bglPath);
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(sink.texts(),
              QStringList{QStringLiteral("BGL Import Failed for Unknown Reason.  Run External Disassembler alone to "
                                         "diagnose problems.\nThe disassembler ScDis was ended by signal 9 (")
                          + QString::fromLocal8Bit(::strsignal(SIGKILL)) + QStringLiteral(").")});

    // Sources written before it died are read, with a warning that they may be cut short.
    sink.messages.clear();
    produce("a_runway.tvm", kRunwaySource);
    Standins::setMode(scdis, "killedout");
    r = importBgl(bglPath);
    EXPECT_EQ(doc.count(ObjectKind::Pis), 1);
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].icon, MessageIcon::Warning);
    // When sources were written before the signal, a warning replaces the failure and the sources
    // are still read.
    EXPECT_TRUE(sink.messages[0].text.startsWith("The disassembler ScDis was ended by signal 9 ("));
    EXPECT_TRUE(sink.messages[0].text.endsWith(" The source files it wrote are read, but they may be incomplete."));
}

// With a one-second limit the disassembler is stopped, and the source it may have left is not
// read.
TEST_F(BglImport, ADisassemblerThatNeverEndsIsStoppedAndNothingItLeftIsRead)
{
    produce("a_runway.tvm", kRunwaySource);
    Standins::setMode(scdis, "forever");
    settings.timeLimitMs = 1000;
    BglImportResult r = importBgl(bglPath);
    EXPECT_TRUE(r.sources.isEmpty());
    EXPECT_EQ(doc.count(ObjectKind::Pis), 0);
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("The disassembler ScDis was stopped after 1 second without "
                                                       "ending (time limit of the preferences).")});
    // The program writes its own process id, so the test can check it no longer exists.
    const pid_t pid = testsupport::readFileBytes(scdis + ".pid").trimmed().toInt();
    ASSERT_GT(pid, 0);
    // kill with signal 0 only tests existence; non-zero means no such process remains.
    EXPECT_NE(::kill(pid, 0), 0);

    // Cancel in the progress window stops it too, named in French for a French window.
    sink.messages.clear();
    // -1 turns the time limit off, so only Cancel can stop it.
    settings.timeLimitMs = -1;
    settings.language = 1;
    // isCancelled answers true from the fourth poll on.
    progress.cancelAfterPolls = 3;
    r = importBgl(bglPath);
    EXPECT_EQ(sink.texts(),
              QStringList{QStringLiteral("Le désassembleur ScDis a été arrêté par Annuler avant d'avoir fini.")});
}
