// The file-information block, the signature, area chains and types, the map
// file listing, the hex dump and the summary lines.

#include "FlowTestSupport.h"

#include "analyser/Analyser.h"
#include "analyser/Angles.h"
#include "analyser/Signature.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace bgltest;
namespace ft = mervak::FaultText;

namespace {

// The lines between the ID line and "--------".
QStringList sectionBlock(const QStringList &report)
{
    // QStringList::indexOf with a regular expression needs the whole line to match, so this finds
    // the first line that starts with ID=.
    const qsizetype id = report.indexOf(QRegularExpression(QStringLiteral("ID=.*")));
    const qsizetype end = report.indexOf(QStringLiteral("--------"));
    // Either marker missing gives an empty block, which the tests below compare against directly.
    if (id < 0 || end < 0)
        return {};
    return report.mid(id + 1, end - id - 1);
}

QByteArray faultyCode()
{
    return Code().ins(op::Return, 2).bytes(); // RETURN without a subroutine at the code start
}

// Area offset of the first area of a one-chain section 9.
qint64 firstAreaOffset(const BglFile &f, int chains = 1)
{
    // Section 9 starts with 9 bytes per chain plus one more byte, so one chain gives
    // section9Offset() + 10 and two chains give + 19.
    return f.section9Offset() + 9 * chains + 1;
}

} // namespace

TEST(FileInfo, WholeReportOfASmallFile)
{
    BglFile f;
    f.id = -2;
    // The bounds use the file's raw units: 10001750 is 90 degrees of latitude, so half of it is
    // 45.
    f.bounds[0] = 10001750 / 2;   // 45 degrees north
    f.bounds[1] = -10001750 / 3;  // 30 degrees south
    f.bounds[2] = 2147483647;     // 180 east
    f.bounds[3] = -1073741824;    // about 90 west
    // Only the text before the zero byte appears in the report; "junk" does not.
    f.headerText = QByteArray("My scenery\0junk", 15);
    f.section9 = visualSection({{area(faultyCode(), 0x08, 10001750 / 2, 0, 7)}});
    AnalysisRun run;
    run.bgl = f.build();
    // With map lookup off there is no "cannot find map file" line, and the fault is shown with its
    // area line and hex dump.
    run.options.flags &= ~quint32(mervak::UseMapFile);
    const QStringList report = run.report();
    const QStringList expected = {
        QStringLiteral("; MERVAK 2.02 analysing file:"),
        QStringLiteral("; /scenery/test.bgl"),
        QStringLiteral(";"),
        QStringLiteral("ID=-2      45:00:00  -30:00:00   180:00:00  -90:00:00 "),
        QStringLiteral("VIS scenery   sect  9 ->    8F"),
        QStringLiteral("--------"),
        QStringLiteral("My scenery"),
        QString(),
        QStringLiteral("Area( 8   45:00:00.0000   00:00:00.0000   7 )"),
        faultLine(0x99, 0x0C, 0, ft::ReturnWithoutSubroutine),
        QStringLiteral("0000A5: 22 00  \"."),
        QString(),
        QStringLiteral("Error count 1   Max subroutine level 0  Qmax = 1"),
    };
    EXPECT_EQ(report, expected);
    // A fault in the scenery code still gives result 0.
    EXPECT_EQ(run.result, 0);
    // The saved text ends each line with CR LF.
    EXPECT_TRUE(run.saved.endsWith("Qmax = 1\r\n"));
}

TEST(FileInfo, SectionTableInPrintOrder)
{
    BglFile f;
    // Offsets are 0x1000 + n, so each printed offset shows which section number it came from.
    for (int n : {0, 7, 8, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19})
        f.extraFields.push_back({sectionField(n), 0x1000 + n});
    f.extraFields.push_back({sectionField(9), 0x1009});
    f.extraFields.push_back({sectionField(3), 0x2003});
    f.extraFields.push_back({kSection20, 0x123456});
    AnalysisRun run;
    // Zero padding makes the file longer than every section offset used here.
    run.bgl = f.build() + QByteArray(0x1100, '\0');
    // Scenery analysis is off, so only the file information is printed.
    run.options.flags &= ~quint32(mervak::AnalyseScenery);
    // Known sections come first in numeric order, then the unsupported 7, 8, 12 and 17, then 19
    // and then 20. The Synth line shows fields 1 to 6, with only 3 set.
    const QStringList expected = {
        QStringLiteral("Synth 1:000000  2:000000  3:002003  4:000000  5:000000  6:000000"),
        QStringLiteral("NAV (ILS/VOR) sect  0 ->  1000"),
        QStringLiteral("VIS scenery   sect  9 ->  1009"),
        QStringLiteral("BGL Obj.Lib.  sect 10 ->  100A"),
        QStringLiteral("Menu,         sect 11 ->  100B"),
        QStringLiteral("ATIS,         sect 13 ->  100D"),
        QStringLiteral("NDB,          sect 14 ->  100E"),
        QStringLiteral("Dynamic,      sect 15 ->  100F"),
        QStringLiteral("Markers, etc. sect 16 ->  1010"),
        QStringLiteral("Magvar,       sect 18 ->  1012"),
        QStringLiteral("Not supported sect  7 ->  1007"),
        QStringLiteral("Not supported sect  8 ->  1008"),
        QStringLiteral("Not supported sect 12 ->  100C"),
        QStringLiteral("Not supported sect 17 ->  1011"),
        QStringLiteral("Exclude data  sect 19 ->  1013"),
        QStringLiteral("Not supported sect 20 ->123456"),
    };
    EXPECT_EQ(sectionBlock(run.report()), expected);
    // No scenery analysis: no summary counts.
    EXPECT_FALSE(run.report().join(QLatin1Char('|')).contains(QStringLiteral("Error count")));
}

TEST(FileInfo, ExtendedHeaderMarker)
{
    BglFile f;
    // This value in the section 20 field prints the extended header line instead of a "sect 20"
    // line.
    f.extraFields.push_back({kSection20, qint32(0x87654321u)});
    AnalysisRun run;
    run.bgl = f.build();
    const QStringList report = run.report();
    EXPECT_EQ(sectionBlock(report), QStringList{QStringLiteral("Extended BGL file header")});
}

TEST(FileInfo, NoSectionsAndNoSection9)
{
    AnalysisRun run;
    run.bgl = BglFile().build();
    // With the signature check on, a file without a signature block gets the "No signature
    // available" line.
    run.options.flags |= mervak::SignatureCheck;
    const QStringList report = run.report();
    EXPECT_TRUE(sectionBlock(report).isEmpty());
    const QStringList expectedTail = {
        QStringLiteral("--------"),
        QStringLiteral("No signature available"),
        QStringLiteral("Section 9 not found"),
        QString(),
        QStringLiteral("Error count 0   Max subroutine level 0  Qmax = 0"),
    };
    // Even with no section 9 the summary lines are printed, with all counts zero.
    EXPECT_EQ(report.mid(report.size() - expectedTail.size()), expectedTail);
    EXPECT_EQ(run.result, 0);
}

TEST(FileInfo, CorruptedHeaderWarning)
{
    BglFile f;
    // A section 0 offset of 100 is enough to trigger the corrupted header warning.
    f.extraFields.push_back({kSection0, 100});
    AnalysisRun run;
    run.bgl = f.build();
    const QStringList report = run.report();
    const qsizetype at = report.indexOf(QStringLiteral("Warning! corrupted file header"));
    ASSERT_GT(at, 0);
    // The warning is preceded by an empty line.
    EXPECT_EQ(report[at - 1], QString());
}

TEST(FileInfo, HeaderTextIsCutAt510Bytes)
{
    BglFile f;
    // Six lines of 99 characters: the first 510 bytes end 10 characters into the sixth.
    for (int i = 0; i < 6; ++i)
        f.headerText += QByteArray(99, char('A' + i)) + '\n';
    // The jump's destination 4 is the end of the code, so this area gives no fault.
    f.section9 = visualSection({{area(Code().to(op::Jump, 4, 4).bytes())}});
    AnalysisRun run;
    run.bgl = f.build();
    const QStringList report = run.report();
    const qsizetype at = report.indexOf(QStringLiteral("--------"));
    ASSERT_GT(at, 0);
    EXPECT_EQ(report[at + 1], QString(99, QLatin1Char('A')));
    EXPECT_EQ(report[at + 5], QString(99, QLatin1Char('E')));
    // The cut line keeps its ten F characters, and no trailing newline is printed for it.
    EXPECT_EQ(report[at + 6], QString(10, QLatin1Char('F')));
    EXPECT_EQ(report[at + 7], QString());
}

TEST(Signature, Outcomes)
{
    struct Case
    {
        const char *name;
        QByteArray headerText;
        QByteArray text;
        bool tamper;
        QString expected;
    };
    // The 26 bytes include the trailing zero byte of the header text.
    const QByteArray header("Airfield LFXX by somebody\0", 26);
    const QList<Case> cases = {
        {"signed and intact", header, "Veldrin", false, QStringLiteral("Signature: Veldrin =>> OK")},
        {"header changed after signing", header, "Veldrin", true,
         QStringLiteral("Signature: Veldrin =>> Header was manipulated !!!")},
        {"31 characters", header, QByteArray(31, 'x'), false,
         QStringLiteral("Signature: ") + QString(31, QLatin1Char('x')) + QStringLiteral(" =>> OK")},
        {"32 characters", header, QByteArray(32, 'x'), false, QStringLiteral("Signature unknown")},
        {"a header text longer than 510 bytes is checked on its first 510",
         QByteArray(600, 'H'), "Long", false, QStringLiteral("Signature: Long =>> OK")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        BglFile f;
        f.headerText = c.headerText;
        f.signature = true;
        f.signatureText = c.text;
        f.section9 = visualSection({{area(Code().to(op::Jump, 4, 4).bytes())}});
        QByteArray bgl = f.build();
        if (c.headerText.size() > 510) {
            // The signing tool checks what the analyser reads: the first 510 bytes.
            const qsizetype block = f.section9Offset() - mervak::kSignatureBlockSize;
            bgl.replace(block, mervak::kSignatureBlockSize, mervak::MakeSignatureBlock(c.text, c.headerText.left(510)));
        }
        if (c.tamper)
            bgl[130] = 'X';
        AnalysisRun run;
        run.bgl = bgl;
        run.options.flags |= mervak::SignatureCheck;
        EXPECT_TRUE(run.report().contains(c.expected)) << run.saved.left(800).toStdString();
    }
}

TEST(Signature, OnlySectionAtOffset128HasNoHeaderText)
{
    BglFile f;
    f.section9 = visualSection({{area(Code().to(op::Jump, 4, 4).bytes())}});
    AnalysisRun run;
    // The signature is the last 64 bytes of a file with one section; no header text to check.
    run.bgl = f.build() + mervak::MakeSignatureBlock("Lone", "whatever");
    run.options.flags |= mervak::SignatureCheck;
    const QStringList report = run.report();
    EXPECT_TRUE(report.contains(QStringLiteral("Signature: Lone =>> OK")));
    // The signature line comes right after "--------", because there is no header text to print in
    // between.
    EXPECT_EQ(report.indexOf(QStringLiteral("--------")) + 1, report.indexOf(QStringLiteral("Signature: Lone =>> OK")));
}

TEST(Signature, TransformAndCheckValue)
{
    // Decoding an encoded byte gives back every value from 1 to 255.
    for (int c = 1; c < 256; ++c)
        EXPECT_EQ(mervak::DecodeSignatureByte(mervak::EncodeSignatureByte(uchar(c))), c);
    for (int c = 32; c < 127; ++c)
        EXPECT_NE(mervak::EncodeSignatureByte(uchar(c)), 0);
    EXPECT_EQ(mervak::HeaderCheckValue(QByteArray()), 0);
    EXPECT_NE(mervak::HeaderCheckValue(QByteArray("a")), mervak::HeaderCheckValue(QByteArray("b")));
    // A zero byte in the check value stops the scan early.
    mervak::SignatureInfo info = mervak::ReadSignatureBlock(QByteArray(63, '\0') + QByteArray(1, '\x12'));
    // An all-zero block yields a length figure of 0.
    EXPECT_EQ(info.lengthFigure, 0);
    info = mervak::ReadSignatureBlock(mervak::MakeSignatureBlock("Abc", "text"));
    // The length figure is 4, the length of the header text "text", not the 3 bytes of the
    // signature text.
    EXPECT_EQ(info.lengthFigure, 4);
    EXPECT_EQ(info.text, QByteArray("Abc"));
    EXPECT_EQ(info.checkValue, mervak::HeaderCheckValue(QByteArray("text")));
}

TEST(Angles, FormatAngle)
{
    struct Case
    {
        int flags;
        double degrees;
        const char *text;
    };
    // Flags 0 print seconds with four decimals, while the rows with 4 print whole seconds; each
    // text has a leading and a trailing space.
    const Case cases[] = {
        {0, 0.5, "  00:30:00.0000 "},
        {0, -1.25, " -01:15:00.0000 "},
        {0, 59.99996 / 3600.0, "  00:01:00.0000 "},   // seconds round up into the next minute
        {0, 1.0 - 0.00001 / 3600.0, "  01:00:00.0000 "}, // and minutes into the next degree
        {4 | 64, 10.5 / 3600.0, "  00:00:11 "},         // half a second rounds up
        {4 | 64, 10.4 / 3600.0, "  00:00:10 "},
        {4, 179.99999, "  180:00:00 "},
    };
    for (const Case &c : cases) {
        QByteArray out;
        const int n = mervak::FormatAngle(c.flags, c.degrees, out);
        EXPECT_EQ(out, QByteArray(c.text)) << c.degrees;
        // The return value is the number of characters appended.
        EXPECT_EQ(n, out.size());
    }
    QByteArray both;
    // 10001750 formats as 90 degrees and 2147483647 as 180; the two fields together give 23
    // characters.
    EXPECT_EQ(mervak::FormatLatLon(1 | 2 | 4 | 64, 10001750, 2147483647, both), 23);
    EXPECT_EQ(both, QByteArray("  90:00:00   180:00:00 "));
}

TEST(Areas, UnknownTypes)
{
    BglFile f;
    // The first chain holds types 0x0A and 0x0E, and the second holds 0x07 followed by a known
    // 0x08.
    f.section9 = visualSection({
        {area(faultyCode(), 0x0A), area(faultyCode(), 0x0E)},
        {area(faultyCode(), 0x07), area(faultyCode(), 0x08)},
    });
    AnalysisRun run;
    run.bgl = f.build();
    const QStringList report = run.report();
    const qint64 a1 = firstAreaOffset(f, 2);
    // The first area has an 11-byte header and 2 bytes of code.
    const qint64 a2 = a1 + 11 + 2;
    // A 14-byte header, 2 bytes of code and the one byte that closes the first chain.
    const qint64 a3 = a2 + 14 + 2 + 1;
    const QStringList expectedLines = {
        QString::asprintf("unknown Area typ 0x0A at %05lX", (unsigned long)a1),
        faultLine(a1, 11, 0, ft::ReturnWithoutSubroutine),
        QString::asprintf("unknown Area typ 0x0E at %05lX", (unsigned long)a2),
        faultLine(a2, 14, 0, ft::ReturnWithoutSubroutine),
        QString::asprintf("unknown Area typ 0x07 at %05lX", (unsigned long)a3),
    };
    for (const QString &line : expectedLines)
        EXPECT_TRUE(report.contains(line)) << line.toStdString();
    // An unknown type has no known length: its chain ends there.
    EXPECT_FALSE(report.join(QLatin1Char('|')).contains(faultLine(a3 + 12 + 2, 12, 0, ft::ReturnWithoutSubroutine)));
    // Only the two areas whose type is unknown but whose length is known have their code checked,
    // giving two errors.
    EXPECT_TRUE(report.contains(QStringLiteral("Error count 2   Max subroutine level 0  Qmax = 1")));
}

TEST(Areas, ChainOfSeveralAreasAndEmptyChain)
{
    BglFile f;
    // The first chain is empty; the second holds a jump-only area followed by a faulty area of
    // type 5.
    f.section9 = visualSection({{}, {area(Code().to(op::Jump, 4, 4).bytes()), area(faultyCode(), 0x05)}});
    AnalysisRun run;
    run.bgl = f.build();
    const QStringList report = run.report();
    // The empty chain's one closing byte, then 16 for the first area: a 12-byte header plus a
    // 4-byte jump.
    const qint64 a2 = firstAreaOffset(f, 2) + 1 + 16;
    EXPECT_TRUE(report.contains(faultLine(a2, 12, 0, ft::ReturnWithoutSubroutine)));
    EXPECT_TRUE(report.contains(QStringLiteral("Area( 5   00:00:00.0000   00:00:00.0000   0 )")));
}

TEST(Areas, BlockTooLongStaysOnItsLine)
{
    BglFile f;
    QByteArray big(14, '\0');
    big[0] = char(0x0E);
    // The block length is stored at byte 10 of the type 0x0E header.
    putInt32(big, 10, 70000);
    f.section9 = visualSection({{big}});
    AnalysisRun run;
    run.bgl = f.build();
    const QStringList report = run.report();
    EXPECT_TRUE(report.contains(QStringLiteral("Block too long (70000) ... skipped..")));
}

TEST(MapFile, MissingMapSwitchesOnAreaLinesAndDumps)
{
    BglFile f;
    f.section9 = visualSection({{area(faultyCode())}});
    AnalysisRun run;
    run.bgl = f.build();
    const QStringList report = run.report();
    // No map bytes are supplied, so the map lookup fails, and that notice is the first line of the
    // report.
    EXPECT_EQ(report.first(), QStringLiteral("cannot find map file: /scenery/test.MPF"));
    EXPECT_TRUE(report.join(QLatin1Char('|')).contains(QStringLiteral("Area( 8 ")));
    // With no map, area lines and hex dumps are printed instead of source listings.
    EXPECT_TRUE(report.join(QLatin1Char('|')).contains(QStringLiteral(": 22 00  \".")));
}

namespace {

QByteArray numberedSource(int lines)
{
    QByteArray s;
    // Lines end with CR LF and count from 1, so a listed line's number matches its text.
    for (int i = 1; i <= lines; ++i)
        s += "line " + QByteArray::number(i) + "\r\n";
    return s;
}

// A run whose one area has a fault at its code start, mapped to `line` of /scenery/src.tvx.
AnalysisRun mappedRun(quint32 line, int linesAround, const QByteArray &source, const QByteArray &name = "/scenery/src.tvx")
{
    BglFile f;
    f.section9 = visualSection({{area(faultyCode())}});
    // Section 9 of this file puts the area at 0x8A, and its 12-byte header puts the fault at 0x96.
    const quint32 fault = quint32(firstAreaOffset(f) + 12);
    AnalysisRun run;
    run.bgl = f.build();
    run.map = MapBuilder().file(name).line(fault - 4, line > 1 ? line - 1 : 1).line(fault, line).build();
    run.files.append({QStringLiteral("/scenery/src.tvx"), source});
    run.options.linesAroundError = linesAround;
    return run;
}

} // namespace

TEST(MapFile, SourceLinesAroundAFault)
{
    AnalysisRun run = mappedRun(5, 3, numberedSource(10));
    const QStringList report = run.report();
    const QString fault = QStringLiteral("   5: ") + faultLine(0x8A, 0x0C, 0, ft::ReturnWithoutSubroutine);
    const QStringList expected = {
        QString(),
        QStringLiteral("File: /scenery/src.tvx"),
        QStringLiteral("   2: line 2"),
        QStringLiteral("   3: line 3"),
        QStringLiteral("   4: line 4"),
        QStringLiteral("   5: line 5"),
        fault,
        QStringLiteral("   6: line 6"),
        QStringLiteral("   7: line 7"),
        QStringLiteral("   8: line 8"),
        QStringLiteral("      ..."),
    };
    const qsizetype at = report.indexOf(QStringLiteral("File: /scenery/src.tvx"));
    ASSERT_GT(at, 0);
    EXPECT_EQ(report.mid(at - 1, expected.size()), expected);
    // With the map file no area line and no hex dump.
    EXPECT_FALSE(report.join(QLatin1Char('|')).contains(QStringLiteral("Area(")));
}

TEST(MapFile, ListingEdges)
{
    struct Case
    {
        const char *name;
        quint32 line;
        int around;
        QStringList shown; // the numbered source lines, in order
    };
    const QList<Case> cases = {
        {"N = 0 shows the faulty line only", 5, 0, {QStringLiteral("   5: line 5")}},
        {"near the top the listing starts at line 1", 2, 3,
         {QStringLiteral("   1: line 1"), QStringLiteral("   2: line 2"), QStringLiteral("   3: line 3"),
          QStringLiteral("   4: line 4"), QStringLiteral("   5: line 5")}},
        {"a negative N counts as 0", 5, -4, {QStringLiteral("   5: line 5")}},
        {"past the end of the source the lines are empty", 10, 2,
         {QStringLiteral("   8: line 8"), QStringLiteral("   9: line 9"), QStringLiteral("  10: line 10"),
          QStringLiteral("  11: "), QStringLiteral("  12: ")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        AnalysisRun run = mappedRun(c.line, c.around, numberedSource(10));
        QStringList shown;
        for (const QString &l : run.report())
            if (QRegularExpression(QStringLiteral("^ *\\d+: (line|$)")).match(l).hasMatch())
                shown << l;
        EXPECT_EQ(shown, c.shown);
    }
}

TEST(MapFile, LongLinesTabsAndMissingSource)
{
    QByteArray source = "a\tb\n" + QByteArray(100, 'x') + "\n";
    AnalysisRun run = mappedRun(2, 1, source);
    QStringList report = run.report();
    // The tab moves "b" to column 8: "a" plus seven spaces.
    EXPECT_TRUE(report.contains(QStringLiteral("   1: a       b")));
    // The 100-character line is cut to 70 characters.
    EXPECT_TRUE(report.contains(QStringLiteral("   2: ") + QString(70, QLatin1Char('x'))));

    AnalysisRun missing = mappedRun(2, 0, source, "/scenery/gone.tvx");
    report = missing.report();
    EXPECT_TRUE(report.contains(QStringLiteral("File: /scenery/gone.tvx")));
    // For a source file that cannot be found, the file name is still printed and the mapped line
    // is shown empty.
    EXPECT_TRUE(report.contains(QStringLiteral("   2: ")));
}

TEST(MapFile, RelativeSourceNameIsTakenFromTheBglFolder)
{
    // The bare name is looked up in the folder of /scenery/test.bgl.
    AnalysisRun run = mappedRun(3, 0, numberedSource(5), "src.tvx");
    EXPECT_TRUE(run.report().contains(QStringLiteral("   3: line 3")));
}

TEST(MapFile, NoMatchShowsTheBytes)
{
    BglFile f;
    f.section9 = visualSection({{area(faultyCode())}});
    AnalysisRun run;
    run.bgl = f.build();
    // Neither record is matched for the fault at 0x96 = 0x8A + 0x0C, so the notice is printed.
    run.map = MapBuilder().file("/scenery/src.tvx").line(0x20, 1).line(0x9000, 2).build();
    const QStringList report = run.report();
    const qsizetype at = report.indexOf(QStringLiteral("      no match on the following address!"));
    ASSERT_GT(at, 0);
    EXPECT_EQ(report[at + 1], QStringLiteral("      000096: 22 00  \"."));
    // Both the dump and the fault line are indented by six spaces under the notice.
    EXPECT_EQ(report[at + 2], QStringLiteral("      ") + faultLine(0x8A, 0x0C, 0, ft::ReturnWithoutSubroutine));
}

TEST(MapFile, GroupsAndFiles)
{
    // Two areas with a fault each: the first in group 10 of a.tvx, the second
    // an instruction without record inside group 20 of b.tvx.
    BglFile f;
    f.section9 = visualSection({{area(faultyCode()), area(Code().ins(op::Plain, 2).ins(op::Return, 2).bytes())}});
    // The first area is 12 bytes of header plus a 2-byte return, so the second area starts 14
    // bytes later.
    const quint32 a1 = quint32(firstAreaOffset(f));
    const quint32 a2 = a1 + 14;
    AnalysisRun run;
    run.bgl = f.build();
    run.map = MapBuilder()
                  .file("/scenery/a.tvx").line(a1 + 12, 10, true)
                  .file("/scenery/b.tvx").line(a2 - 2, 20, true).line(a2 + 14, 20)
                  .build();
    run.files.append({QStringLiteral("/scenery/a.tvx"), numberedSource(30)});
    run.files.append({QStringLiteral("/scenery/b.tvx"), numberedSource(30)});
    run.options.linesAroundError = 0;
    const QStringList report = run.report();
    // This picks out fault lines that carry a source line number, such as "  10: " followed by a
    // six-digit address.
    const QStringList faults = report.filter(QRegularExpression(QStringLiteral("^ *\\d+: [0-9A-F]{6}: ")));
    EXPECT_EQ(faults, (QStringList{
                          QStringLiteral("  10: ") + faultLine(a1, 12, 0, ft::ReturnWithoutSubroutine),
                          QStringLiteral("  20: ") + faultLine(a2, 12, 0, ft::ReturnWithoutSubroutine),
                      }));
    EXPECT_TRUE(report.contains(QStringLiteral("File: /scenery/a.tvx")));
    EXPECT_TRUE(report.contains(QStringLiteral("File: /scenery/b.tvx")));
}

TEST(MapFile, UnusableMapFiles)
{
    BglFile f;
    f.section9 = visualSection({{area(faultyCode())}});
    QByteArray hugeName = MapBuilder().build();
    hugeName.chop(8);
    // The last eight bytes are replaced by four zero bytes, the value 0x7FFFFFF0 and three
    // characters; such a map still loads, but no address matches.
    hugeName += QByteArray(4, '\0') + int32Bytes(0x7FFFFFF0) + "abc";
    const QList<std::pair<const char *, QByteArray>> maps = {
        {"table offset 0", MapBuilder().line(1, 1).build(0)},
        {"negative table offset", MapBuilder().line(1, 1).build(-8)},
        {"table offset past the end", MapBuilder().line(1, 1).build(0x7FFFFFFF)},
        {"too short", QByteArray(10, '\0')},
    };
    for (const auto &[name, map] : maps) {
        SCOPED_TRACE(name);
        AnalysisRun run;
        run.bgl = f.build();
        run.map = map;
        const QStringList report = run.report();
        // Each unusable map is treated as a missing map, and the run still returns 0.
        EXPECT_EQ(report.first(), QStringLiteral("cannot find map file: /scenery/test.MPF"));
        EXPECT_EQ(run.result, 0);
    }
    AnalysisRun run;
    run.bgl = f.build();
    run.map = hugeName;
    EXPECT_TRUE(run.report().contains(QStringLiteral("      no match on the following address!")));
}

TEST(MapFile, SourceNameThatIsAFolder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    BglFile f;
    f.section9 = visualSection({{area(faultyCode())}});
    const quint32 fault = quint32(firstAreaOffset(f) + 12);
    const QString bglPath = dir.filePath(QStringLiteral("x.bgl"));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.tvx")));
    QFile bgl(bglPath);
    ASSERT_TRUE(bgl.open(QIODevice::WriteOnly));
    bgl.write(f.build());
    bgl.close();
    QFile map(dir.filePath(QStringLiteral("x.MPF")));
    ASSERT_TRUE(map.open(QIODevice::WriteOnly));
    // The source name refers to a folder created beside the BGL file, not to a file.
    map.write(MapBuilder().file("folder.tvx").line(fault, 2).build());
    map.close();
    mervak::ReportBuffer report;
    EXPECT_EQ(mervak::RunAnalysis(report, bglPath, mervak::MapPathFor(bglPath), {}), 0);
    const QString text = QString::fromLatin1(report.savedText());
    EXPECT_TRUE(text.contains(QStringLiteral("   2: \r\n"))) << text.toStdString();
}

TEST(HexDump, LinesOfSixteen)
{
    mervak::ReportBuffer report;
    mervak::MemoryFileSystem fs;
    mervak::Analyser a(report, fs);
    const QByteArray bytes("ABCDEFGHIJKLMNOP\x01\xFFqr", 20);
    a.HexDump(reinterpret_cast<const uchar *>(bytes.constData()), 0x100, 20);
    // Sixteen bytes per line after a six-digit address; the text column follows two spaces later.
    EXPECT_EQ(report.line(0), QByteArray("000100: 41 42 43 44 45 46 47 48 49 4A 4B 4C 4D 4E 4F 50  ABCDEFGHIJKLMNOP"));
    // The short last line is not padded, and the non-printable 0x01 and 0xFF show as dots.
    EXPECT_EQ(report.line(1), QByteArray("000110: 01 FF 71 72  ..qr"));
    EXPECT_EQ(report.lineCount(), 2);
}

TEST(Paths, MapPathFor)
{
    // Only the extension of the file name is replaced; a name without an extension simply gets
    // ".MPF" added.
    EXPECT_EQ(mervak::MapPathFor(QStringLiteral("/a/b/scen.bgl")), QStringLiteral("/a/b/scen.MPF"));
    EXPECT_EQ(mervak::MapPathFor(QStringLiteral("/a/b/scen")), QStringLiteral("/a/b/scen.MPF"));
    // A dot in a folder name is not taken as an extension.
    EXPECT_EQ(mervak::MapPathFor(QStringLiteral("/a/b.d/scen")), QStringLiteral("/a/b.d/scen.MPF"));
    // Only the last extension is replaced, whatever its case.
    EXPECT_EQ(mervak::MapPathFor(QStringLiteral("/a/b.d/scen.x.BGL")), QStringLiteral("/a/b.d/scen.x.MPF"));
}

TEST(RunAnalysis, FileThatCannotBeOpened)
{
    AnalysisRun run;
    mervak::MemoryFileSystem fs;
    mervak::ReportBuffer report;
    mervak::Analyser a(report, fs);
    // A path that cannot be opened returns 1, and the report names it in quotes.
    EXPECT_EQ(a.RunAnalysis(QStringLiteral("/nowhere.bgl"), QStringLiteral("/nowhere.MPF"), {}), 1);
    EXPECT_EQ(report.line(0), QByteArray("cannot open: \"/nowhere.bgl\""));

    mervak::ReportBuffer disk;
    QTemporaryDir dir;
    // A folder path returns 1 as well.
    EXPECT_EQ(mervak::RunAnalysis(disk, dir.path(), QString(), {}), 1); // a folder is no BGL file
}
