// The designer's command line: one table of options that the parser, the
// usage text and the README's table follow.

#include "CommandLine.h"

#include "TestSupport.h"

#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

using namespace veldrin;

// Each case gives arguments after the program name, the command expected (or null), the
// positionals left over and the exact error (or null).
TEST(CommandLine, OptionsAreCheckedAgainstTheTable)
{
    const struct
    {
        QStringList arguments;
        const char *command;   // null: the window
        QStringList positionals;
        const char *error;     // null: accepted
    } cases[] = {
        {{}, nullptr, {}, nullptr},
        {{"field.vdn"}, nullptr, {"field.vdn"}, nullptr},
        {{"--", "-odd.vdn"}, nullptr, {"-odd.vdn"}, nullptr},
        {{"--bogus"}, nullptr, {}, "unknown option --bogus"},
        {{"--frobnicate", "--check", "design.vdn"}, nullptr, {}, "unknown option --frobnicate"},
        {{"--import-osm", "f.osm", "--save-as", "out.vdn"}, nullptr, {}, "unknown option --import-osm"},
        {{"-x"}, nullptr, {}, "unknown option -x"},
        {{"--check", "a.vdn"}, "--check", {}, nullptr},
        {{"--check", "-a.vdn"}, "--check", {}, nullptr},
        {{"--check"}, nullptr, {}, "--check needs FILE.vdn"},
        {{"--check", "a.vdn", "b.vdn"}, "--check", {"b.vdn"}, "unexpected argument b.vdn"},
        {{"--check", "a.vdn", "--size", "10x10"}, "--check", {}, "--size does not go with --check"},
        {{"--size", "10x10"}, nullptr, {}, "--size needs a command"},
        {{"a.vdn", "b.vdn"}, nullptr, {"a.vdn", "b.vdn"}, "unexpected argument b.vdn"},
        {{"--import-source", "s.tvx", "--save-as", "o.vdn", "--into", "d.vdn"}, "--import-source", {}, nullptr},
        {{"--save-as", "o.vdn", "f.vdn"}, "--save-as", {"f.vdn"}, nullptr},
        {{"--save-as", "o.vdn", "--", "-f.vdn"}, "--save-as", {"-f.vdn"}, nullptr},
        {{"--render", "f.vdn", "o.png", "--size", "10x10"}, "--render", {"f.vdn", "o.png"}, nullptr},
        {{"--screenshot", "o.png", "--language", "1"}, "--screenshot", {"o.png"}, nullptr},
        {{"--check", "a.vdn", "--check", "b.vdn"}, nullptr, {}, "--check is given twice"},
    };
    // Prepends the program name, because the parser takes the whole argument list, as main
    // receives it.
    for (const auto &c : cases) {
        const QStringList arguments = QStringList{"veldrin"} + c.arguments;
        SCOPED_TRACE(arguments.join(u' ').toStdString());
        const ParsedCommandLine parsed = ParseCommandLine(arguments);
        // The error must match exactly. An accepted case must give an empty string.
        EXPECT_EQ(parsed.error, c.error ? QString::fromLatin1(c.error) : QString());
        // The command and positionals are checked only when parsing succeeded or the case names a
        // command. So {"--check", "a.vdn", "b.vdn"} still checks --check and the kept "b.vdn",
        // while {"a.vdn", "b.vdn"} checks only its error.
        if (parsed.error.isEmpty() || c.command) {
            // A missing command compares as an empty string on both sides.
            EXPECT_EQ(parsed.command ? QString::fromLatin1(parsed.command->name) : QString(),
                      c.command ? QString::fromLatin1(c.command) : QString());
            EXPECT_EQ(parsed.positionals, c.positionals);
        }
    }
}

// Option values are taken whole (even when they begin with "-") and kept by
// option, so no command reads the arguments again.
TEST(CommandLine, ValuesAreKeptByOption)
{
    // A value that begins with "-" must be taken as the value of the option before it, not as an
    // option.
    const ParsedCommandLine parsed = ParseCommandLine(
        {"veldrin", "--import-source", "-s.tvx", "--save-as", "o.vdn", "--into", "d.vdn"});
    ASSERT_TRUE(parsed.error.isEmpty()) << parsed.error.toStdString();
    // The first argument is kept as the program name.
    EXPECT_EQ(parsed.program, QStringLiteral("veldrin"));
    EXPECT_EQ(parsed.value("--import-source"), QStringLiteral("-s.tvx"));
    EXPECT_EQ(parsed.value("--save-as"), QStringLiteral("o.vdn"));
    EXPECT_EQ(parsed.value("--into"), QStringLiteral("d.vdn"));
    EXPECT_TRUE(parsed.has("--into"));
    // An option that was not given reports false from has() and an empty string from value().
    EXPECT_FALSE(parsed.has("--size"));
    EXPECT_EQ(parsed.value("--size"), QString());
}

// The README's table of options lists exactly the commands of the usage text.
TEST(CommandLine, TheReadmeListsEveryCommandOfTheUsage)
{
    QSet<QString> usage;
    // Only table entries with a run function are commands. Each one's synopsis must appear in the
    // usage text.
    for (const CommandLineOption &o : CommandLineOptions())
        if (o.run) {
            usage << QString::fromLatin1(o.synopsis);
            EXPECT_TRUE(UsageText().contains(QString::fromLatin1(o.synopsis)));
        }
    // The README is read from the source tree, so this test follows edits to it without a rebuild.
    const QString readme = QString::fromUtf8(testsupport::readFileBytes(testsupport::sourcePath("README.md")));
    // The designer's table ends where mervak's part begins.
    const QString designer = readme.section(QStringLiteral("`mervak` starts the analyser window"), 0, 0);
    // With MultilineOption, ^ matches at every line start. Each row that begins with "| `--"
    // yields the backticked text, such as a whole synopsis. It is static so it is compiled once.
    static const QRegularExpression row(QStringLiteral("^\\| `(--[^`]*)` \\|"), QRegularExpression::MultilineOption);
    QSet<QString> listed;
    for (auto it = row.globalMatch(designer); it.hasNext();)
        listed << it.next().captured(1);
    // Set equality catches both a command missing from the README and a row the usage does not
    // have.
    EXPECT_EQ(listed, usage);
}
