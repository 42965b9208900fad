/*
 * Runs the whole pipeline through GenerateCompileAndCopy: it generates the source, assembles it
 * and installs the result. The document is cleared and given only a scene name. The assembler and
 * the simulator folders are the ones Standins creates under its root. The fixture points the
 * compiler, simulator and scenery paths of Preferences inside that root. build() then creates the
 * design folder, fills GenerationSettings and a BuildContext, and runs the pipeline. Each test
 * reads the returned BuildOutcome, the GenerationState it changed, the RecordingSink messages and
 * the files left in the scenery folder.
 */
#include "PipelineSupport.h"

#include "generator/BuildPipeline.h"
#include "generator/GenerateSource.h"
#include "model/PropertyRows.h"
#include "model/SceneryDocument.h"
#include "settings/Preferences.h"

#include <QTest>

using namespace veldrin;
using namespace pipetest;

namespace {

// "Generate, Compile and Copy Scenery" on a small design with the stand-in
// assembler and simulator.
class WholeBuild : public ::testing::Test
{
protected:
    WholeBuild()
    {
        ClearDocument(doc);
        doc.scene().set(rows::scene::NOM, 1, Cell(QStringLiteral("Test Field")));
        torvex = tools.install("torvex");
        simFolder = tools.root() + "/fs";
        sceneryFolder = simFolder + "/Scenery";
        // The scenery folder must exist for the copy step to succeed. ACopyThatFailsFailsTheBuild
        // points BGLDirectory at a folder that is never made.
        QDir().mkpath(sceneryFolder);
        prefs = DefaultPreferences(tools.folder());
        prefs.COMPILERDirectory = torvex;
        prefs.FSDirectory = simFolder;
        prefs.BGLDirectory = sceneryFolder;
        // With kFs98 the copy installs only the BGL files and does not register the scenery in a
        // Scenery.cfg, which this simulator folder lacks.
        prefs.FSVersion = kFs98;
        // ShowTexture off skips the texture check, which would otherwise put a question to the
        // prompter for each missing texture.
        prefs.ShowTexture = false;
    }

    BuildOutcome build(const QString &designFolder)
    {
        QDir().mkpath(designFolder);
        GenerationSettings settings;
        settings.designFolder = designFolder;
        // The title's base name gives every output name here: lfpg.vdn leads to lfpg.tvx, lfpg.bgl
        // and lfpg_exc.bgl in the tests below.
        settings.designTitle = "lfpg.vdn";
        settings.programFolder = tools.folder();
        settings.fsVersion = prefs.FSVersion;
        BuildContext ctx{prefs, runner, sink, prompter, progress};
        ctx.compileWaitMs = 0;
        return GenerateCompileAndCopy(doc, state, settings, ctx);
    }

    Standins tools;
    QString torvex, simFolder, sceneryFolder;
    SceneryDocument doc;
    Preferences prefs;
    GenerationState state;
    QProcessRunner runner;
    testsupport::RecordingSink sink;
    // The prompter answers No to any question, so nothing the copy step offers to delete is
    // deleted.
    testsupport::ScriptedPrompter prompter{Answer::No};
    TestProgress progress;
};

} // namespace

TEST_F(WholeBuild, TheGeneratedSourceIsAssembledAndInstalled)
{
    // Blanks, parentheses, a semicolon and quotes in the folder name check that the paths reach
    // the assembler and the copy step unbroken.
    const QString folder = tools.root() + "/my designs (v2); 'final'";
    const BuildOutcome r = build(folder);
    EXPECT_TRUE(r.ok()) << sink.texts().join(" | ").toStdString();
    // GenerateCompileAndCopy sets quietBuild, so a build that goes well leaves the sink empty
    // instead of announcing the copied BGL.
    EXPECT_TRUE(state.quietBuild);
    EXPECT_TRUE(sink.messages.empty()) << sink.texts().join(" | ").toStdString();
    const QByteArray installed = testsupport::readFileBytes(sceneryFolder + "/lfpg.bgl");
    // The BGL of this run: the stand-in copies the source into it.
    EXPECT_EQ(installed, "STAND-IN BGL\n" + testsupport::readFileBytes(folder + "/lfpg.tvx"));
    // The assembler runs with the design folder, which holds the source, as its working folder.
    EXPECT_EQ(Standins::calls(torvex).at(0).cwd, folder);
}

TEST_F(WholeBuild, TheExclusionBglOfTheSourceIsInstalledToo)
{
    // Filling the five EXCLUSION cells makes the build produce an exclusion BGL as well, which is
    // installed after the main one.
    doc.scene().set(rows::scene::EXCLUSION, 1, Cell(2));
    doc.scene().set(rows::scene::EXCLUSION, 2, Cell(QStringLiteral("KM")));
    doc.scene().set(rows::scene::EXCLUSION, 3, Cell(2));
    doc.scene().set(rows::scene::EXCLUSION, 4, Cell(QStringLiteral("KM")));
    doc.scene().set(rows::scene::EXCLUSION, 5, Cell(1));
    const BuildOutcome r = build(tools.root() + "/designs");
    EXPECT_TRUE(r.ok()) << sink.texts().join(" | ").toStdString();
    EXPECT_EQ(r.copy.installed, (QStringList{sceneryFolder + "/lfpg.bgl", sceneryFolder + "/lfpg_exc.bgl"}));
    EXPECT_EQ(testsupport::readFileBytes(sceneryFolder + "/lfpg_exc.bgl"), QByteArray("STAND-IN EXCLUSION BGL\n"));
}

TEST_F(WholeBuild, NothingIsInstalledAfterAFailedAssembly)
{
    // In fail mode the assembly fails after the source was generated, so the copy step never runs
    // and no BGL reaches the scenery folder.
    Standins::setMode(torvex, "fail");
    const BuildOutcome r = build(tools.root() + "/designs");
    EXPECT_TRUE(r.generated);
    EXPECT_EQ(r.compile.status, CompileStatus::Failed);
    EXPECT_FALSE(r.copy.ran);
    EXPECT_FALSE(r.ok());
    EXPECT_FALSE(QFileInfo::exists(sceneryFolder + "/lfpg.bgl"));
}

TEST_F(WholeBuild, ACopyThatFailsFailsTheBuild)
{
    // A scenery folder that does not exist makes only the copy fail after a good compile, and that
    // alone is enough to make ok() false.
    prefs.BGLDirectory = tools.root() + "/no scenery folder";
    const BuildOutcome r = build(tools.root() + "/designs");
    EXPECT_TRUE(r.compile.ok());
    EXPECT_FALSE(r.ok());
}

TEST_F(WholeBuild, ViewingTheSourceGeneratesItFirst)
{
    const QString editor = tools.install("editor");
    prefs.TextEditor = editor;
    const QString folder = tools.root() + "/designs";
    QDir().mkpath(folder);
    GenerationSettings settings;
    settings.designFolder = folder;
    settings.designTitle = "lfpg.vdn";
    settings.programFolder = tools.folder();
    settings.fsVersion = prefs.FSVersion;
    BuildContext ctx{prefs, runner, sink, prompter, progress};
    // ViewSourceCode writes the source into the design folder first, then starts the preferred
    // editor with that path as its only argument. The editor is not waited for, so the test polls
    // up to ten seconds for its recorded call.
    EXPECT_TRUE(ViewSourceCode(doc, state, settings, ctx));
    EXPECT_TRUE(state.quietBuild);
    EXPECT_EQ(state.sourcePath, folder + "/lfpg.tvx");
    EXPECT_TRUE(QFileInfo::exists(state.sourcePath));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Standins::calls(editor).empty(); }, 10000));
    EXPECT_EQ(Standins::calls(editor)[0].args, QStringList{state.sourcePath});

    // With a source already written, the editor shows it as it is.
    QFile::remove(state.sourcePath);
    // The source is deleted first so that any regeneration would show; its absence afterwards
    // proves that the recorded source path is reused without writing it again.
    EXPECT_TRUE(ViewSourceCode(doc, state, settings, ctx));
    EXPECT_FALSE(QFileInfo::exists(state.sourcePath));
}
