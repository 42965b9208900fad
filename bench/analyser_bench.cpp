// Builds a BGL file of more than 32 MB of areas holding real instruction streams
// (conditional blocks, perspective and plain subroutine calls, jumps over the
// subroutines, instructions of many lengths, now and then a fault) and times the
// analysis of it beside a plain pass that reads the same bytes and sums them.

#include "analyser/Analyser.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace {

quint32 g_seed = 2024;
quint32 rnd(quint32 n)
{
    g_seed = g_seed * 1664525u + 1013904223u;
    return (g_seed >> 8) % n;
}

void put16(QByteArray &b, qsizetype at, qint32 v)
{
    b[at] = char(v & 0xFF);
    b[at + 1] = char((v >> 8) & 0xFF);
}

void put32(QByteArray &b, qsizetype at, qint32 v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = char((quint32(v) >> (8 * i)) & 0xFF);
}

void ins(QByteArray &code, quint8 op, int length)
{
    QByteArray b(length, '\0');
    b[0] = char(op);
    for (int i = 2; i < length; ++i)
        b[i] = char(rnd(200) + 1);
    code += b;
}


// Plain instructions of fixed length.
const std::pair<quint8, int> kPlain[] = {{0x02, 2}, {0x0F, 4}, {0x16, 6}, {0x37, 8}, {0x0A, 10},
                                         {0x11, 12}, {0x19, 16}, {0x72, 20}, {0x3D, 24}};

// The code of one area: main code, then its subroutines.
QByteArray areaCode(int targetSize, bool withFault)
{
    // Subroutines first in a separate buffer; their offsets are fixed once the main code is known.
    const int subroutines = 6;
    std::vector<QByteArray> subs(subroutines);
    for (int s = 0; s < subroutines; ++s) {
        if (s % 2 == 0)
            ins(subs[size_t(s)], 0x76, 2); // perspective command
        for (int k = 0; k < 20; ++k) {
            const auto &p = kPlain[rnd(9)];
            ins(subs[size_t(s)], p.first, p.second);
        }
        ins(subs[size_t(s)], 0x22, 2);
    }
    int subsSize = 0;
    for (const QByteArray &s : subs)
        subsSize += int(s.size());

    QByteArray code;
    const int mainSize = targetSize - subsSize - 8;
    std::vector<std::pair<qsizetype, int>> calls; // patch position, subroutine
    while (code.size() < mainSize - 200) {
        switch (rnd(10)) {
        case 0: case 1: { // a conditional block: branch over a few instructions
            const qsizetype at = code.size();
            ins(code, 0x1C, 16);
            const int n = 1 + int(rnd(12));
            for (int k = 0; k < n; ++k) {
                const auto &p = kPlain[rnd(9)];
                ins(code, p.first, p.second);
            }
            put16(code, at + 2, qint32(code.size() - at));
            break;
        }
        case 2: { // a call to a subroutine; even ones hold a perspective command
            const int s = int(rnd(subroutines));
            calls.push_back({code.size(), s});
            ins(code, s % 2 == 0 ? 0x32 : 0x23, 4);
            break;
        }
        case 3: { // a jump over a few instructions
            const qsizetype at = code.size();
            ins(code, 0x0D, 4);
            ins(code, 0x02, 2);
            put16(code, at + 2, qint32(code.size() - at));
            break;
        }
        default: {
            const auto &p = kPlain[rnd(9)];
            ins(code, p.first, p.second);
        }
        }
    }
    if (withFault)
        ins(code, 0x22, 2); // a return at level 0
    // Jump over the subroutines to the end of the area.
    const qsizetype jumpAt = code.size();
    ins(code, 0x0D, 4);
    std::vector<qsizetype> subStart;
    for (const QByteArray &s : subs) {
        subStart.push_back(code.size());
        code += s;
    }
    put16(code, jumpAt + 2, qint32(code.size() - jumpAt));
    for (const auto &[at, s] : calls)
        put16(code, at + 2, qint32(subStart[size_t(s)] - at));
    return code;
}

QByteArray buildBgl(qint64 minimumAreaBytes, qint64 &areaBytes, int &areas)
{
    const int areasPerChain = 8;
    QList<QByteArray> chainBodies;
    areaBytes = 0;
    areas = 0;
    while (areaBytes < minimumAreaBytes) {
        QByteArray chain;
        for (int i = 0; i < areasPerChain; ++i) {
            const QByteArray code = areaCode(16000 + int(rnd(16000)), rnd(50) == 0);
            QByteArray a(12, '\0');
            a[0] = char(0x08);
            put32(a, 1, qint32(rnd(5000000)));
            put32(a, 5, qint32(rnd(100000000)));
            put16(a, 10, qint32(12 + code.size()));
            chain += a + code;
            areaBytes += 12 + code.size();
            ++areas;
        }
        chain += QByteArray(1, '\0');
        chainBodies.append(chain);
    }
    const qsizetype recordsSize = 9 * chainBodies.size() + 1;
    QByteArray records, body;
    for (const QByteArray &c : chainBodies) {
        QByteArray r(9, '\0');
        r[0] = char(0x15);
        put32(r, 5, qint32(recordsSize + body.size()));
        records += r;
        body += c;
    }
    records += QByteArray(1, '\0');
    QByteArray header(128, '\0');
    const QByteArray text("Benchmark scenery\0", 18);
    put32(header, 0x3A, qint32(128 + text.size()));
    return header + text + records + body;
}

double seconds(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.bgl"));
    qint64 areaBytes = 0;
    int areas = 0;
    {
        const QByteArray bgl = buildBgl(qint64(32) << 20, areaBytes, areas);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(bgl) != bgl.size()) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }

    double bestPlain = 1e9, bestAnalysis = 1e9;
    quint64 sum = 0;
    int faulty = 0;
    for (int round = 0; round < 3; ++round) {
        // A plain pass: read the same bytes and add them up.
        auto t0 = std::chrono::steady_clock::now();
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return 1;
        QByteArray chunk(1 << 20, '\0');
        qint64 n;
        const auto *bytes = reinterpret_cast<const uchar *>(chunk.constData());
        while ((n = f.read(chunk.data(), chunk.size())) > 0)
            for (qint64 i = 0; i < n; ++i)
                sum += bytes[i];
        f.close();
        auto t1 = std::chrono::steady_clock::now();
        bestPlain = std::min(bestPlain, seconds(t1 - t0));

        // The analysis with the default options.
        mervak::ReportBuffer report;
        mervak::DiskFileSystem files;
        mervak::Analyser analyser(report, files);
        t0 = std::chrono::steady_clock::now();
        analyser.RunAnalysis(path, mervak::MapPathFor(path), mervak::AnalysisOptions{});
        t1 = std::chrono::steady_clock::now();
        bestAnalysis = std::min(bestAnalysis, seconds(t1 - t0));
        faulty = analyser.faultyAreas();
    }
    const double mb = double(QFile(path).size()) / (1 << 20);
    std::printf("file: %.1f MB, %d areas, %.1f MB of areas, %d faulty (checksum %llu)\n", mb, areas,
                double(areaBytes) / (1 << 20), faulty, (unsigned long long)sum);
    std::printf("plain pass: %8.1f ms  (%.0f MB/s)\n", bestPlain * 1000, mb / bestPlain);
    std::printf("analysis:   %8.1f ms  (%.0f MB/s)\n", bestAnalysis * 1000, mb / bestAnalysis);
    if (argc > 1) {
        mervak::ReportBuffer report;
        mervak::RunAnalysis(report, path, mervak::MapPathFor(path), mervak::AnalysisOptions{});
        std::fwrite(report.savedText().constData(), 1, size_t(report.savedText().size()), stdout);
    }
    std::printf("analysis / plain pass: %.1f (goal: within 10)\n", bestAnalysis / bestPlain);
    return 0;
}
