// Writes the largest design the tables allow (every table full, 200 points in
// every polygon and road, 40 macro lines) and measures, in one run: loading it,
// saving it, and a plain read of the same bytes cut into lines. Prints the
// figures and the ratios (goal: loading and saving each within 10 times the plain
// read), and the peak memory of "veldrin --check" on the file when the veldrin
// program sits beside this one (goal: under 64 MB). With a path argument the
// largest design is also kept there.

#include "LargestDesign.h"

#include "designfile/DesignReader.h"
#include "designfile/DesignWriter.h"
#include "model/SceneryDocument.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

using namespace veldrin;

namespace {

// The best of `runs` timings of f, in milliseconds of processor time of this
// thread (other programs running at the same time do not count).
double best(int runs, const std::function<void()> &f)
{
    double fastest = 1e300;
    for (int i = 0; i < runs; ++i) {
        timespec a{}, b{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &a);
        f();
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &b);
        fastest = std::min(fastest, double(b.tv_sec - a.tv_sec) * 1e3 + double(b.tv_nsec - a.tv_nsec) / 1e6);
    }
    return fastest;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int runs = 7;
    QTemporaryDir dir;
    const DesignLocation design = DesignLocation::ofFile(dir.filePath(QStringLiteral("largest.vdn")));
    NullMessageSink quiet;

    SceneryDocument doc;
    FillLargestDesign(doc);
    const double save = best(runs, [&] { SaveDesign(doc, design, {}, quiet); });
    if (argc > 1) {
        QFile::remove(QString::fromLocal8Bit(argv[1]));
        QFile::copy(design.path, QString::fromLocal8Bit(argv[1]));
    }

    LoadOptions options;
    options.readMacroFiles = false;
    SceneryDocument loaded;
    bool ok = true;
    const double load = best(runs, [&] { ok = LectureFileVdn(loaded, design, options, quiet).success && ok; });

    // The plain read: the whole file, then its lines as a list of byte arrays.
    qint64 lines = 0;
    qint64 bytes = 0;
    const double plain = best(runs, [&] {
        QFile f(design.path);
        f.open(QIODevice::ReadOnly);
        const QByteArray all = f.readAll();
        const QList<QByteArray> cut = all.split('\n');
        lines = cut.size();
        bytes = all.size();
    });
    // For comparison only: the read with the line ends found in place, nothing copied.
    const double scan = best(runs, [&] {
        QFile f(design.path);
        f.open(QIODevice::ReadOnly);
        const QByteArray all = f.readAll();
        std::vector<QByteArrayView> cut;
        const char *p = all.constData();
        const char *end = p + all.size();
        while (p < end) {
            const char *nl = static_cast<const char *>(std::memchr(p, '\n', size_t(end - p)));
            cut.emplace_back(p, (nl ? nl : end) - p);
            p = nl ? nl + 1 : end;
        }
    });

    std::printf("largest design: %lld bytes, %lld lines, %d polygons and %d roads of %d points, %d 3D objects\n",
                static_cast<long long>(bytes), static_cast<long long>(lines), doc.count(ObjectKind::Pol),
                doc.count(ObjectKind::Rte), MaxPoints, doc.count(ObjectKind::P3d));
    std::printf("processor time, best of %d runs:\n", runs);
    std::printf("plain read and line split:   %8.2f ms   (QFile::readAll, QByteArray::split)\n", plain);
    std::printf("  read and line ends only:   %8.2f ms   (for comparison: no line copied)\n", scan);
    std::printf("load (LectureFileVdn):       %8.2f ms   %5.1f x the plain read (goal 10)%s\n", load, load / plain,
                ok ? "" : "   LOAD FAILED");
    std::printf("save (SaveDesign):           %8.2f ms   %5.1f x the plain read (goal 10)\n", save, save / plain);

    const QString veldrin = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("veldrin"));
    if (QFileInfo(veldrin).isExecutable()) {
        QProcess check;
        check.setStandardOutputFile(QProcess::nullDevice());
        check.setStandardErrorFile(QProcess::nullDevice());
        check.start(veldrin, {QStringLiteral("--check"), design.path});
        check.waitForFinished(120000);
        rusage usage{};
        getrusage(RUSAGE_CHILDREN, &usage);
        std::printf("veldrin --check peak memory: %.1f MB (goal under 64), exit code %d\n",
                    double(usage.ru_maxrss) / 1024.0, check.exitCode());
    } else {
        std::printf("veldrin --check peak memory: not measured (no veldrin program beside this one)\n");
    }
    return ok ? 0 : 1;
}
