// The example design with an object of every kind: its whole source against
// the expected file, checked line by line against the source templates.

#include "GenTestSupport.h"

#include "TestSupport.h"

#include "designfile/DesignReader.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>

using namespace gentest;

namespace {

// The example copied into a folder of its own, with the macro file it names.
class EveryKind : public ::testing::Test
{
protected:
    // Copies the example design and its macro file into a fresh temporary folder, so generation
    // writes its output there. The load must succeed, or every test in this fixture stops.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        for (const char *name : {"every_kind.vdn", "tower.api"})
            ASSERT_TRUE(QFile::copy(testsupport::sourcePath(QStringLiteral("examples/") + QLatin1String(name)),
                                    dir.filePath(QLatin1String(name))));
        LoadOptions options;
        options.fsVersion = FsVersionFs2000;
        options.autoBackup = false;
        const LoadResult loaded = LectureFileVdn(
            doc, DesignLocation::ofFile(dir.filePath(QStringLiteral("every_kind.vdn"))), options, sink);
        ASSERT_TRUE(loaded.success);

        // Fixing the folder, title, version, timestamp and C locale makes the generated source
        // reproducible byte for byte.
        settings.designFolder = dir.path();
        settings.designTitle = QStringLiteral("every_kind.vdn");
        settings.programFolder = QStringLiteral("/opt/veldrin");
        settings.fsVersion = kFs2000;
        settings.timestamp = QDateTime(QDate(2024, 6, 1), QTime(10, 0, 0), QTimeZone::utc());
        settings.locale = QLocale::c();
    }

    // The folder is declared first, so it is destroyed after every member that may refer to files
    // in it.
    QTemporaryDir dir;
    SceneryDocument doc;
    GenerationState state;
    GenerationSettings settings;
    testsupport::RecordingSink sink;
    NullProgress progress;
};

} // namespace

TEST_F(EveryKind, WholeSourceMatchesTheCheckedFile)
{
    ASSERT_TRUE(GenerateSourceFile(doc, state, settings, sink, progress));
    EXPECT_TRUE(sink.messages.empty()) << sink.texts().join(u'\n').toStdString();

    // The output must use CRLF line ends only and must end with one.
    QByteArray bytes = testsupport::readFileBytes(dir.filePath(QStringLiteral("every_kind.tvx")));
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    EXPECT_FALSE(QByteArray(bytes).replace("\r\n", "").contains('\n'));
    // The folder of the design is written as "<DESIGN>" in the expected file.
    bytes.replace(QFile::encodeName(dir.path()), "<DESIGN>");
    const QByteArray expected = testsupport::readFileBytes(testsupport::sourcePath(QStringLiteral("tests/generator/data/every_kind.tvx")));
    // On a mismatch, the actual bytes are saved in the working folder.
    if (bytes != expected) {
        // Left for comparing by hand.
        QFile actual(QDir::current().filePath(QStringLiteral("every_kind.actual.tvx")));
        if (actual.open(QIODevice::WriteOnly))
            actual.write(bytes);
    }
    // Splitting on CRLF leaves an empty last item after the final CRLF. It is dropped so both
    // lists end on the last real line.
    auto lines = [](const QByteArray &b) {
        QStringList l = QString::fromLatin1(b).split(QStringLiteral("\r\n"));
        if (!l.isEmpty() && l.last().isEmpty())
            l.removeLast();
        return l;
    };
    expectLines(lines(bytes), lines(expected));
    // The byte comparison also catches a difference in the final CRLF, which the line lists hide.
    EXPECT_TRUE(bytes == expected);
}

TEST_F(EveryKind, EveryKindOfObjectIsInTheDesign)
{
    // Every listed object kind must appear at least once in the example, and its code names the
    // kind that is missing.
    for (ObjectKind kind : {ObjectKind::Pos, ObjectKind::Ati, ObjectKind::Ndb, ObjectKind::Vor, ObjectKind::Pis,
                            ObjectKind::Pol, ObjectKind::Rte, ObjectKind::Bat, ObjectKind::P3d, ObjectKind::Dyn,
                            ObjectKind::Fue})
        EXPECT_GT(doc.count(kind), 0) << KindTableOf(kind).code;
    EXPECT_TRUE(doc.dyn2Present);
    EXPECT_TRUE(doc.inclurePresent);
    EXPECT_FALSE(doc.scene().text(rows::scene::EXCLUSION, 1).isEmpty());
}
