// Dynamic scenery: the moving objects of the DYN table, each parked at its
// place, and the single aircraft of DYN2 flying a left-hand circuit around
// runway 1.

#include "NumberForms.h"
#include "SectionWriters.h"
#include "SourceChecks.h"
#include "SourceText.h"

#include "model/Geo.h"
#include "model/PropertyRows.h"
#include "model/SceneryDocument.h"
#include "model/Units.h"

#include <cmath>
#include <vector>

namespace veldrin {

using namespace forms;

namespace {

// The types of dynamic objects: their word in the Pattern line, their class,
// how many colours they take and how high their reference lies over the ground.
struct DynamicType
{
    // Writes the dynamic scenery section. A first pass keeps each DYN object that DynamicLeftOut
    // accepts and whose type kDynamicTypes knows, and flyableCircuit decides whether DYN2 flies.
    // When anything remains, an Area15 box around the reference point lists one Pattern per kept
    // object, then each object's program follows: its colours, a fixed position and heading, and a
    // Sleep and Jump loop, while DYN2 flies writeCircuit's pattern and jumps back to repeat it.
    // The types vector from the first pass drives both later loops, so they write the same objects
    // in the same order.
    const char *type;
    const char *word;
    const char *objectClass;
    int colours;
    double height;
};
// Lookup is by exact type text; colours is how many SetColor lines writeColours emits, so MILJET
// and TRUCK get none, and height is added to the field altitude in Setpos.
constexpr DynamicType kDynamicTypes[] = {
    {"CESSNA", "CESSNA", "3", 5, 1.221},  {"HELI", "FE10", "7", 5, 1.221},   {"LEARJET", "LEARJET", "3", 4, 1.186},
    {"BIGJET", "BIGJET", "3", 5, 2.637},  {"MILJET", "MILJET", "3", 0, 1.582}, {"BOAT", "BOAT", "7", 3, 0},
    {"TRUCK", "TRUCK", "7", 0, 1.102},
};

// The circuit of the DYN2 aircraft: height offset, roll distance (m), leg
// length (m), speed and circuit height (ft).
struct Circuit
{
    const char *type;
    double e, D, Lg, v, A;
};
// Only these four types can fly the DYN2 circuit; e is added to the field altitude, D, Lg and v
// give the leg vectors and times, and A is turned from feet to metres for the climb.
constexpr Circuit kCircuits[] = {
    {"CESSNA", 1.221, 600, 2000, 35, 500},
    {"LEARJET", 1.186, 900, 2500, 70, 1500},
    {"BIGJET", 2.637, 1200, 3000, 70, 1200},
    {"MILJET", 1.582, 900, 2000, 85, 2000},
};

const DynamicType *dynamicType(const QString &type)
{
    // The comparison is case-sensitive, so callers trim and upper-case the text first, as the ones
    // here do.
    for (const DynamicType &d : kDynamicTypes)
        if (type == QLatin1String(d.type))
            return &d;
    return nullptr;
}

const Circuit *circuitOf(const QString &type)
{
    for (const Circuit &c : kCircuits)
        if (type == QLatin1String(c.type))
            return &c;
    return nullptr;
}

void writeColours(SourceWriter &w, const PropertyTable &t, int row, int count)
{
    // Colour n comes from cell n + 1 of the row and is written as colour index n; an empty cell
    // writes 00.
    for (int n = 0; n < count; ++n) {
        const QString c = t.text(row, n + 1).trimmed().toUpper();
        w.line(QStringLiteral("    SetColor(   ") + QString::number(n) + QStringLiteral("  ")
               + (c.isEmpty() ? QStringLiteral("00") : SourceWord(c)) + QStringLiteral("  )"));
    }
}

// A waypoint vector of length d at bearing a (degrees), halves to even.
struct Vector
{
    double x, y;
};
Vector vectorOf(double bearing, double d)
{
    const double a = bearing * kDegreesToRadians;
    // Bearing 0 points along +y and bearing 90 along +x: bearing 90 with d = 600 gives x = 600 and
    // y = 0 after rounding.
    return {RoundHalfEven(d * std::sin(a)), RoundHalfEven(d * std::cos(a))};
}

QString P(double v)
{
    return PrintedNumber(v);
}

// The circuit of the DYN2 aircraft around runway 1.
void writeCircuit(SourceWriter &w, const Circuit &k)
{
    using namespace rows::pis;
    const PropertyTable &rw = w.doc().object(ObjectKind::Pis, 1)->rows;
    // The heading is the runway heading less the magnetic correction, truncated toward zero, so
    // 271.8 minus 2.5 gives 269.
    const double h = std::trunc(rw.number(CAP, 1) - w.doc().scene().number(rows::scene::CORMAG, 1));
    // c is the height gained on the climb-out leg, Lg / v / 60 times A in metres: for CESSNA 2000
    // / 35 / 60 × 500 × 0.3048 ≈ 145.1, which rounds to 145.
    const double c = RoundHalfEven(k.Lg / k.v / 60 * k.A * 0.3048);
    const double length = ToMetres(rw.cell(LONGUEUR, 1), rw.cell(LONGUEUR, 2));
    const int threshold = int(rw.number(SEUILDEBUT, 1));
    // Only threshold codes 1 and 3 carry a displaced distance; any other code counts as none.
    const double displaced = threshold == 1 || threshold == 3
                                 ? RoundHalfEven(ToMetres(rw.cell(SEUILDEBUT, 2), rw.cell(SEUILDEBUT, 3)))
                                 : 0;
    // The start lies g behind the runway centre, against the heading: a 1000 m runway with no
    // displacement at scale 1 gives g = 375, so heading 0 starts 375 below POSY.
    const double g = 0.75 * (length / 2 - displaced) * w.scale();
    const double hr = h * kDegreesToRadians;
    const SourceWriter::Position start =
        w.position(rw.number(rows::POSX, 1) + RoundHalfEven(-std::sin(hr) * g),
                   rw.number(rows::POSY, 1) + RoundHalfEven(-std::cos(hr) * g));

    // v1 and v2 run along the runway for the roll and climb-out, v3 and v5 are the half-length
    // crosswind and base legs at h - 90 and h - 270, v4 the downwind of 2 (Lg + D), and v6 and v7
    // the final and rollout back on the runway heading.
    const Vector v1 = vectorOf(h, k.D);
    const Vector v2 = vectorOf(h, k.Lg);
    const Vector v3 = vectorOf(h - 90, k.Lg / 2);
    const Vector v4 = vectorOf(h - 180, 2 * (k.Lg + k.D));
    const Vector v5 = vectorOf(h - 270, k.Lg / 2);
    const Vector v6 = vectorOf(h - 360, k.Lg + k.D);
    const Vector v7 = vectorOf(h, k.D);

    w.line(QStringLiteral("    Setpos(        ") + start.latitude + QStringLiteral("  ") + start.longitude
           + QStringLiteral("  ") + PlainNumber(w.fieldAltitudeMetres() + k.e) + QStringLiteral("  )"));
    w.line(QStringLiteral("    Heading(       ") + PlainNumber(h) + QStringLiteral("  )"));
    w.line("    Hold(          3 )");
    w.line(QStringLiteral("    AccelerateXY(  35  2.0  ") + P(v1.x) + QStringLiteral("  ") + P(v1.y)
           + QStringLiteral("  )"));
    w.line("    PitchTo(       -10  -4.5  )");
    w.line(QStringLiteral("    Move3D(        ") + P(RoundHalfEven(k.Lg / k.v)) + QStringLiteral("  ") + P(v2.x)
           + u' ' + P(c) + u' ' + P(v2.y) + QStringLiteral("  )"));
    w.line("    Gear(          up  )");
    w.line("    PitchTo(       0  2.5  )");
    const struct
    {
        double time;
        Vector v;
    } legs[3] = {{RoundHalfEven(k.Lg / 2 / k.v), v3}, {RoundHalfEven(2 * (k.Lg + k.D) / k.v), v4},
                 {RoundHalfEven(k.Lg / 2 / k.v), v5}};
    // Each pass turns 90 degrees left to h - 90 × turn; the first three are followed by the
    // crosswind, downwind and base legs, each timed as its length over v, and the gear comes down
    // once the base leg is flown.
    for (int turn = 1; turn <= 4; ++turn) {
        w.line("    BankTo(        30  6  )");
        w.line(QStringLiteral("    Turn(          15   ") + PlainNumber(h - 90 * turn) + QStringLiteral("  200  )"));
        w.line("    BankTo(        0  -6  )");
        if (turn <= 3) {
            const auto &leg = legs[turn - 1];
            w.line(QStringLiteral("    MoveXY(        ") + P(leg.time) + QStringLiteral("  ") + P(leg.v.x)
                   + QStringLiteral("  ") + P(leg.v.y) + QStringLiteral("  )"));
        }
        if (turn == 3)
            w.line("    Gear(          down  )");
    }
    w.line("    PitchTo(       -4  -4.5  )");
    // The final leg is flown at 0.8 v and sinks by the same c the climb-out gained.
    w.line(QStringLiteral("    Move3D(       ") + P(RoundHalfEven((k.Lg + k.D) / (0.8 * k.v))) + QStringLiteral("  ")
           + P(v6.x) + QStringLiteral("  ") + P(0 - c) + QStringLiteral("  ") + P(v6.y) + QStringLiteral("  )"));
    w.line("    PitchTo(       0  4  )");
    w.line(QStringLiteral("    AccelerateXY(  35  0.5  ") + P(v7.x) + QStringLiteral("  ") + P(v7.y)
           + QStringLiteral("  )"));
    w.line("    Hold(          2 )");
}

// The DYN2 circuit when it can be flown: its type has a circuit and the design
// has a runway 1. Otherwise nothing, after a warning.
const Circuit *flyableCircuit(SourceWriter &w)
{
    const SceneryDocument &doc = w.doc();
    // No DYN2 table means no circuit and no warning; a type absent from kCircuits also gives null
    // here without a warning of its own.
    if (!doc.dyn2Present)
        return nullptr;
    if (const auto problem = CircuitLeftOut(doc)) {
        w.warn(problem->message);
        return nullptr;
    }
    return circuitOf(doc.dyn2().text(rows::dyn2::TYPE, 1).trimmed().toUpper());
}

} // namespace

bool IsDynamicType(const QString &type)
{
    return dynamicType(type) != nullptr;
}

bool HasCircuit(const QString &type)
{
    return circuitOf(type) != nullptr;
}

void WriteDynamicScenery(SourceWriter &w)
{
    using namespace rows::dyn;
    const SceneryDocument &doc = w.doc();
    const int count = doc.count(ObjectKind::Dyn);
    const Circuit *circuit = flyableCircuit(w);

    // The objects that can be written: a type the table knows.
    std::vector<const DynamicType *> types(size_t(count + 1), nullptr);
    bool any = circuit != nullptr;
    for (int i = 1; i <= count; ++i) {
        if (const auto problem = DynamicLeftOut(doc, i)) {
            w.warn(problem->message);
            continue;
        }
        types[size_t(i)] = dynamicType(doc.object(ObjectKind::Dyn, i)->rows.text(TYPE, 1).trimmed().toUpper());
        any = true;
    }
    if (!any)
        return;

    const QString dashes = u';' + QString(69, u'-') + u' ';
    w.line(" ");
    w.line(" ");
    w.line(dashes);
    w.line(";  Dynamic scenery");
    w.line(dashes);
    w.line(" ");

    const ReferencePoint &ref = w.reference();
    // Degrees and minutes become signed decimal degrees, negative to the south or west, so 45° 30'
    // S gives -45.5; the Area15 box spans 0.05 degrees to each side of it.
    const double lat = (ref.latitude.degrees + ref.latitude.minutes / 60) * (ref.latitude.isSouthOrWest() ? -1 : 1);
    const double lon =
        (ref.longitude.degrees + ref.longitude.minutes / 60) * (ref.longitude.isSouthOrWest() ? -1 : 1);
    // A compiler path containing FSC.EXE, matched case-insensitively from the second character on,
    // gets the ampersand written in quotes.
    const bool freeSc =
        w.settings().compilerPath.indexOf(QLatin1String("FSC.EXE"), 1, Qt::CaseInsensitive) >= 1;
    w.line(QStringLiteral("Area15(      ") + PlainNumber(lat + 0.05) + QStringLiteral("   ") + PlainNumber(lat - 0.05)
           + QStringLiteral("   ") + PlainNumber(lon + 0.05) + QStringLiteral("   ") + PlainNumber(lon - 0.05)
           + (freeSc ? QStringLiteral("  \"&\"   )") : QStringLiteral("  &   )")));
    w.line(QStringLiteral("    LatRef(  ") + AssemblerLatitude(ref.latitude) + QStringLiteral("  )"));

    for (int i = 1; i <= count; ++i) {
        if (!types[size_t(i)])
            continue;
        const PropertyTable &t = doc.object(ObjectKind::Dyn, i)->rows;
        const QString n = QString::number(i);
        w.line(QStringLiteral(":OBJ_") + n);
        w.line(QStringLiteral("   Pattern(   :DYN_") + n + QStringLiteral("  ") + QLatin1String(types[size_t(i)]->word)
               + QStringLiteral("  ") + QLatin1String(types[size_t(i)]->objectClass) + QStringLiteral("  ")
               + QString::number(DensityNumber(t.text(DETAIL, 1))) + QStringLiteral("  )"));
    }
    if (circuit) {
        w.line(":OBJ_DYN2");
        w.line(QStringLiteral("   Pattern(   :DYN_OBJ_DYN2  ") + QLatin1String(circuit->type) + QStringLiteral("  3  ")
               + QString::number(DensityNumber(doc.dyn2().text(rows::dyn2::DETAIL, 1))) + QStringLiteral("  )"));
    }
    w.line("   Exit");

    for (int i = 1; i <= count; ++i) {
        const DynamicType *type = types[size_t(i)];
        if (!type)
            continue;
        const PropertyTable &t = doc.object(ObjectKind::Dyn, i)->rows;
        const QString n = QString::number(i);
        const SourceWriter::Position at = w.position(t.number(rows::POSX, 1), t.number(rows::POSY, 1));
        w.line(" ");
        w.line(QStringLiteral(":DYN_") + n);
        writeColours(w, t, COULEUR, type->colours);
        w.line(QStringLiteral("    Setpos(   ") + at.latitude + QStringLiteral("  ") + at.longitude
               + QStringLiteral("  ") + PlainNumber(w.fieldAltitudeMetres() + type->height) + QStringLiteral("  )"));
        w.line(QStringLiteral("    Heading(   ") + PlainNumber(std::trunc(t.number(ORIENTATION, 1)))
               + QStringLiteral("  )"));
        // Sleep followed by a jump back to the object's own label keeps it parked at its place.
        w.line("    Sleep");
        w.line(QStringLiteral("    Jump(      :DYN_") + n + QStringLiteral("  )"));
    }
    if (circuit) {
        w.line(" ");
        w.line(":DYN_OBJ_DYN2");
        // Each circuit type also appears in kDynamicTypes, so the colour count lookup finds an
        // entry.
        writeColours(w, doc.dyn2(), rows::dyn2::COULEUR, dynamicType(QLatin1String(circuit->type))->colours);
        writeCircuit(w, *circuit);
        w.line("    Jump(          :DYN_OBJ_DYN2  )");
    }
    w.line(" ");
    w.line("End15 ");
    w.line(" ");
}

} // namespace veldrin
