// Broken files are what the analyser is for: it reports and goes on, and every
// walk ends, whatever the bytes.

#include "FlowTestSupport.h"

#include "analyser/Analyser.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "TestSupport.h"

using namespace bgltest;

namespace {

// A file with most of what a report can show: header text, signature, two
// chains of areas with faults, calls, loops and a map file with sources.
struct RichFile
{
    // The built scenery file, its map file and the source text that the map's lines point into.
    QByteArray bgl, map, source;
};

// Builds two code chains, places them in two record chains of section 9 with different area
// arguments, then writes a map that covers every byte from section 9 to the end of the file.
RichFile richFile()
{
    Code a;
    a.to(op::Call, 4, 12).to(op::Branch, 16, 4).ins(op::Return, 2).ins(op::Plain, 2) // 0..24
        .to(op::PerspectiveCall, 4, 0).ins(op::CallAsm, 6).to(op::VectorJump, 14, 0);
    Code b;
    b.to(op::ShadowCall, 4, 8).to(op::Jump, 4, 18).ins(op::Plain8, 8).ins(op::Return, 2)
        .disp(op::Jump32, 6, 0x40000000, true).ins(0x01, 2);
    BglFile f;
    f.headerText = QByteArray("Robust test scenery\0", 20);
    f.signature = true;
    f.section9 = visualSection({{area(a.bytes(), 0x08, 5000000, 100000000, 3), area(b.bytes(), 0x0E)},
                                {area(b.bytes(), 0x0A), area(a.bytes(), 0x05)}});
    RichFile r;
    r.bgl = f.build();
    const quint32 s9 = quint32(f.section9Offset());
    MapBuilder m;
    m.file("/scenery/src.tvx");
    for (quint32 at = s9; at < quint32(r.bgl.size()); ++at)
        m.line(at, (at - s9) / 4 + 1, (at % 4) == 0);
    r.map = m.build();
    // Gives 80 numbered lines, so the report can quote source text around the mapped lines.
    for (int i = 1; i <= 80; ++i)
        r.source += "\tstatement " + QByteArray::number(i) + "\n";
    return r;
}

// Registers the source under the same path the map names, so map lines resolve to text. Whatever
// the input, the run must finish with result 0, and the saved report bytes are returned.
QByteArray analyse(const QByteArray &bgl, const QByteArray &map, const QByteArray &source, quint32 extraFlags = 0)
{
    AnalysisRun run;
    run.bgl = bgl;
    run.map = map;
    run.files.append({QStringLiteral("/scenery/src.tvx"), source});
    // The flags are ORed onto the default options, so extraFlags = 0 leaves them as they are.
    run.options.flags |= extraFlags;
    run.report();
    // EXPECT rather than ASSERT, so the callers' loops go on and the report is still returned.
    EXPECT_EQ(run.result, 0);
    return run.saved;
}

} // namespace

TEST(Robustness, RichFileReportsItsFaults)
{
    const RichFile r = richFile();
    const QByteArray withMap = analyse(r.bgl, r.map, r.source, mervak::SignatureCheck);
    EXPECT_TRUE(withMap.contains("Signature: Veldrin =>> OK"));
    EXPECT_TRUE(withMap.contains("File: /scenery/src.tvx"));
    // The exact count pins how many faults the intact file yields.
    EXPECT_TRUE(withMap.contains("Error count 4"));
}

TEST(Robustness, EveryTruncatedPrefix)
{
    const RichFile r = richFile();
    // Runs every length from 0 to the whole file, both ends included, and SCOPED_TRACE tags each
    // failure with n.
    for (qsizetype n = 0; n <= r.bgl.size(); ++n) {
        SCOPED_TRACE(n);
        const QByteArray report = analyse(r.bgl.left(n), r.map, r.source, mervak::SignatureCheck);
        // Even an empty or cut file must give the report header and end the report with CRLF.
        EXPECT_TRUE(report.contains("; MERVAK 2.02 analysing file:"));
        EXPECT_TRUE(report.endsWith("\r\n"));
    }
    // The scenery stays whole while the map is cut in steps of 3 bytes. Only analyse's own result
    // check applies here.
    for (qsizetype n = 0; n <= r.map.size(); n += 3)
        analyse(r.bgl, r.map.left(n), r.source);
}

TEST(Robustness, MutatedFilesEnd)
{
    const RichFile r = richFile();
    // With a fixed seed, all 1500 rounds repeat on every run, so a failure can be reproduced.
    quint32 seed = 12345;
    auto next = [&]() {
        // Linear congruential step. The shift drops the low bits, which repeat with short periods.
        seed = seed * 1103515245u + 12345u;
        return seed >> 8;
    };
    for (int round = 0; round < 1500; ++round) {
        QByteArray bgl = r.bgl;
        QByteArray map = r.map;
        // Each round makes between 1 and 8 byte changes.
        const int changes = 1 + int(next() % 8);
        for (int i = 0; i < changes; ++i) {
            // On average one change in four hits the map, the rest hit the scenery.
            QByteArray &target = (next() % 4 == 0) ? map : bgl;
            // The position is taken modulo the target's size. The new byte is the low 8 bits of
            // the next value.
            target[qsizetype(next() % quint32(target.size()))] = char(next());
        }
        // About half the rounds also turn on the signature and extended shadow checks.
        analyse(bgl, map, r.source, next() % 2 ? mervak::SignatureCheck | mervak::ExtendedShadowTest : 0);
    }
}

TEST(Robustness, ChainsThatLoopOrOverlap)
{
    // Many records point into one chain, at its start and into its middle.
    const QByteArray faulty = area(Code().ins(op::Return, 2).bytes());
    QList<QList<QByteArray>> chains;
    // One chain made of three copies of that area.
    chains.append({faulty, faulty, faulty});
    BglFile f;
    f.section9 = visualSection(chains);
    QByteArray bgl = f.build();
    const qsizetype s9 = f.section9Offset();
    // Replace the record run with 3000 records, all into the same chain.
    QByteArray records;
    // Each record is 9 bytes: 0x15 in byte 0 and a 32-bit offset at byte 5. The offsets cycle
    // through 27001, 27015 and 27029 for i % 3 = 0, 1 and 2.
    for (int i = 0; i < 3000; ++i) {
        QByteArray rec(9, '\0');
        rec[0] = char(0x15);
        putInt32(rec, 5, qint32(3000 * 9 + 1 + (i % 3) * 14));
        records += rec;
    }
    // A zero byte closes the run of records.
    records += QByteArray(1, '\0');
    // Keeps everything before section 9 and everything from s9 + 10 on, with the new records in
    // between.
    bgl = bgl.left(s9) + records + bgl.mid(s9 + 10);
    const QByteArray report = analyse(bgl, {}, {});
    // Three thousand records reach the chain, yet each of its three areas is reported just once.
    EXPECT_EQ(report.count("Area( 8 "), 3);
    EXPECT_TRUE(report.contains("Error count 3   "));
}

TEST(Robustness, FarAndNegativeOffsets)
{
    BglFile f;
    f.section9 = visualSection({{area(Code().ins(op::Plain, 2).bytes())}});
    QByteArray bgl = f.build();
    const qsizetype s9 = f.section9Offset();
    // Puts the largest and smallest int32, -1, an offset back to the file's start and 0 into the
    // first record's offset field.
    for (qint32 offset : {qint32(0x7FFFFFFF), qint32(0x80000000), -1, qint32(-s9), 0}) {
        QByteArray b = bgl;
        putInt32(b, s9 + 5, offset);
        analyse(b, {}, {});
    }
    // The header's section 9 pointer is set past any file size, negative, or to 1.
    for (qint32 section9 : {qint32(0x7FFFFFFF), -5, 1}) {
        QByteArray b = bgl;
        putInt32(b, kSection9, section9);
        analyse(b, {}, {}, mervak::SignatureCheck);
    }
    // A 4-byte area length of 0xFFFFFFFF and one of 0x7FFFFFFF.
    for (quint32 length : {0xFFFFFFFFu, 0x7FFFFFFFu, 5u}) {
        // A 14-byte area head whose 32-bit length at byte 10 ranges from far past the file down to
        // 5, followed by 20 bytes of 0x02.
        QByteArray big(14, '\0');
        big[0] = char(0x0E);
        putInt32(big, 10, qint32(length));
        f.section9 = visualSection({{big + QByteArray(20, '\x02')}});
        analyse(f.build(), {}, {});
    }
}

TEST(Robustness, HugeLinesAroundErrorIsBounded)
{
    const RichFile r = richFile();
    AnalysisRun run;
    run.bgl = r.bgl;
    run.map = r.map;
    run.files.append({QStringLiteral("/scenery/src.tvx"), r.source});
    // Asks for far more context lines than the file or its source has.
    run.options.linesAroundError = 9999999;
    const QStringList report = run.report();
    // The report is capped at 1000 lines, whatever the requested context.
    EXPECT_EQ(report.size(), 1000);
}

TEST(CommandLine, ReportOnStandardOutput)
{
    const QString program = testsupport::binaryDir() + QStringLiteral("/mervak");
    // Skipped, not failed, when the analyser program is not in the build folder.
    if (!QFile::exists(program))
        GTEST_SKIP() << "mervak is not built";
    QTemporaryDir dir;
    const QString bgl = dir.filePath(QStringLiteral("scen.BGL"));
    BglFile f;
    f.section9 = visualSection({{area(Code().ins(op::Return, 2).bytes())}});
    ASSERT_TRUE(testsupport::writeFileBytes(bgl, f.build()));

    QProcess p;
    p.start(program, {QStringLiteral("--report"), bgl, QStringLiteral("--options"), QStringLiteral("8C"),
                      QStringLiteral("--lines"), QStringLiteral("1")});
    // Gives the process 30 seconds. A hang fails the test here.
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0);
    const QByteArray out = p.readAllStandardOutput();
    // The header must come first, with CRLF endings and the path in the local 8-bit encoding.
    EXPECT_TRUE(out.startsWith("; MERVAK 2.02 analysing file:\r\n; " + bgl.toLocal8Bit() + "\r\n;\r\n"))
        << out.toStdString();
    EXPECT_TRUE(out.contains("00008A: 000C: 0: RETURN or jump to RETURN without a subroutine\r\n"));
    // No map file is given, yet the report must not complain about one.
    EXPECT_FALSE(out.contains("cannot find map file"));

    // Reuses the same QProcess once the first run has finished.
    p.start(program, {QStringLiteral("--report"), dir.filePath(QStringLiteral("missing.bgl"))});
    ASSERT_TRUE(p.waitForFinished(30000));
    // An unreadable file gives exit code 1 and a message that quotes the path.
    EXPECT_EQ(p.exitCode(), 1);
    EXPECT_TRUE(p.readAllStandardOutput().startsWith("cannot open: \""));
}
