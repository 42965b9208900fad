/*
 * Tests CopySceneryToSim, which installs the last build's BGL files into the preferred scenery
 * folder and reports what was and was not copied. For kFs2000 it also installs the .xcl file and
 * registers the scenery in Scenery.cfg. The fixture builds a simulator folder from the files under
 * tests/standins/simulator, with one installed texture and an Addon Scenery folder. It also makes
 * a design folder whose BGL holds the bytes new bgl, and marks the last build as good. copy()
 * swaps moving to the trash for a deletion that records the file name, so tests can see what was
 * discarded. The prompter answers Yes unless a test scripts other answers.
 */
#include "PipelineSupport.h"

#include "generator/BuildPipeline.h"
#include "model/PropertyRows.h"
#include "model/SceneryDocument.h"
#include "model/Version.h"
#include "settings/Preferences.h"

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace veldrin;
using namespace pipetest;

namespace {

// A built scenery in a design folder and the stand-in simulator folder, whose
// scenery folder is "Addon Scenery".
class Copy : public ::testing::Test
{
protected:
    Copy()
    {
        ClearDocument(doc);
        designFolder = tools.root() + QStringLiteral("/design & co");
        simFolder = tools.root() + QStringLiteral("/Flight Simulator");
        QDir().mkpath(designFolder);
        QDir().mkpath(simFolder + "/Texture");
        // Scenery.cfg is what the kFs2000 tests register into, and veldr001.oav is the installed
        // texture used by the road in the texture check.
        for (const char *file : {"Scenery.cfg", "Texture/veldr001.oav"})
            EXPECT_TRUE(QFile::copy(sourceFile(QStringLiteral("tests/standins/simulator/") + file),
                                    simFolder + u'/' + file));
        sceneryFolder = simFolder + QStringLiteral("/Addon Scenery");
        QDir().mkpath(sceneryFolder);

        prefs = DefaultPreferences(tools.folder());
        prefs.FSDirectory = simFolder;
        prefs.BGLDirectory = sceneryFolder;
        prefs.FSVersion = kFs98;
        prefs.ShowTexture = false;

        state.bglName = "lfpg.bgl";
        state.xclName = "lfpg.xcl";
        state.bglPath = designFolder + "/lfpg.bgl";
        state.xclPath = designFolder + "/lfpg.xcl";
        // A good last build is what lets the copy run; NothingHappensAfterAFailedAssembly clears
        // it.
        state.lastBuildOk = true;
        testsupport::writeFileBytes(state.bglPath, "new bgl");
    }

    // Gives the state an exclusion BGL. With built false its name is set but no file is written,
    // so copying it fails.
    void withExclusion(bool built = true)
    {
        state.exclusionFileName = "lfpg_exc.bgl";
        state.exclusionBglPath = designFolder + "/lfpg_exc.bgl";
        if (built)
            testsupport::writeFileBytes(state.exclusionBglPath, "new exclusion");
    }

    CopyResult copy()
    {
        BuildContext ctx{prefs, runner, sink, prompter, progress};
        ctx.compileWaitMs = 0;
        // The recorded name shows which file the copy step discarded, and removing the file keeps
        // everything under the test's own root.
        ctx.moveToTrash = [this](const QString &path) {
            trashed << QFileInfo(path).fileName();
            return QFile::remove(path);
        };
        return CopySceneryToSim(doc, state, QStringLiteral("lfpg.vdn"), ctx);
    }

    QString installed(const QString &name) const { return sceneryFolder + u'/' + name; }

    Standins tools;
    QString designFolder, simFolder, sceneryFolder;
    SceneryDocument doc;
    Preferences prefs;
    GenerationState state;
    QProcessRunner runner;
    testsupport::RecordingSink sink;
    testsupport::ScriptedPrompter prompter{Answer::Yes};
    TestProgress progress;
    QStringList trashed;
};

} // namespace

TEST_F(Copy, NothingHappensAfterAFailedAssembly)
{
    state.lastBuildOk = false;
    withExclusion();
    const CopyResult r = copy();
    EXPECT_FALSE(r.ran);
    EXPECT_FALSE(r.allInstalled());
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_TRUE(prompter.questions.empty());
    EXPECT_FALSE(QFileInfo::exists(installed("lfpg.bgl")));
}

TEST_F(Copy, TheBglReplacesTheInstalledOneAndIsNamed)
{
    // An older, longer installed file shows that the shorter new one replaces it whole, with no
    // leftover bytes.
    testsupport::writeFileBytes(installed("lfpg.bgl"), "an older, longer installed bgl");
    const CopyResult r = copy();
    EXPECT_TRUE(r.allInstalled());
    EXPECT_EQ(r.installed, QStringList{installed("lfpg.bgl")});
    EXPECT_EQ(testsupport::readFileBytes(installed("lfpg.bgl")), QByteArray("new bgl"));
    ASSERT_EQ(sink.messages.size(), 1u);
    // The message names the BGL in upper case and the folder it went to, with an information icon.
    EXPECT_EQ(sink.messages[0].text, QStringLiteral("LFPG.BGL copied to ") + sceneryFolder);
    EXPECT_EQ(sink.messages[0].icon, MessageIcon::Information);
    EXPECT_EQ(sink.messages[0].title, ErrorTitle());
}

TEST_F(Copy, AQuietBuildSaysNothingWhenAllWentWell)
{
    // quietBuild silences the success message only; the failure tests further down still report.
    state.quietBuild = true;
    withExclusion();
    const CopyResult r = copy();
    EXPECT_TRUE(r.allInstalled());
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_EQ(testsupport::readFileBytes(installed("lfpg_exc.bgl")), QByteArray("new exclusion"));
}

TEST_F(Copy, TheExclusionBglIsCopiedAndNamedToo)
{
    withExclusion();
    copy();
    // Both files go in one message, the BGL upper-cased and the exclusion name as written.
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("LFPG.BGL and lfpg_exc.bgl copied to ") + sceneryFolder});
}

TEST_F(Copy, AFailedCopyIsReportedAndNotCalledCopied)
{
    withExclusion(false);   // the exclusion BGL was not built
    const CopyResult r = copy();
    EXPECT_FALSE(r.allInstalled());
    EXPECT_EQ(r.failed, QStringList{installed("lfpg_exc.bgl")});
    // Each failed file gets its own message, placed before the success message for what was
    // copied, and the failed exclusion is not counted as installed.
    EXPECT_EQ(sink.headlines(), (QStringList{QStringLiteral("Problem copying the Exclude BGL File to FS"),
                                             QStringLiteral("LFPG.BGL copied to ") + sceneryFolder}));
    // The failure text carries the system's reason for the missing source.
    EXPECT_TRUE(sink.texts()[0].contains(QStringLiteral("No such file"))) << sink.texts()[0].toStdString();

    sink.messages.clear();
    QFile::remove(state.bglPath);   // nor the BGL
    const CopyResult none = copy();
    EXPECT_TRUE(none.installed.isEmpty());
    EXPECT_EQ(sink.headlines(), (QStringList{QStringLiteral("Problem copying the BGL File to FS"),
                                             QStringLiteral("Problem copying the Exclude BGL File to FS")}));
    // Each failure message records the target path in its file field.
    EXPECT_EQ(sink.messages[0].file, installed("lfpg.bgl"));
}

TEST_F(Copy, ACopyThatCannotBeWrittenLeavesTheInstalledFileWhole)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "permissions do not stop the super-user";
    testsupport::writeFileBytes(installed("lfpg.bgl"), "installed");
    // Without write permission on the folder, no file in it can be created or replaced. The
    // permissions are restored right after the copy so the folder can be cleaned up.
    QFile::setPermissions(sceneryFolder, QFile::ReadOwner | QFile::ExeOwner);
    const CopyResult r = copy();
    QFile::setPermissions(sceneryFolder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_FALSE(r.allInstalled());
    EXPECT_EQ(sink.headlines(), QStringList{QStringLiteral("Problem copying the BGL File to FS")});
    // The installed file keeps its old contents after the refused copy.
    EXPECT_EQ(testsupport::readFileBytes(installed("lfpg.bgl")), QByteArray("installed"));
}

TEST_F(Copy, NoSceneryFolderNoCopy)
{
    // An empty BGLDirectory and one that does not exist give the same error, with the configured
    // value appended, which is empty in the first case.
    for (const QString &folder : {QString(), tools.root() + QStringLiteral("/missing")}) {
        sink.messages.clear();
        prefs.BGLDirectory = folder;
        const CopyResult r = copy();
        EXPECT_FALSE(r.allInstalled());
        EXPECT_TRUE(r.installed.isEmpty());
        EXPECT_EQ(sink.texts(),
                  QStringList{QStringLiteral("ERROR - Scenery folder not found.  Correct the BGL Directory in "
                                             "Preferences: ")
                              + folder});
    }
}

TEST_F(Copy, AnOldExclusionBglIsDeletedOnlyWhenTheUserSaysYes)
{
    const QString old = installed("lfpg_exc.bgl");
    // No runs first, then Yes. The old file is written again before each run, and only Yes deletes
    // it.
    for (const Answer answer : {Answer::No, Answer::Yes}) {
        testsupport::writeFileBytes(old, "old exclusion");
        prompter.questions.clear();
        prompter.answers = {answer};
        copy();
        ASSERT_EQ(prompter.questions.size(), 1u);
        EXPECT_EQ(prompter.questions[0].text, QStringLiteral("Delete old ") + old + QStringLiteral(" exclude BGL File?"));
        EXPECT_EQ(prompter.questions[0].title, QStringLiteral("Veldrin v2.60"));
        EXPECT_EQ(prompter.questions[0].icon, MessageIcon::Question);
        EXPECT_EQ(QFileInfo::exists(old), answer == Answer::No);
    }
}

TEST_F(Copy, TheTextureCheckAsksAboutEachMissingTexture)
{
    prefs.ShowTexture = true;
    state.quietBuild = true;
    // A road on veldr001.oav (installed) and two polygons on missing textures.
    const int road = doc.appendObject(ObjectKind::Rte);
    doc.setCell(ObjectKind::Rte, road, rows::rte::LARGEUR, 1, Cell(10));
    doc.setCell(ObjectKind::Rte, road, rows::rte::TYPE, 1, Cell(QStringLiteral("ROUTE")));
    for (const char *texture : {"grass.bmp", "tarmac.bmp"}) {
        const int p = doc.appendObject(ObjectKind::Pol);
        doc.setCell(ObjectKind::Pol, p, rows::pol::TEXTURE, 1, Cell(QString::fromLatin1(texture)));
    }

    // Two Yes answers let the check go on past the first missing texture to the second one.
    prompter.answers = {Answer::Yes, Answer::Yes};
    CopyResult r = copy();
    // missingTextures lists each missing texture in the order the polygons were added; the road's
    // texture is installed and is not listed.
    EXPECT_EQ(r.missingTextures, (QStringList{"grass.bmp", "tarmac.bmp"}));
    ASSERT_EQ(prompter.questions.size(), 2u);
    EXPECT_EQ(prompter.questions[0].text,
              QStringLiteral("WARNING - Texture File: grass.bmp Not Found in FlightSim Directory, Scenery Will Not "
                             "Show Correctly.\r\nContinue Checking Textures?"));
    EXPECT_EQ(prompter.questions[0].title, QuestionTitle());
    EXPECT_EQ(prompter.questions[0].icon, MessageIcon::Information);
    EXPECT_TRUE(r.allInstalled());   // missing textures do not undo the installation

    // No ends the check.
    prompter.questions.clear();
    prompter.answers = {Answer::No};
    r = copy();
    EXPECT_EQ(prompter.questions.size(), 1u);
    // After No the check stops at the first missing texture, so only one question is asked and one
    // name is listed.
    EXPECT_EQ(r.missingTextures, QStringList{"grass.bmp"});

    // Installed beside the scenery folder (any letter case): nothing to ask.
    testsupport::writeFileBytes(simFolder + "/Texture/GRASS.BMP", "x");
    testsupport::writeFileBytes(simFolder + "/Texture/tarmac.bmp", "x");
    prompter.questions.clear();
    r = copy();
    EXPECT_TRUE(r.missingTextures.isEmpty());
    EXPECT_TRUE(prompter.questions.empty());

    // Without the preference there is no check.
    QFile::remove(simFolder + "/Texture/tarmac.bmp");
    prefs.ShowTexture = false;
    EXPECT_TRUE(copy().missingTextures.isEmpty());
    EXPECT_TRUE(prompter.questions.empty());
}

TEST(ReplaceFileWithCopy, CopiesWholeAndRefusesWhatIsNotThere)
{
    QTemporaryDir dir;
    const QString from = dir.filePath("a b.bgl");
    const QString to = dir.filePath("sub/c d.bgl");
    QDir().mkpath(dir.filePath("sub"));
    // A file over 3 MB with one changed byte at offset 12345 shows that every part is copied, not
    // only the start.
    QByteArray big(3 * 1024 * 1024 + 17, 'x');
    big[12345] = 'y';
    testsupport::writeFileBytes(from, big);
    testsupport::writeFileBytes(to, "old");
    EXPECT_TRUE(ReplaceFileWithCopy(from, to));
    EXPECT_EQ(testsupport::readFileBytes(to), big);
    EXPECT_TRUE(ReplaceFileWithCopy(from, from));   // onto itself: nothing to do
    EXPECT_EQ(testsupport::readFileBytes(from), big);
    // A missing source returns false and leaves the existing target as it was.
    EXPECT_FALSE(ReplaceFileWithCopy(dir.filePath("none"), to));
    EXPECT_EQ(testsupport::readFileBytes(to), big);
    // A target whose folder does not exist also returns false.
    EXPECT_FALSE(ReplaceFileWithCopy(from, dir.filePath("no folder/x.bgl")));
}

TEST_F(Copy, AnInstallOnAFullDiskSaysWhyAndLeavesTheInstalledFileWhole)
{
    testsupport::writeFileBytes(installed("lfpg.bgl"), "installed");
    // 5000 bytes exceeds the 1000-byte file size limit set in the child, so writing the copy fails
    // partway.
    testsupport::writeFileBytes(state.bglPath, QByteArray(5000, 'b'));
    // The copy runs in a child whose files cannot grow past 1000 bytes.
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        rlimit rl{1000, 1000};
        ::setrlimit(RLIMIT_FSIZE, &rl);
        const CopyResult r = copy();
        const bool told = sink.messages.size() == 1
                          && sink.messages[0].text == QStringLiteral("Problem copying the BGL File to FS\nCannot write ")
                                                          + installed("lfpg.bgl") + QStringLiteral(": File too large");
        ::_exit(!r.allInstalled() && r.failed == QStringList{installed("lfpg.bgl")} && told ? 0 : 1);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(testsupport::readFileBytes(installed("lfpg.bgl")), QByteArray("installed"));
    // Only lfpg.bgl is in the scenery folder, hidden files included, so the failed copy left no
    // partial file behind.
    EXPECT_EQ(QDir(sceneryFolder).entryList(QDir::Files | QDir::Hidden), QStringList{"lfpg.bgl"});
}

TEST_F(Copy, Fs2000RegistersTheSceneryAndInstallsItsEntryFile)
{
    prefs.FSVersion = kFs2000;
    doc.scene().set(rows::scene::NOM, 1, Cell(QStringLiteral("Test Field")));
    doc.modified = false;
    const CopyResult r = copy();
    EXPECT_TRUE(r.allInstalled()) << sink.texts().join(" | ").toStdString();
    EXPECT_TRUE(r.sceneryCfgOk);
    // For kFs2000 the .xcl file is installed before the BGL.
    EXPECT_EQ(r.installed, (QStringList{installed("lfpg.xcl"), installed("lfpg.bgl")}));
    // A first registration takes the layer above the highest one, 41.
    EXPECT_EQ(doc.fs2000.layer, 42);
    // Taking a layer changes the document, so it is marked modified and needs saving.
    EXPECT_TRUE(doc.modified);
    const QByteArray cfg = testsupport::readFileBytes(simFolder + "/Scenery.cfg");
    // The area section number is the layer padded to three digits, 42 giving Area.042, with CRLF
    // line ends.
    EXPECT_TRUE(cfg.contains("[Area.042]\r\nTitle=Test Field\r\nLayer=42\r\nActive=TRUE\r\n")) << cfg.toStdString();
    EXPECT_EQ(testsupport::readFileBytes(installed("lfpg.xcl")), testsupport::readFileBytes(state.xclPath));
    // The file named AutoSafe Scenery.cfg goes through moveToTrash exactly once.
    EXPECT_EQ(trashed, QStringList{"AutoSafe Scenery.cfg"});
}

TEST_F(Copy, Fs2000WithoutSceneryCfgStillInstallsTheBgl)
{
    prefs.FSVersion = kFs2000;
    QFile::remove(simFolder + "/Scenery.cfg");
    const CopyResult r = copy();
    EXPECT_FALSE(r.sceneryCfgOk);
    EXPECT_FALSE(r.allInstalled());
    EXPECT_EQ(r.installed, QStringList{installed("lfpg.bgl")});
    ASSERT_EQ(sink.messages.size(), 2u);
    // Registration fails first with its own error, but the BGL is still installed and reported.
    // Only the BGL is installed, and allInstalled is false because registration counts toward it.
    EXPECT_TRUE(sink.messages[0].text.startsWith("ERROR - Cannot Edit Scenery.CFG file in ")) << sink.messages[0].text.toStdString();
    EXPECT_EQ(sink.messages[1].text, QStringLiteral("LFPG.BGL copied to ") + sceneryFolder);
}

TEST_F(Copy, Fs2000RegistersNothingWhenAFileCannotBeInstalled)
{
    // A target that cannot be written even by the super-user (the tests may
    // run as root, whom permissions do not stop): the installed BGL's name is
    // taken by a folder, and a file never replaces a folder.
    prefs.FSVersion = kFs2000;
    doc.scene().set(rows::scene::NOM, 1, Cell(QStringLiteral("Test Field")));
    // Starting from layer 0 shows that the failed copy assigns no layer.
    doc.fs2000.layer = 0;
    doc.modified = false;
    QDir().mkpath(installed("lfpg.bgl"));
    const QByteArray cfgBefore = testsupport::readFileBytes(simFolder + "/Scenery.cfg");

    const CopyResult r = copy();
    EXPECT_FALSE(r.allInstalled());
    EXPECT_FALSE(r.sceneryCfgOk);
    EXPECT_EQ(r.failed, QStringList{installed("lfpg.bgl")});
    // Scenery.cfg, its backup and the design's layer stay as they were.
    EXPECT_EQ(testsupport::readFileBytes(simFolder + "/Scenery.cfg"), cfgBefore);
    // No scenerytmp.cfg is left in the simulator folder either.
    EXPECT_FALSE(QFileInfo::exists(simFolder + "/scenerytmp.cfg"));
    EXPECT_TRUE(trashed.isEmpty());
    EXPECT_EQ(doc.fs2000.layer, 0);
    EXPECT_FALSE(doc.modified);
    EXPECT_EQ(sink.headlines(),
              (QStringList{QStringLiteral("Problem copying the BGL File to FS"),
                           QStringLiteral("The scenery was not registered in Scenery.cfg, because not all of its "
                                          "files could be installed in ")
                               + sceneryFolder
                               + QStringLiteral(".  Scenery.cfg and the design's layer are left as they were.")}));

    // In French the withheld registration says so in French.
    sink.messages.clear();
    prefs.Language = 1;
    copy();
    ASSERT_EQ(sink.messages.size(), 2u);
    EXPECT_TRUE(sink.messages[1].text.startsWith("La scène n'a pas été inscrite dans Scenery.cfg"))
        << sink.messages[1].text.toStdString();

    // Once the files can be installed, the scenery is registered with a new layer.
    QDir(installed("lfpg.bgl")).removeRecursively();
    sink.messages.clear();
    EXPECT_TRUE(copy().allInstalled()) << sink.texts().join(" | ").toStdString();
    EXPECT_EQ(doc.fs2000.layer, 42);
    EXPECT_TRUE(testsupport::readFileBytes(simFolder + "/Scenery.cfg").contains("[Area.042]\r\nTitle=Test Field\r\n"));
}
