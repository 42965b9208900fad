#include "DesignTestSupport.h"
#include "TestSupport.h"

#include "designfile/MacroFile.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

using namespace veldrin;
using designtest::DesignTest;
using designtest::vdn;

namespace {

struct LoadTest : DesignTest
{
    QString designPath;

    void SetUp() override
    {
        DesignTest::SetUp();
        designPath = dir.filePath("test.vdn");
        ASSERT_TRUE(testsupport::writeFileBytes(designPath, original()));
    }

    static QByteArray original() { return vdn("GENERAL\n-AUTEUR =  Me\nBATIMENT 1\n-POSX =  5\nFIN\n"); }

    QStringList autoSafeFiles() const
    {
        return QDir(dir.path()).entryList(QStringList{"AutoSafe*"}, QDir::Files, QDir::Name);
    }
};

struct RecordingProgress : Progress
{
    void setRange(int lo, int hi) override { range = {lo, hi}; }
    void setValue(int v) override { values.push_back(v); }
    void setText(const QString &t) override { text = t; }
    std::pair<int, int> range;
    std::vector<int> values;
    QString text;
};

QString examplePath(const char *name)
{
    return testsupport::sourcePath(QStringLiteral("examples/") + QLatin1String(name));
}

} // namespace

TEST_F(LoadTest, TheAutoBackupGoesToTheTrash)
{
    options.autoBackup = true;
    QStringList trashed;
    options.moveToTrash = [&](const QString &path) {
        trashed << path;
        return QFile::remove(path);
    };
    doc.modified = true;
    const LoadResult r = ChargerFileVdn(doc, DesignLocation::ofFile(designPath), options, sink);
    EXPECT_TRUE(r.success);
    EXPECT_EQ(trashed, QStringList{dir.filePath("AutoSafe test.vdn")});
    EXPECT_TRUE(autoSafeFiles().isEmpty());
    EXPECT_TRUE(r.backupKept.isEmpty());
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_EQ(testsupport::readFileBytes(designPath), original());
    EXPECT_EQ(cell(Section::General, rows::general::AUTEUR, 1), u"Me");
    EXPECT_FALSE(doc.modified);
}

TEST_F(LoadTest, WithoutATrashTheBackupStaysBesideTheFileAndTheUserIsTold)
{
    options.autoBackup = true;
    options.moveToTrash = [](const QString &) { return false; };
    ASSERT_TRUE(testsupport::writeFileBytes(dir.filePath("AutoSafe test.vdn"), "an older backup"));
    const LoadResult r = ChargerFileVdn(doc, DesignLocation::ofFile(designPath), options, sink);
    EXPECT_TRUE(r.success);
    EXPECT_EQ(r.backupKept, dir.filePath("AutoSafe test (2).vdn"));
    EXPECT_EQ(testsupport::readFileBytes(r.backupKept), original());
    EXPECT_EQ(testsupport::readFileBytes(dir.filePath("AutoSafe test.vdn")), "an older backup");
    ASSERT_EQ(sink.messages.size(), 2u);
    EXPECT_EQ(sink.messages[0].text, u"WARNING - Auto Backup of this file failed...");
    EXPECT_EQ(sink.messages[0].icon, MessageIcon::Information);
    EXPECT_TRUE(sink.messages[1].text.contains(r.backupKept));
    EXPECT_EQ(doc.count(ObjectKind::Bat), 1);
}

TEST_F(LoadTest, TheDesktopTrashTakesTheBackupOrItIsKept)
{
    QTemporaryDir data;
    const QByteArray before = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", data.path().toLocal8Bit());
    options.autoBackup = true;
    const LoadResult r = ChargerFileVdn(doc, DesignLocation::ofFile(designPath), options, sink);
    qputenv("XDG_DATA_HOME", before);
    EXPECT_TRUE(r.success);
    EXPECT_EQ(testsupport::readFileBytes(designPath), original());
    if (r.backupKept.isEmpty()) {
        EXPECT_TRUE(autoSafeFiles().isEmpty());
        EXPECT_TRUE(sink.messages.empty());
    } else {
        EXPECT_EQ(autoSafeFiles(), QStringList{"AutoSafe test.vdn"});
        EXPECT_EQ(sink.messages.size(), 2u);
    }
}

TEST_F(LoadTest, WithoutTheBackupFlagNothingIsCopied)
{
    options.autoBackup = false;
    options.moveToTrash = [](const QString &) {
        ADD_FAILURE() << "no backup expected";
        return true;
    };
    EXPECT_TRUE(ChargerFileVdn(doc, DesignLocation::ofFile(designPath), options, sink).success);
    EXPECT_TRUE(autoSafeFiles().isEmpty());
}

TEST_F(LoadTest, ProgressIsShownWhileLoading)
{
    RecordingProgress progress;
    options.progress = &progress;
    EXPECT_TRUE(ChargerFileVdn(doc, DesignLocation::ofFile(designPath), options, sink).success);
    EXPECT_EQ(progress.text, u"Loading VDN : test.vdn");
    EXPECT_EQ(progress.range, std::make_pair(0, 3000));
    ASSERT_FALSE(progress.values.empty());
    EXPECT_EQ(progress.values.back(), 3000);
}

TEST_F(LoadTest, TheExampleDesignLoadsWithItsOlderForms)
{
    const QString path = examplePath("airfield.vdn");
    const LoadResult r = LectureFileVdn(doc, DesignLocation::ofFile(path), options, sink);
    ASSERT_TRUE(r.success);
    EXPECT_TRUE(r.fs2000Read);
    // The older forms are read without a word: a newcomer's first design says nothing.
    EXPECT_EQ(sink.messages.size(), 0u) << sink.texts().join("\n").toStdString();

    const int counts[] = {2, 2, 2, 2, 2, 3, 4, 3, 5, 1, 1};
    for (ObjectKind kind : AllObjectKinds)
        EXPECT_EQ(doc.count(kind), counts[KindIndex(kind)]) << KindTableOf(kind).code;
    EXPECT_TRUE(doc.dyn2Present);
    EXPECT_TRUE(doc.inclurePresent);
    EXPECT_EQ(doc.macroLineCount(), 2);

    // Older forms, as the reader turns them.
    EXPECT_EQ(doc.reference().number(rows::reference::LATITUDE, 4), 30.25);
    EXPECT_EQ(cell(Section::Scene, rows::scene::ALTITUDE, 1), u"263");
    EXPECT_FALSE(doc.cell(ObjectKind::Pos, 2, rows::POSX, 1).isEmpty());
    EXPECT_EQ(doc.cell(ObjectKind::Ati, 2, rows::POSX, 1).number(), 1414);
    EXPECT_TRUE(doc.cell(ObjectKind::Ati, 2, rows::ati::ANGLE, 1).isEmpty());
    EXPECT_EQ(cell(ObjectKind::Pis, 1, rows::pis::SURFACE, 1), u"1");
    EXPECT_EQ(cell(ObjectKind::Pis, 1, rows::pis::SEUILFIN, 1), u"");
    EXPECT_EQ(cell(ObjectKind::Pis, 1, rows::pis::SIGNALDEBUT, 2), u"NON");
    EXPECT_EQ(cell(ObjectKind::Pis, 1, rows::pis::VASIFIN, 1), u"");
    EXPECT_EQ(cell(ObjectKind::Pis, 1, rows::pis::ILSFIN, 1), u"");
    EXPECT_EQ(doc.point(ObjectKind::Pol, 1, 1).z, 1);
    EXPECT_EQ(cell(ObjectKind::Pol, 2, rows::pol::ALTITUDE, 3), u"3");
    EXPECT_EQ(cell(ObjectKind::Bat, 1, rows::bat::ALTITUDE, 2), u"MAGL");
    EXPECT_EQ(cell(ObjectKind::P3d, 4, rows::p3d::ALTITUDE, 2), u"FTAGL");
    EXPECT_EQ(cell(ObjectKind::Ati, 1, rows::ati::TEXTE, 1), u"Veldrin information, meteo fine, runway 27 in use");
    const QString examples = QFileInfo(path).absolutePath();
    EXPECT_EQ(cell(ObjectKind::P3d, 2, rows::p3d::TYPE, 1), "@" + examples + "/tower.api");
    EXPECT_EQ(cell(ObjectKind::P3d, 4, rows::p3d::TYPE, 1), "@" + examples + "/oldmast.api");
    EXPECT_EQ(cell(ObjectKind::P3d, 5, rows::p3d::TYPE, 1), "@" + examples + "/tower.api");
    EXPECT_EQ(doc.object(ObjectKind::P3d, 2)->cache.macro->description, u"Control tower");
    EXPECT_EQ(cell(ObjectKind::P3d, 2, rows::p3d::TYPE, 4), u"3");
    EXPECT_EQ(doc.macroLines[1].text(1, 1), u"beacon.api");
    EXPECT_EQ(doc.fs2000.exclLong2, u"E007 33.00000");
    EXPECT_EQ(CollectDesignTextures(doc).mid(0, 1), QStringList{"veldr002.oav"});
}

TEST_F(LoadTest, EveryExampleDesignGivesTheSameBytesWhenSavedLoadedAndSavedAgain)
{
    QDirIterator it(testsupport::sourcePath("examples"), QStringList{"*.vdn"}, QDir::Files);
    int examples = 0;
    while (it.hasNext()) {
        const QString example = it.next();
        ++examples;
        ASSERT_TRUE(LectureFileVdn(doc, DesignLocation::ofFile(example), options, sink).success) << example.toStdString();
        const DesignLocation a = DesignLocation::ofFile(dir.filePath("a.vdn"));
        ASSERT_TRUE(SaveDesign(doc, a, {}, sink));
        ASSERT_TRUE(LectureFileVdn(doc, a, options, sink).success);
        const DesignLocation b = DesignLocation::ofFile(dir.filePath("b.vdn"));
        ASSERT_TRUE(SaveDesign(doc, b, {}, sink));
        const QByteArray first = testsupport::readFileBytes(a.path);
        const QByteArray second = testsupport::readFileBytes(b.path);
        EXPECT_EQ(first.mid(first.indexOf('\n')), second.mid(second.indexOf('\n'))) << example.toStdString();
        EXPECT_GT(first.size(), 1000);
    }
    EXPECT_GE(examples, 1);
}
