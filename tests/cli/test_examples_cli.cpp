// Every shipped example design, run through the headless commands as a user
// would: it loads, it gives a TORVEX source and it draws. The examples are
// copied into an ordinary folder and into a folder whose name holds a blank,
// where the source names the design's own files from the design's folder.

#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>

namespace {

// Messages an example gives on purpose; anything else on standard error fails
// the test. Each text is a part of one message line.
struct Expected
{
    QStringList load;       // when it is read (every command reads it)
    QStringList generate;   // warnings of the source generation
};

const std::map<QString, Expected> &expectedMessages()
{
    // The shipped examples open without a word: a newcomer's first design
    // greets them with no message box.
    static const std::map<QString, Expected> m = {};
    return m;
}

struct CommandRun
{
    int exitCode = -1;
    QString out;
    QStringList err;   // the lines of standard error
};

class ExamplesCli : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("config"))));
        const QDir examples(testsupport::sourcePath(QStringLiteral("examples")));
        designs = examples.entryList({QStringLiteral("*.vdn")}, QDir::Files, QDir::Name);
        ASSERT_FALSE(designs.isEmpty());
        for (const QString &folder : {plain(), blank()}) {
            ASSERT_TRUE(QDir().mkpath(folder));
            for (const QString &file : examples.entryList(QDir::Files))
                ASSERT_TRUE(QFile::copy(examples.filePath(file), folder + u'/' + file)) << file.toStdString();
        }
    }

    QString plain() const { return dir.filePath(QStringLiteral("designs")); }
    QString blank() const { return dir.filePath(QStringLiteral("My Sceneries")); }

    CommandRun veldrin(const QStringList &arguments)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("SOURCE_DATE_EPOCH"), QStringLiteral("1700000000"));
        p.setProcessEnvironment(env);
        p.start(QDir(testsupport::binaryDir()).filePath(QStringLiteral("veldrin")), arguments);
        CommandRun r;
        if (!p.waitForFinished(120000))
            return r;
        r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        r.out = QString::fromLocal8Bit(p.readAllStandardOutput());
        r.err = QString::fromLocal8Bit(p.readAllStandardError()).split(u'\n', Qt::SkipEmptyParts);
        return r;
    }

    // Every line of standard error is one of the expected messages, and every
    // expected message is there.
    static void expectMessages(const CommandRun &r, const QStringList &expected, const QString &what)
    {
        for (const QString &line : r.err) {
            bool known = false;
            for (const QString &e : expected)
                known = known || line.contains(e);
            EXPECT_TRUE(known) << what.toStdString() << ": unexpected message: " << line.toStdString();
        }
        for (const QString &e : expected)
            EXPECT_TRUE(r.err.join(u'\n').contains(e)) << what.toStdString() << ": missing message: " << e.toStdString();
    }

    QTemporaryDir dir;
    QStringList designs;
};

QStringList sourceLines(const QString &path)
{
    return QString::fromLatin1(testsupport::readFileBytes(path)).split(QStringLiteral("\r\n"));
}

// The file a Macro or Include line names: its first word.
QString namedFile(const QString &line)
{
    return line.section(u'(', 1).split(QRegularExpression(QStringLiteral(" +")), Qt::SkipEmptyParts).value(0);
}

} // namespace

TEST_F(ExamplesCli, EveryExampleLoadsGeneratesAndDraws)
{
    for (const QString &folder : {plain(), blank()}) {
        for (const QString &name : designs) {
            const QString design = folder + u'/' + name;
            const QString what = QDir(dir.path()).relativeFilePath(design);
            const auto found = expectedMessages().find(name);
            const Expected expected = found == expectedMessages().end() ? Expected{} : found->second;

            const CommandRun check = veldrin({QStringLiteral("--check"), design});
            EXPECT_EQ(check.exitCode, 0) << what.toStdString();
            expectMessages(check, expected.load, what + QStringLiteral(" --check"));

            const CommandRun generate = veldrin({QStringLiteral("--generate"), design});
            const QString source = folder + u'/' + QFileInfo(name).completeBaseName() + QStringLiteral(".tvx");
            EXPECT_EQ(generate.exitCode, 0) << what.toStdString() << "\n" << generate.err.join(u'\n').toStdString();
            EXPECT_EQ(generate.out.trimmed(), source);
            expectMessages(generate, expected.load + expected.generate, what + QStringLiteral(" --generate"));
            const QStringList lines = sourceLines(source);
            EXPECT_GT(lines.size(), 30) << what.toStdString();
            bool includes = false;   // the include and macro files close the source
            for (const QString &line : lines) {
                includes = includes || line == QLatin1String(";       include and macro files");
                if (!line.startsWith(QLatin1String("Macro(")) && !line.startsWith(QLatin1String("Include(")))
                    continue;
                const QString file = namedFile(line);
                if (file.contains(QLatin1String("/API/"), Qt::CaseInsensitive))
                    continue;   // a catalogue macro of the program's folder
                if (folder == blank()) {
                    // The design's own files are named from its folder, never through it.
                    EXPECT_FALSE(line.contains(folder)) << what.toStdString() << ": " << line.toStdString();
                } else {
                    EXPECT_TRUE(file.startsWith(folder + u'/')) << what.toStdString() << ": " << line.toStdString();
                }
                // The user's macro files of 3D objects are there, seen from the design's folder.
                if (!includes) {
                    EXPECT_TRUE(QFileInfo(QDir(folder), file).isFile())
                        << what.toStdString() << ": " << line.toStdString();
                }
            }

            const QString image = dir.filePath(QFileInfo(name).completeBaseName() + QStringLiteral(".png"));
            QFile::remove(image);
            const CommandRun render = veldrin({QStringLiteral("--render"), design, image});
            EXPECT_EQ(render.exitCode, 0) << what.toStdString();
            expectMessages(render, expected.load, what + QStringLiteral(" --render"));
            const QImage drawn(image);
            ASSERT_FALSE(drawn.isNull()) << what.toStdString();
            EXPECT_EQ(drawn.size(), QSize(1280, 960));
            QSet<QRgb> colours;
            for (int y = 0; y < drawn.height(); y += 2)
                for (int x = 0; x < drawn.width(); x += 2)
                    colours.insert(drawn.pixel(x, y));
            // Background, grid and several kinds of objects.
            EXPECT_GE(colours.size(), 5) << what.toStdString();
        }
    }
}
