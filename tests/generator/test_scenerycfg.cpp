// Registering the scenery in the simulator's Scenery.cfg: finding the area by
// title, writing the entry in place or at the end, the entry file, the backup,
// and failures that leave the user's file whole.

#include "generator/SceneryCfg.h"
#include "generator/SourceText.h"

#include "Recorders.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace veldrin;
using testsupport::RecordingSink;

namespace {

// A Scenery.cfg with mixed line ends, a last line without a line end, and
// layers up to 41.
const QByteArray kCfg =
    "[General]\r\n"
    "Title=FS2000 World Scenery\r\n"
    "\r\n"
    "[Area.001]\r\n"
    "Title=Default Terrain\r\n"
    "Local=Scenery\\World\r\n"
    "Layer=1\r\n"
    "Active=TRUE\r\n"
    "\n"
    "[Area.041]\n"
    "Title=Some Airport\n"
    "Layer=41\n"
    "Active=FALSE";

// The area of this scenery, already registered as layer 42 (its header in
// other letter case), with lines of its own that the edit keeps.
const QByteArray kRegistered =
    "[General]\r\n"
    "Title=FS2000 World Scenery\r\n"
    "\r\n"
    "[AREA.042]\r\n"
    "title = every kind field\r\n"
    "Local=C:\\Old\\Place\r\n"
    "GROUP=Veldrin\r\n"
    "Layer=42\r\n"
    "Active=FALSE\r\n"
    "ID=1001\r\n"
    "Exclude=old\r\n"
    "Flatten.0=old\r\n"
    "FLATTEN.1=100,N1,E1,N2,E2,N3,E3,N4,E4\r\n"
    "a line without equals\r\n"
    "\r\n"
    "[Area.043]\r\n"
    "Title=After\r\n"
    "Layer=43\r\n";

// Each test gets an empty temporary folder as the simulator folder, where Scenery.cfg,
// scenerytmp.cfg and the backup copies are made. edit() runs the whole edit with the fixture's
// title, settings, options and sink.
class SceneryCfgTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Nothing else can work without the temporary folder, so a failure stops the test here.
        ASSERT_TRUE(dir.isValid());
        options.fsDirectory = dir.path();
        // The trailing backslash of this folder is dropped in the Local line of the entry.
        options.bglDirectory = QStringLiteral("C:\\FS2000\\Addon Scenery\\Every\\");
        // The entry file goes into a design subfolder, created on the next line so the edit can
        // write there.
        options.xclPath = dir.filePath(QStringLiteral("design/every.xcl"));
        QDir(dir.path()).mkpath(QStringLiteral("design"));
        // The desktop's trash is not used by the tests: moved copies are recorded.
        options.files.moveToTrash = [this](const QString &path) {
            trashed << path;
            trashedBytes << testsupport::readFileBytes(path);
            return QFile::remove(path);
        };
    }

    QString cfgPath() const { return dir.filePath(QStringLiteral("Scenery.cfg")); }
    // The new content is written here first. It then replaces Scenery.cfg, or stays here when that
    // cannot be done.
    QString tmpPath() const { return dir.filePath(QStringLiteral("scenerytmp.cfg")); }
    QByteArray cfg() const { return testsupport::readFileBytes(cfgPath()); }
    void writeCfg(const QByteArray &bytes) { ASSERT_TRUE(testsupport::writeFileBytes(cfgPath(), bytes)); }
    // layer goes in as the layer asked for and comes out as the layer used. Callers pass 0 when no
    // layer is asked.
    SceneryCfgResult edit(int &layer) { return EditSceneryCfg(title, layer, fs, options, sink); }

    QTemporaryDir dir;
    SceneryCfgOptions options;
    Fs2000Settings fs;
    // kRegistered holds this title in lower case with spaces around '=', and the edit still finds
    // it.
    QString title = QStringLiteral("Every Kind Field");
    RecordingSink sink;
    QStringList trashed;
    // trashedBytes[i] holds the bytes of trashed[i].
    QList<QByteArray> trashedBytes;
};

// Every line, the last included, gets end, the same way the edit writes its entry lines.
QByteArray entryBytes(const QStringList &lines, const char *end)
{
    QByteArray out;
    for (const QString &l : lines)
        out += l.toLatin1() + end;
    return out;
}

} // namespace

// ---- finding an area by its title

TEST_F(SceneryCfgTest, FindSceneryByTitle)
{
    // Titles match without regard to letter case, and spaces around the searched title are
    // trimmed.
    writeCfg(kCfg);
    int layer = 0;
    EXPECT_TRUE(FindSceneryByTitle(cfgPath(), QStringLiteral("some airport"), layer));
    EXPECT_EQ(layer, 41);
    EXPECT_TRUE(FindSceneryByTitle(cfgPath(), QStringLiteral("  Default Terrain "), layer));
    EXPECT_EQ(layer, 1);
    // Not found: the highest layer.
    EXPECT_FALSE(FindSceneryByTitle(cfgPath(), QStringLiteral("Elsewhere"), layer));
    EXPECT_EQ(layer, 41);
    // A file that cannot be read: 99.
    EXPECT_FALSE(FindSceneryByTitle(dir.filePath(QStringLiteral("none.cfg")), QStringLiteral("Elsewhere"), layer));
    EXPECT_EQ(layer, 99);
}

// A title counts only with a Layer in the same area, in either order. Lonely's area has no Layer,
// so it is not found even though Layer=6 follows in the next area, and the highest layer, 7, comes
// back. Late has its Layer before its Title and is still found.
TEST_F(SceneryCfgTest, TitleAndLayerMustShareTheirArea)
{
    writeCfg("[Area.005]\r\nTitle=Lonely\r\n[Area.006]\r\nLayer=6\r\n[Area.007]\r\nLayer=7\r\nTitle=Late\r\n");
    int layer = 0;
    EXPECT_FALSE(FindSceneryByTitle(cfgPath(), QStringLiteral("Lonely"), layer));
    EXPECT_EQ(layer, 7);
    EXPECT_TRUE(FindSceneryByTitle(cfgPath(), QStringLiteral("LATE"), layer));
    EXPECT_EQ(layer, 7);
}

TEST_F(SceneryCfgTest, FileIsFoundWithoutRegardToLetterCase)
{
    // FindSceneryCfg returns the path with the file's own letters.
    ASSERT_TRUE(testsupport::writeFileBytes(dir.filePath(QStringLiteral("SCENERY.CFG")), kCfg));
    EXPECT_EQ(FindSceneryCfg(dir.path()), dir.filePath(QStringLiteral("SCENERY.CFG")));
    int layer = 0;
    EXPECT_EQ(edit(layer), SceneryCfgResult::Replaced);
    EXPECT_TRUE(testsupport::readFileBytes(dir.filePath(QStringLiteral("SCENERY.CFG"))).endsWith("Local=C:\\FS2000\\Addon Scenery\\Every\r\n"));
    // The edit worked on SCENERY.CFG and made no second file beside it.
    EXPECT_FALSE(QFileInfo::exists(cfgPath()));
}

// ---- the entry

TEST(SceneryCfgEntry, LinesOfTheEntry)
{
    // The title is trimmed, the layer is padded to three digits, and the trailing slash is dropped
    // from Local. Exclusion and flattening lines appear only when their flags are set.
    Fs2000Settings fs;
    EXPECT_EQ(SceneryCfgEntry(QStringLiteral("  My Field "), 7, fs, QStringLiteral("/fs/Addon/My/")),
              QStringList({"[Area.007]", "Title=My Field", "Layer=7", "Active=TRUE", "Local=/fs/Addon/My"}));

    fs.excludeFlag = 1;
    fs.exclLat1 = QStringLiteral("N47 31.00000");
    fs.exclLong1 = QStringLiteral("E007 30.00000");
    fs.exclLat2 = QStringLiteral("N47 29.50000");
    fs.exclLong2 = QStringLiteral("E007 33.00000");
    fs.exclAll = 1;
    fs.exclNdb = 1;
    fs.flattenFlag = 1;
    fs.flatElev = 263.5;
    // Numbered corners make the order of the pairs in Flatten.0 checkable.
    for (int k = 0; k < 4; ++k) {
        fs.flatLat[k] = QStringLiteral("N%1").arg(k + 1);
        fs.flatLong[k] = QStringLiteral("E%1").arg(k + 1);
    }
    const QStringList entry = SceneryCfgEntry(QStringLiteral("F"), 123, fs, QStringLiteral("C:\\FS\\Addon\\"));
    EXPECT_EQ(entry[0], QStringLiteral("[Area.123]"));
    EXPECT_EQ(entry[4], QStringLiteral("Local=C:\\FS\\Addon"));
    // All and NDB both set: only ",all".
    EXPECT_EQ(entry[5], QStringLiteral("Exclude=N47 31.00000,E007 30.00000,N47 29.50000,E007 33.00000,all"));
    // Flatten.0 is the elevation followed by the four corner pairs.
    EXPECT_EQ(entry[6], QStringLiteral("Flatten.0=263.5,N1,E1,N2,E2,N3,E3,N4,E4"));

    // The exclusion kinds follow the four coordinates in the order objects, vors, ndbs. When none
    // is set, nothing follows them.
    struct Case { int objects, vors, ndbs; const char *tail; };
    const Case cases[] = {{1, 0, 0, ",objects"}, {0, 1, 1, ",vors,ndbs"}, {1, 1, 1, ",objects,vors,ndbs"},
                          {0, 0, 0, ""}};
    // exclAll would hide the separate kinds, so it is cleared first.
    fs.exclAll = 0;
    for (const Case &c : cases) {
        fs.exclObject = c.objects;
        fs.exclVor = c.vors;
        fs.exclNdb = c.ndbs;
        EXPECT_TRUE(SceneryCfgEntry(QStringLiteral("F"), 1, fs, QString())[5].endsWith(
            QStringLiteral("E007 33.00000") + QLatin1String(c.tail)))
            << c.tail;
    }
}

// CR and LF inside any text become spaces and cannot start a line: CR LF gives two spaces and a
// lone LF one. Local also loses its trailing backslash.
TEST(SceneryCfgEntry, TextsCannotAddLines)
{
    Fs2000Settings fs;
    fs.excludeFlag = 1;
    fs.exclLat1 = QStringLiteral("N47\r\n[Area.001]");
    const QStringList entry =
        SceneryCfgEntry(QStringLiteral("Evil\r\n[Area.001]\nTitle=Other"), 3, fs, QStringLiteral("C:\\FS\n\rX\\"));
    for (const QString &line : entry)
        EXPECT_FALSE(line.contains(u'\r') || line.contains(u'\n')) << line.toStdString();
    EXPECT_EQ(entry[1], QStringLiteral("Title=Evil  [Area.001] Title=Other"));
    EXPECT_EQ(entry[4], QStringLiteral("Local=C:\\FS  X"));

    struct Case { const char *text; const char *line; };
    // ConfigText turns a tab into a space, trims the ends, and keeps quotes, semicolons and
    // brackets. The character 0x7f alone gives an empty text.
    const Case cases[] = {{"a\tb", "a b"}, {" x ", "x"}, {"a\"b;(c)", "a\"b;(c)"}, {"\x7f", ""}};
    for (const Case &c : cases)
        EXPECT_EQ(ConfigText(QString::fromLatin1(c.text)).toStdString(), c.line);
}

// ---- editing Scenery.cfg

TEST_F(SceneryCfgTest, FirstRegistrationIsAppendedWithTheNextLayer)
{
    writeCfg(kCfg);
    int layer = 0;
    // The next layer is one above the highest found: 41 + 1 = 42.
    ASSERT_EQ(edit(layer), SceneryCfgResult::Replaced);
    EXPECT_EQ(layer, 42);
    // Every line of the file keeps its bytes; the last one gets its line end, then
    // an empty line and the entry (in the file's first line end).
    const QStringList entry = {"[Area.042]", "Title=Every Kind Field", "Layer=42", "Active=TRUE",
                               "Local=C:\\FS2000\\Addon Scenery\\Every"};
    EXPECT_EQ(cfg(), kCfg + "\r\n" + "\r\n" + entryBytes(entry, "\r\n"));
    // The temporary file is gone once the new content stands in Scenery.cfg.
    EXPECT_FALSE(QFileInfo::exists(tmpPath()));
    // The entry file.
    EXPECT_EQ(testsupport::readFileBytes(options.xclPath),
              "SCENERY.CFG Entries for Scenery Created with Veldrin v2.60\r\n"
              "Caution - Layer Number in your file will likely be different - Read Installation Instructions\r\n"
              "\r\n"
                  + entryBytes(entry, "\r\n"));
    // The backup went to the trash with the old content.
    ASSERT_EQ(trashed.size(), 1);
    EXPECT_EQ(trashed[0], dir.filePath(QStringLiteral("AutoSafe Scenery.cfg")));
    EXPECT_EQ(trashedBytes[0], kCfg);
    // A first registration that works writes no message.
    EXPECT_TRUE(sink.messages.empty());
}

TEST_F(SceneryCfgTest, ALayerTooHighToFollowIsNotCounted)
{
    // 999999999 + 1 could not be read back as a layer: the registration would be
    // made again at every build.
    writeCfg("[Area.001]\r\nTitle=Other\r\nLayer = 999999999=9984\r\n[Area.002]\r\nTitle=x\r\nLayer=3\r\n");
    int layer = 0;
    ASSERT_EQ(edit(layer), SceneryCfgResult::Replaced);
    // The unreadable layer is ignored, so the next layer comes from Layer=3, giving 3 + 1 = 4. The
    // lookup below finds the title at that same layer.
    EXPECT_EQ(layer, 4);
    int found = 0;
    EXPECT_TRUE(FindSceneryByTitle(cfgPath(), title, found));
    EXPECT_EQ(found, 4);
}

TEST_F(SceneryCfgTest, LineEndsOfTheFileAreKept)
{
    // A file with LF only gets its entry in LF as well. Its last line already ends, so just one
    // empty line goes before the entry.
    writeCfg("[Area.003]\nTitle=A\nLayer=3\n");
    int layer = 0;
    ASSERT_EQ(edit(layer), SceneryCfgResult::Replaced);
    EXPECT_EQ(cfg(), QByteArray("[Area.003]\nTitle=A\nLayer=3\n\n[Area.004]\nTitle=Every Kind Field\nLayer=4\n"
                                "Active=TRUE\nLocal=C:\\FS2000\\Addon Scenery\\Every\n"));
}

// When the title is already there at the asked layer, its area is rewritten in place. The header
// becomes Area.042 and the entry's lines come first. The old Title, Local, Layer, Active, Exclude
// and Flatten.0 lines are dropped. GROUP, ID, FLATTEN.1 and the line without '=' stay in their
// order, and the areas around keep their bytes.
TEST_F(SceneryCfgTest, RegisteringAgainRewritesTheAreaInPlace)
{
    writeCfg(kRegistered);
    fs.excludeFlag = 1;
    fs.exclLat1 = QStringLiteral("N1");
    fs.exclLong1 = QStringLiteral("E1");
    fs.exclLat2 = QStringLiteral("N2");
    fs.exclLong2 = QStringLiteral("E2");
    fs.exclVor = 1;
    fs.flattenFlag = 1;
    // No corners are set, so Flatten.0 is 100 followed by eight empty fields.
    fs.flatElev = 100;
    int layer = 42;
    ASSERT_EQ(edit(layer), SceneryCfgResult::Replaced);
    EXPECT_EQ(layer, 42);
    EXPECT_EQ(cfg(), QByteArray("[General]\r\n"
                                "Title=FS2000 World Scenery\r\n"
                                "\r\n"
                                "[Area.042]\r\n"
                                "Title=Every Kind Field\r\n"
                                "Layer=42\r\n"
                                "Active=TRUE\r\n"
                                "Local=C:\\FS2000\\Addon Scenery\\Every\r\n"
                                "Exclude=N1,E1,N2,E2,vors\r\n"
                                "Flatten.0=100,,,,,,,,\r\n"
                                "GROUP=Veldrin\r\n"
                                "ID=1001\r\n"
                                "FLATTEN.1=100,N1,E1,N2,E2,N3,E3,N4,E4\r\n"
                                "a line without equals\r\n"
                                "\r\n"
                                "[Area.043]\r\n"
                                "Title=After\r\n"
                                "Layer=43\r\n"));
}

// An asked layer that differs from the title's layer stops everything before writing. The file,
// the temporary file, the entry file and the trash are untouched, layer keeps 12, and one warning
// names both layers.
TEST_F(SceneryCfgTest, LayerMismatchTouchesNothing)
{
    writeCfg(kRegistered);
    int layer = 12;
    EXPECT_EQ(edit(layer), SceneryCfgResult::LayerMismatch);
    EXPECT_EQ(layer, 12);
    EXPECT_EQ(cfg(), kRegistered);
    EXPECT_FALSE(QFileInfo::exists(tmpPath()));
    EXPECT_FALSE(QFileInfo::exists(options.xclPath));
    EXPECT_TRUE(trashed.isEmpty());
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].title, QStringLiteral("Veldrin Error"));
    EXPECT_EQ(sink.messages[0].icon, MessageIcon::Warning);
    EXPECT_EQ(sink.messages[0].text,
              QStringLiteral("ERROR - Layer mismatch - Layer Number in Section General specified as 12 but scenery of "
                             "the same title found in Scenery.cfg as layer 42.  Possible Duplicate Scenery Names.  "
                             "Scenery.cfg file editing aborted..."));
}

// With no Scenery.cfg the edit writes nothing and layer keeps 3. The message carries the
// Information icon, though its title says Error.
TEST_F(SceneryCfgTest, MissingFileWritesNothing)
{
    int layer = 3;
    EXPECT_EQ(edit(layer), SceneryCfgResult::NotFound);
    EXPECT_EQ(layer, 3);
    EXPECT_FALSE(QFileInfo::exists(tmpPath()));
    EXPECT_FALSE(QFileInfo::exists(options.xclPath));
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].icon, MessageIcon::Information);
    EXPECT_EQ(sink.messages[0].title, QStringLiteral("Veldrin Error"));
    EXPECT_EQ(sink.messages[0].text, QStringLiteral("ERROR - Cannot Edit Scenery.CFG file in ") + dir.path()
                                         + QStringLiteral(", File Not Found.  Correct Configuration for FS Version "
                                                          "or FS Directory in Preferences."));
}

// With autoEdit off, the new content goes to scenerytmp.cfg beside the untouched file and no
// backup is made. The entry file is still written.
TEST_F(SceneryCfgTest, WithoutAutoEditTheNewContentWaitsBeside)
{
    writeCfg(kCfg);
    options.autoEdit = false;
    int layer = 0;
    EXPECT_EQ(edit(layer), SceneryCfgResult::WrittenBeside);
    EXPECT_EQ(cfg(), kCfg);
    EXPECT_TRUE(testsupport::readFileBytes(tmpPath()).startsWith(kCfg));
    EXPECT_TRUE(testsupport::readFileBytes(tmpPath()).endsWith("Active=TRUE\r\nLocal=C:\\FS2000\\Addon Scenery\\Every\r\n"));
    EXPECT_TRUE(trashed.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(options.xclPath));
}

// Each CR LF in the title becomes two spaces, so the file gains exactly one area header, its own.
// Editing again with layer 42 finds that area and leaves the bytes as they were.
TEST_F(SceneryCfgTest, TitleCannotForgeAnArea)
{
    writeCfg(kCfg);
    title = QStringLiteral("Evil\r\n[Area.001]\r\nTitle=Default Terrain");
    int layer = 0;
    ASSERT_EQ(edit(layer), SceneryCfgResult::Replaced);
    const QByteArray after = cfg();
    EXPECT_EQ(after.count("\n["), kCfg.count("\n[") + 1);
    EXPECT_TRUE(after.contains("\r\nTitle=Evil  [Area.001]  Title=Default Terrain\r\n"));
    // Registering the same title again finds its area.
    int again = 42;
    EXPECT_EQ(edit(again), SceneryCfgResult::Replaced);
    EXPECT_EQ(cfg(), after);
}

// ---- failures leave the user's file whole

TEST_F(SceneryCfgTest, FailureInTheMiddleOfWritingLeavesTheOriginalWhole)
{
    // The write hook stores half the bytes and then reports failure. The edit fails, Scenery.cfg
    // keeps its bytes, and the half-written temporary file is removed. The messages carry both the
    // error text and the temporary path.
    writeCfg(kCfg);
    // The disk fills up after half of the new content.
    options.files.write = [](const QString &path, const QByteArray &bytes, QString &error) {
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write(bytes.left(bytes.size() / 2));
        error = QStringLiteral("No space left on device");
        return false;
    };
    int layer = 0;
    EXPECT_EQ(edit(layer), SceneryCfgResult::Failed);
    EXPECT_EQ(cfg(), kCfg);
    EXPECT_FALSE(QFileInfo::exists(tmpPath()));
    ASSERT_FALSE(sink.messages.empty());
    EXPECT_TRUE(sink.texts().join(u'\n').contains(QStringLiteral("No space left on device")));
    EXPECT_TRUE(sink.texts().join(u'\n').contains(tmpPath()));
}

TEST_F(SceneryCfgTest, FailureOfTheReplacementLeavesTheOriginalWholeAndTheNewContentBeside)
{
    writeCfg(kCfg);
    // When the final replacement fails, the new content stays in scenerytmp.cfg and two messages
    // follow: a fixed warning, then one holding the error text.
    options.files.replace = [](const QString &, const QString &, QString &error) {
        error = QStringLiteral("Permission denied");
        return false;
    };
    int layer = 0;
    EXPECT_EQ(edit(layer), SceneryCfgResult::Failed);
    EXPECT_EQ(cfg(), kCfg);
    EXPECT_TRUE(testsupport::readFileBytes(tmpPath()).endsWith("Local=C:\\FS2000\\Addon Scenery\\Every\r\n"));
    const QStringList texts = sink.texts();
    ASSERT_EQ(texts.size(), 2);
    EXPECT_EQ(texts[0], QStringLiteral("ERROR - Cannot edit Scenery.CFG file due to file access problem.  File may be "
                                       "write protected.  New Scenery.CFG file is saves as SceneryTMP.CFG"));
    EXPECT_EQ(sink.messages[0].icon, MessageIcon::Warning);
    EXPECT_TRUE(texts[1].contains(QStringLiteral("Permission denied")));
}

TEST_F(SceneryCfgTest, ReplacingKeepsTheFilePermissions)
{
    writeCfg(kCfg);
    const auto perms = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
    ASSERT_TRUE(QFile::setPermissions(cfgPath(), perms));
    int layer = 0;
    ASSERT_EQ(edit(layer), SceneryCfgResult::Replaced);
    // The mask also covers ReadOther and WriteOther, so the check fails if the replacement added
    // permissions the old file did not have.
    EXPECT_EQ(QFile::permissions(cfgPath()) & (QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                               | QFileDevice::ReadOther | QFileDevice::WriteOther),
              perms);
}

// ---- the backup

TEST_F(SceneryCfgTest, BackupGoesToTheTrash)
{
    writeCfg(kCfg);
    // The copy is made as AutoSafe Scenery.cfg beside the file and handed to the trash hook. When
    // the move works, nothing is kept and nothing is reported.
    const BackupResult r = BackupToRecycleBin(cfgPath(), sink, options.files.moveToTrash);
    EXPECT_TRUE(r.ok);
    EXPECT_TRUE(r.keptCopy.isEmpty());
    EXPECT_EQ(trashed, QStringList{dir.filePath(QStringLiteral("AutoSafe Scenery.cfg"))});
    EXPECT_EQ(trashedBytes[0], kCfg);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("AutoSafe Scenery.cfg"))));
    EXPECT_TRUE(sink.messages.empty());
}

TEST_F(SceneryCfgTest, WithoutATrashTheBackupStaysBesideAndTheUserIsTold)
{
    writeCfg(kCfg);
    const auto noTrash = [](const QString &) { return false; };
    // When the trash refuses, the copy stays beside the file and ok stays true. Two messages
    // follow: a fixed warning, then one giving the copy's path.
    const BackupResult r = BackupToRecycleBin(cfgPath(), sink, noTrash);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.keptCopy, dir.filePath(QStringLiteral("AutoSafe Scenery.cfg")));
    EXPECT_EQ(testsupport::readFileBytes(r.keptCopy), kCfg);
    ASSERT_EQ(sink.messages.size(), 2u);
    EXPECT_EQ(sink.messages[0].text, QStringLiteral("WARNING - Auto Backup of this file failed..."));
    EXPECT_EQ(sink.messages[0].icon, MessageIcon::Information);
    EXPECT_TRUE(sink.messages[1].text.contains(r.keptCopy));

    // A second backup of the same bytes uses that copy again (runs stopped
    // halfway do not pile copies up); one of other bytes never overwrites it.
    const BackupResult same = BackupToRecycleBin(cfgPath(), sink, noTrash);
    EXPECT_EQ(same.keptCopy, r.keptCopy);
    writeCfg(kCfg + "; changed\r\n");
    const BackupResult second = BackupToRecycleBin(cfgPath(), sink, noTrash);
    // The first copy holds other bytes, so a second name with (2) is used and the first copy keeps
    // its content.
    EXPECT_EQ(second.keptCopy, dir.filePath(QStringLiteral("AutoSafe Scenery (2).cfg")));
    EXPECT_EQ(testsupport::readFileBytes(r.keptCopy), kCfg);

    // The whole edit goes on with the backup beside the file.
    writeCfg(kCfg + "; changed again\r\n");
    options.files.moveToTrash = noTrash;
    int layer = 0;
    EXPECT_EQ(edit(layer), SceneryCfgResult::Replaced);
    // The third distinct content gets the name with (3), and the edit itself still succeeds.
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("AutoSafe Scenery (3).cfg"))));
}

TEST_F(SceneryCfgTest, FileThatDoesNotExistNeedsNoBackup)
{
    // A file that does not exist needs no copy, so there is no trash call and no message.
    const BackupResult r = BackupToRecycleBin(cfgPath(), sink, options.files.moveToTrash);
    EXPECT_TRUE(r.ok);
    EXPECT_TRUE(trashed.isEmpty());
    EXPECT_TRUE(sink.messages.empty());
}

// A folder or a FIFO at the place of Scenery.cfg counts as not found. The usual message gets a
// second line with the path and what is there. mkfifo comes from sys/stat.h.
TEST_F(SceneryCfgTest, ASceneryCfgThatIsNoFileIsNotFoundAndSaysWhatItIs)
{
    struct Case
    {
        const char *what;
        std::function<void(const QString &)> make;
        QString reason;
    } const cases[] = {
        {"folder", [](const QString &p) { QDir().mkpath(p); }, QStringLiteral(" is a folder, not a file.")},
        {"FIFO", [](const QString &p) { ::mkfifo(QFile::encodeName(p).constData(), 0600); },
         QStringLiteral(" is not a regular file (a FIFO, a device or a socket).")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The sink belongs to the fixture, so it is emptied before each case.
        sink.messages.clear();
        // Named in another letter case, as Windows folders often are.
        const QString path = dir.filePath(QStringLiteral("SCENERY.CFG"));
        c.make(path);
        int layer = 3;
        EXPECT_EQ(edit(layer), SceneryCfgResult::NotFound);
        EXPECT_EQ(layer, 3);
        EXPECT_FALSE(QFileInfo::exists(tmpPath()));
        ASSERT_EQ(sink.messages.size(), 1u);
        // The usual text stands first; the second line says what is there.
        EXPECT_EQ(sink.messages[0].text,
                  QStringLiteral("ERROR - Cannot Edit Scenery.CFG file in ") + dir.path()
                      + QStringLiteral(", File Not Found.  Correct Configuration for FS Version or FS Directory in "
                                       "Preferences.\n")
                      + path + c.reason);
        // Either kind may be at the path, so both removals are tried.
        QDir(path).removeRecursively();
        QFile::remove(path);
    }
}

TEST_F(SceneryCfgTest, AnEditPlannedBeforeTheInstallationIsAppliedAfterIt)
{
    writeCfg(kCfg);
    // Planning reads the file and chooses the layer, 42 when 0 is asked. Applying then does the
    // edit and reports its result and layer.
    const SceneryCfgPlan plan = PlanSceneryCfgEdit(title, 0, fs, options, sink);
    ASSERT_TRUE(plan.ready);
    EXPECT_EQ(plan.layer, 42);
    // Planning writes nothing.
    EXPECT_EQ(cfg(), kCfg);
    EXPECT_FALSE(QFileInfo::exists(tmpPath()));
    EXPECT_TRUE(trashed.isEmpty());

    const SceneryCfgApplied applied = ApplySceneryCfgEdit(plan, options, sink);
    EXPECT_EQ(applied.result, SceneryCfgResult::Replaced);
    EXPECT_EQ(applied.layer, 42);
    EXPECT_TRUE(cfg().endsWith("[Area.042]\r\nTitle=Every Kind Field\r\nLayer=42\r\nActive=TRUE\r\n"
                               "Local=C:\\FS2000\\Addon Scenery\\Every\r\n"))
        << cfg().toStdString();

    // Another program registered a scenery meanwhile: the edit is worked out
    // again from the file as it is then, and the layer follows.
    writeCfg(kCfg);
    const SceneryCfgPlan second = PlanSceneryCfgEdit(title, 0, fs, options, sink);
    writeCfg(kCfg + "\r\n[Area.050]\r\nTitle=Other\r\nLayer=50\r\n");
    const SceneryCfgApplied again = ApplySceneryCfgEdit(second, options, sink);
    EXPECT_EQ(again.result, SceneryCfgResult::Replaced);
    // 50 + 1: the layer follows the Area.050 added after planning.
    EXPECT_EQ(again.layer, 51);
    EXPECT_TRUE(cfg().contains("[Area.050]\r\nTitle=Other\r\n"));
    EXPECT_TRUE(cfg().contains("[Area.051]\r\nTitle=Every Kind Field\r\nLayer=51\r\n"));
}
