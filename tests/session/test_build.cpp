// Building and importing from the session against the stand-in assembler and
// disassembler: the enable states a run leaves, the installed files, the
// progress shown, and a BGL turned into a new unsaved design.

#include "SessionFixture.h"

#include <QFileInfo>
#include <gtest/gtest.h>

using namespace sessiontest;

namespace {

QString standin(const QString &name)
{
    return testsupport::sourcePath(QStringLiteral("tests/standins/") + name);
}

struct BuildFixture : SessionFixture
{
    BuildFixture()
    {
        tools = dir.filePath(QStringLiteral("tools"));
        sim = dir.filePath(QStringLiteral("sim"));
        QDir().mkpath(tools);
        QDir().mkpath(sim + QStringLiteral("/Scenery"));
        for (const char *name : {"torvex", "scdis"}) {
            const QString target = tools + QLatin1Char('/') + QLatin1String(name);
            QFile::copy(standin(QLatin1String(name)), target);
            QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        prefs.COMPILERDirectory = tools + QStringLiteral("/torvex");
        prefs.DISASSEMBLERDirectory = tools + QStringLiteral("/scdis");
        prefs.FSDirectory = sim;
        prefs.BGLDirectory = sim + QStringLiteral("/Scenery");
        prefs.FSVersion = 2;   // FS98: no Scenery.cfg entry
        prefs.ShowTexture = false;
        prefs.AutoSaveFlag = false;
    }
    QString tools, sim;
};

} // namespace

TEST(SessionBuild, GenerateCompileAndCopyInstallsAndEnablesCopyBgl)
{
    BuildFixture f;
    ASSERT_TRUE(f.session->openFromCommandLine(f.example()));
    EXPECT_FALSE(f.session->copyBglEnabled());
    EXPECT_TRUE(f.session->buildAll());
    EXPECT_TRUE(f.session->copyBglEnabled());
    EXPECT_TRUE(QFileInfo::exists(f.sim + QStringLiteral("/Scenery/airfield.bgl")));
    EXPECT_TRUE(f.work.shown.contains(QStringLiteral("Creating Source Code File airfield.tvx"))) << f.work.shown.join(u'|').toStdString();

    // Closing and opening switch Copy BGL off again.
    ASSERT_TRUE(f.session->closeDesign());
    EXPECT_FALSE(f.session->copyBglEnabled());
}

TEST(SessionBuild, AFailedAssemblyLeavesCopyBglOnButInstallsNothing)
{
    BuildFixture f;
    testsupport::writeFileBytes(f.tools + QStringLiteral("/torvex.mode"), "fail\n");
    ASSERT_TRUE(f.session->openFromCommandLine(f.example()));
    EXPECT_FALSE(f.session->buildAll());
    EXPECT_TRUE(f.session->copyBglEnabled());
    EXPECT_FALSE(QFileInfo::exists(f.sim + QStringLiteral("/Scenery/airfield.bgl")));
    f.sink.messages.clear();
    // Copy after a failed assembly does nothing and says nothing.
    EXPECT_FALSE(f.session->copyBgl());
    EXPECT_TRUE(f.sink.messages.empty());
}

TEST(SessionBuild, ABglImportBecomesANewUnsavedDesignInTheBglsFolder)
{
    BuildFixture f;
    const QString bgl = f.dir.filePath(QStringLiteral("field.bgl"));
    testsupport::writeFileBytes(bgl, "BGL");
    QDir().mkpath(f.tools + QStringLiteral("/scdis.out"));
    QFile::copy(testsupport::sourcePath(QStringLiteral("tests/session/data/airfield.tvx")),
                f.tools + QStringLiteral("/scdis.out/part1.tvm"));
    f.paths.open = {bgl};
    EXPECT_TRUE(f.session->importBgl());
    EXPECT_TRUE(f.session->isOpen());
    EXPECT_TRUE(f.session->isModified());
    EXPECT_TRUE(f.session->location().isUntitled());
    EXPECT_EQ(f.session->location().folder, f.dir.path());
    EXPECT_EQ(f.session->windowTitle(), QStringLiteral("Imported field.bgl"));
    EXPECT_GT(f.session->document().count(ObjectKind::Pis), 0);
    // Nothing to undo back to: the imported design is unsaved whatever happens.
    EXPECT_FALSE(f.session->undoStack().canUndo());
    EXPECT_EQ(f.paths.openRequests.back().filter, QString::fromLatin1(ImportBglFilter));
}
