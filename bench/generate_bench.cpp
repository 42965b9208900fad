// Builds the largest design the tables hold (20 runways with every light and
// both ILS, 300 polygons of 200 points with edge lights and mountains, 300 roads
// of 200 points of every kind, and the other tables full), writes its source
// with GenerateSourceFile, and writes the same number of bytes to a file in the
// same run. Prints both times and their ratio.

#include "editors/DesignCheck.h"
#include "generator/GenerateSource.h"
#include "settings/Preferences.h"

#include "model/DesignSnapshot.h"
#include "model/PropertyRows.h"
#include "model/SceneryDocument.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTimeZone>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <initializer_list>

using namespace veldrin;

namespace {

// Writes the values into consecutive columns from 1. An empty string still takes its column, so
// {"", "16"} would put 16 in column 2.
void setRow(PropertyTable &t, int row, std::initializer_list<const char *> values)
{
    int c = 1;
    for (const char *v : values)
        t.set(row, c++, Cell(v));
}

// Appends runways up to the table's capacity. Positions step 150 and 90 from (-1500, -900), and
// the heading is i * 17 mod 360, so index 3 gets 51.
void fillRunways(SceneryDocument &doc)
{
    namespace pis = rows::pis;
    for (int i = 0; i < doc.capacity(ObjectKind::Pis); ++i) {
        const int n = doc.appendObject(ObjectKind::Pis);
        PropertyTable &t = doc.object(ObjectKind::Pis, n)->rows;
        t.set(rows::POSX, 1, Cell(double(i * 150 - 1500)));
        t.set(rows::POSY, 1, Cell(double(i * 90 - 900)));
        setRow(t, pis::LONGUEUR, {"2500", "M"});
        setRow(t, pis::LARGEUR, {"45", "M"});
        t.set(pis::CAP, 1, Cell(double(i * 17 % 360)));
        setRow(t, pis::ID, {"09", "L"});
        setRow(t, pis::TYPE, {"1111111", "7"});
        setRow(t, pis::SURFACE, {"1"});
        setRow(t, pis::SEUILDEBUT, {"3", "150", "M", "60", "M"});
        setRow(t, pis::SEUILFIN, {"1", "200", "FT"});
        setRow(t, pis::SIGNALDEBUT, {"OUI", "ALSF-2", "3"});
        setRow(t, pis::SIGNALFIN, {"RG", "MALSR", "0"});
        setRow(t, pis::VASIDEBUT, {"3", "B", "3", "D"});
        setRow(t, pis::VASIFIN, {"2", "B", "3.5", "D"});
        // The ILS rows fill ten columns; the trailing ones stay empty, and the second row also
        // holds NODME.
        setRow(t, pis::ILSDEBUT, {"110.3", "MHZ", "3", "D", "IABC", "Runway one", "", "", "", ""});
        setRow(t, pis::ILSFIN, {"109.5", "MHZ", "3", "D", "IXYZ", "Runway two", "NODME", "", "", ""});
        setRow(t, pis::ILSDEBUTRANGE, {"18", "NM"});
        setRow(t, pis::ILSFINRANGE, {"18", "NM"});
        setRow(t, pis::IMDEBUT, {"300", "M"});
        setRow(t, pis::MMDEBUT, {"1", "KM"});
        setRow(t, pis::OMDEBUT, {"7", "KM"});
        setRow(t, pis::IMFIN, {"300", "M"});
        setRow(t, pis::MMFIN, {"1", "KM"});
        setRow(t, pis::OMFIN, {"7", "KM"});
        setRow(t, pis::PAPIDEBUT, {"1", "3"});
        setRow(t, pis::PAPIFIN, {"2", "3"});
        setRow(t, pis::TVASIDEBUT, {"3", "3"});
        setRow(t, pis::TVASIFIN, {"1", "3"});
    }
}

// A ring of `points` points around (cx, cy), radius r, with a wobble.
void ring(SceneryDocument &doc, ObjectKind kind, int n, double cx, double cy, double r, int points, bool lit)
{
    doc.object(kind, n)->rows.set(kind == ObjectKind::Pol ? rows::pol::MAX : rows::rte::MAX, 1,
                                  Cell(qint64(points)));
    for (int p = 1; p <= points; ++p) {
        // The angle runs from 2π/points up to 2π, so the last point lands where angle 0 would. The
        // radius wobbles by ±10 % seven times around the ring. With lit set, every third point
        // gets third coordinate 1.
        const double a = 2 * M_PI * p / points;
        const double rr = r * (1 + 0.1 * std::sin(7 * a));
        doc.setPoint(kind, n, p, LocalPoint{cx + rr * std::cos(a), cy + rr * std::sin(a), lit && p % 3 == 0 ? 1.0 : 0.0});
    }
}

void fillPolygons(SceneryDocument &doc)
{
    namespace pol = rows::pol;
    for (int i = 0; i < doc.capacity(ObjectKind::Pol); ++i) {
        const int n = doc.appendObject(ObjectKind::Pol);
        PropertyTable &t = doc.object(ObjectKind::Pol, n)->rows;
        // Indices 1, 11, 21… are small unlit mountains of radius 60 with altitude 120 M instead of
        // 0 KM.
        const bool top = i % 10 == 1;   // every tenth pair is a mountain
        // Index i % 4 == 2 gets a texture and the others a colour, so no polygon has both rows.
        if (i % 4 == 2)
            setRow(t, pol::TEXTURE, {"grass.r8", "1"});
        else
            setRow(t, pol::COULEUR, {"1E", "12", "01"});
        setRow(t, pol::RANGE, {"20", "KM"});
        setRow(t, pol::CLTAXI, {"02", "11"});
        // Column 3 gets n - 1 before setRow writes columns 1 and 2 of the same row; setRow touches
        // only those two, so the value stays.
        if (top)
            t.set(pol::ALTITUDE, 3, Cell(qint64(n - 1)));
        setRow(t, pol::ALTITUDE, {top ? "120" : "0", top ? "M" : "KM"});
        setRow(t, pol::LAYER, {"8"});
        setRow(t, pol::DETAIL, {"NORMAL"});
        setRow(t, pol::SPACING, {"20", "M"});
        // Centres lie on a 400-unit grid 20 columns wide: i = 25 sits at column 5, row 1, centre
        // (-2000, -2600).
        const double cx = (i % 20) * 400.0 - 4000, cy = (i / 20) * 400.0 - 3000;
        ring(doc, ObjectKind::Pol, n, cx, cy, top ? 60 : 180, MaxPoints, !top);
    }
}

void fillRoads(SceneryDocument &doc)
{
    namespace rte = rows::rte;
    // Indexed by i % 8. Entries 0, 1 and 7 leave the type empty. Kind 0 also gets width 0, kind 7
    // a POLY3D row and kind 2 an empty LAYER.
    static const char *const types[] = {"", "", "ROUTE", "FLEUVE", "TAXI", "FS2KMAJOR", "ROUTENUIT", ""};
    for (int i = 0; i < doc.capacity(ObjectKind::Rte); ++i) {
        const int n = doc.appendObject(ObjectKind::Rte);
        PropertyTable &t = doc.object(ObjectKind::Rte, n)->rows;
        const int kind = i % 8;
        setRow(t, rte::COULEUR, {"05", "06", "07"});
        setRow(t, rte::LARGEUR, {kind == 0 ? "0" : "12", "M"});
        setRow(t, rte::TYPE, {types[kind]});
        if (kind == 7)
            setRow(t, rte::POLY3D, {"&ARBRE1", "1", "0", "", "", "", ""});
        setRow(t, rte::DISTANCE, {"40", "M"});
        // The fifth column is 20 only when i % 16 == 0, that is on kind-0 roads at every other
        // turn of the cycle.
        setRow(t, rte::ESPACEMENT, {"0", "M", "10", "M", i % 16 == 0 ? "20" : "0", "M"});
        setRow(t, rte::RANGE, {"20", "KM"});
        setRow(t, rte::VRANGE, {"5", "KM"});
        setRow(t, rte::LAYER, {kind == 2 ? "" : "16"});
        setRow(t, rte::DETAIL, {"DENSE"});
        // Starts lie on a grid of 15 columns, 500 apart and 300 per row. Each road runs east 25
        // per point with a sine of amplitude 40, plus 30 more at every fiftieth point.
        const double x0 = (i % 15) * 500.0 - 3500, y0 = (i / 15) * 300.0 - 3000;
        t.set(rte::MAX, 1, Cell(qint64(MaxPoints)));
        for (int p = 1; p <= MaxPoints; ++p)
            doc.setPoint(ObjectKind::Rte, n, p,
                         LocalPoint{x0 + p * 25.0, y0 + 40 * std::sin(p * 0.3) + (p % 50 == 0 ? 30 : 0), 0});
    }
}

void fillPointObjects(SceneryDocument &doc)
{
    // Only positions are set for these kinds: x = i * 7 mod 3000 and y = i * 11 mod 3000, so index
    // 500 sits at (500, 2500).
    for (ObjectKind kind : {ObjectKind::Pos, ObjectKind::Ati, ObjectKind::Ndb, ObjectKind::Vor, ObjectKind::Bat,
                            ObjectKind::P3d, ObjectKind::Dyn})
        for (int i = 0; i < doc.capacity(kind); ++i) {
            const int n = doc.appendObject(kind);
            PropertyTable &t = doc.object(kind, n)->rows;
            t.set(rows::POSX, 1, Cell(double(i * 7 % 3000)));
            t.set(rows::POSY, 1, Cell(double(i * 11 % 3000)));
        }
}

double secondsOf(const std::function<void()> &f)
{
    // Wall-clock time on the monotonic steady clock, in seconds, for one call.
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;

    SceneryDocument doc;
    ClearDocument(doc);
    setRow(doc.reference(), rows::reference::LATITUDE, {"N", "48", "D", "43", "M", "24.5", "S"});
    setRow(doc.reference(), rows::reference::LONGITUDE, {"E", "2", "D", "22", "M", "45", "S"});
    setRow(doc.scene(), rows::scene::ALTITUDE, {"291", "FT"});
    setRow(doc.scene(), rows::scene::CORMAG, {"-1.5", "D"});
    fillRunways(doc);
    fillPolygons(doc);
    fillRoads(doc);
    fillPointObjects(doc);
    doc.inclurePresent = true;
    // Runs once, after every table is filled and before generation and the checks read the
    // document.
    RefreshDerivedValues(doc);

    GenerationSettings settings;
    settings.designFolder = dir.path();
    settings.designTitle = QStringLiteral("largest.vdn");
    settings.programFolder = QStringLiteral("/opt/veldrin");
    settings.fsVersion = kFs98;
    // A fixed timestamp at the epoch in UTC instead of the current time, so each round generates
    // from identical settings.
    settings.timestamp = QDateTime::fromSecsSinceEpoch(0, QTimeZone::utc());

    const int rounds = 5;
    double generate = 1e30, write = 1e30;
    qint64 bytes = 0;
    for (int round = 0; round < rounds; ++round) {
        // A fresh state, sink and progress each round; only the fastest round is kept.
        GenerationState state;
        NullMessageSink sink;
        NullProgress progress;
        bool ok = false;
        generate = std::min(generate, secondsOf([&] { ok = GenerateSourceFile(doc, state, settings, sink, progress); }));
        if (!ok) {
            std::fprintf(stderr, "generation failed\n");
            return 1;
        }
        // The size of the source just written sets how many bytes the plain write must produce.
        bytes = QFileInfo(state.sourcePath).size();

        // The same number of bytes, in lines of the same mean length, through
        // the same kind of file.
        const QByteArray line = QByteArray(38, 'x') + "\r\n";
        // The line is 38 bytes plus CR LF, 40 in all. The last piece is cut short so the total
        // equals bytes exactly: 100 bytes give 40, 40 and 20.
        write = std::min(write, secondsOf([&] {
            QSaveFile f(dir.filePath(QStringLiteral("plain.txt")));
            if (!f.open(QIODevice::WriteOnly))
                return;
            QByteArray block;
            block.reserve(1 << 18);
            for (qint64 left = bytes; left > 0;) {
                const qint64 n = std::min<qint64>(left, line.size());
                block.append(line.constData(), n);
                left -= n;
                // Bytes are gathered into 256 KiB blocks before each write; whatever remains is
                // written after the loop.
                if (block.size() >= (1 << 18)) {
                    f.write(block);
                    block.clear();
                }
            }
            f.write(block);
            // QSaveFile replaces the target only on commit, so the timed write includes that step,
            // just as the generator's write does.
            f.commit();
        }));
    }
    // The design check of the same design, with its file look-ups made anew
    // each round, and the check of one object as the problems list makes it
    // after a move.
    CheckContext context = CheckContextFor(DefaultPreferences(), dir.path());
    context.programFolder = settings.programFolder;
    double check = 1e30, oneObject = 1e30;
    size_t problems = 0;
    ProblemTracker tracker;
    // The tracker is reset once on the full design. Each round then times one update limited to
    // polygon 1.
    tracker.reset(doc, context);
    for (int round = 0; round < rounds; ++round) {
        ForgetFiles(context);
        check = std::min(check, secondsOf([&] { problems = CheckDesign(doc, context).size(); }));
        oneObject = std::min(oneObject, secondsOf([&] {
            tracker.update(doc, context, ChangeScope::object(ObjectKind::Pol, 1));
        }));
    }

    std::printf("largest design source: %lld bytes\n", static_cast<long long>(bytes));
    std::printf("generate:     %8.2f ms\n", generate * 1000);
    std::printf("plain write:  %8.2f ms\n", write * 1000);
    // Both figures are the minima over the same rounds, so the ratio compares best with best.
    std::printf("ratio:        %8.2f (goal: 10 or less)\n", generate / write);
    std::printf("check:        %8.2f ms  (%zu problems)\n", check * 1000, problems);
    // The check time is set against the best generation time of the same design.
    std::printf("check/generate: %6.2f (goal: 0.5 or less)\n", check / generate);
    std::printf("check after one change: %.2f ms\n", oneObject * 1000);
    return 0;
}
