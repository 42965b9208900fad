// Buildings: the assembler's parametric Building command inside a perspective,
// shadow and rotation frame.

#include "NumberForms.h"
#include "ObjectPlacement.h"
#include "SectionWriters.h"
#include "SourceChecks.h"

#include "model/PropertyRows.h"
#include "model/SceneryDocument.h"

#include <cmath>

namespace veldrin {

using namespace forms;

namespace {

using namespace rows::bat;
// Writes one assembler block per building object, skipping each one BuildingLeftOut reports and
// passing its message on as a warning. Each block is an Area at the object's position, an optional
// density test, a perspective and shadow frame whose RefPoint carries the altitude and reach, and
// a rotated call to the Building command. Length and width are divided by the writer's scale
// before rounding, and the TYPE text gives both the flag bits and the mask.
constexpr ObjectKind kBat = ObjectKind::Bat;

// The flags of a TYPE text: inclined walls, inclined roof and the three bits of
// the wall texture, the first character worth 16.
int buildingFlags(QStringView type)
{
    // Only the first five characters count, each '1' setting bit 4 down to bit 0 and any other
    // character nothing: "10100" gives 16 + 4 = 20, and "011" gives 8 + 4 = 12.
    int flags = 0;
    for (int k = 1; k <= 5 && k <= type.size(); ++k)
        if (type[k - 1] == u'1')
            flags += 1 << (5 - k);
    return flags;
}

} // namespace

void WriteBuildings(SourceWriter &w)
{
    const SceneryDocument &doc = w.doc();
    const qint64 rangeKm = w.state().generalRangeKm;
    for (int i = 1; i <= doc.count(kBat); ++i) {
        const PropertyTable &t = doc.object(kBat, i)->rows;
        if (const auto problem = BuildingLeftOut(doc, i, w.scale())) {
            w.warn(problem->message);
            continue;
        }
        const SourceWriter::Position at = w.position(t.number(rows::POSX, 1), t.number(rows::POSY, 1));
        const QString position = at.latitude + QStringLiteral("  ") + at.longitude;

        w.line("  ");
        w.line("  ");
        w.line(QStringLiteral(";       building ") + QString::number(i));
        w.line("  ");
        // The range is the general range in kilometres capped at 10: 7 stays 7, 25 becomes 10.
        w.line(QStringLiteral("Area(  5  ") + position + QStringLiteral("  ")
               + (rangeKm < 10 ? QString::number(rangeKm) : QStringLiteral("10")) + QStringLiteral("  )"));
        const int density = DensityNumber(t.text(DETAIL, 1));
        // A density of zero or less leaves the block without the IfVarRange test.
        if (density > 0)
            w.line(QStringLiteral("    IfVarRange(  :  0346  ") + QString::number(density) + QStringLiteral("  4  )"));
        w.line("    PerspectiveCall(  :P0  )");
        w.line("    ShadowCall(       :S0  )");
        w.line("    Jump(  :  )");
        w.line(":P0");
        w.line("    Perspective");
        w.line(":S0");

        const double l = RoundHalfEven(t.number(LONGUEUR, 1) / w.scale());
        const double wd = RoundHalfEven(t.number(LARGEUR, 1) / w.scale());
        // The diagonal of the scaled footprint becomes V2: a length of 30 and a width of 40 give
        // 50.
        const double d = RoundHalfEven(std::sqrt(l * l + wd * wd));
        const QString v2 = QStringLiteral(" V2= ") + SpacedNumber(d);

        const ObjectAltitude alt = ObjectAltitudeOf(w, t, ALTITUDE);
        // Sea level or a positive altitude writes the RefPoint form with an E= elevation; any
        // other altitude uses the form without one.
        if (alt.seaLevel || alt.value > 0)
            w.line(QStringLiteral("    RefPoint(  2  :S1  1  ") + position + QStringLiteral(" E= ") + alt.text
                   + QStringLiteral(" V1= 10000 ") + v2 + QStringLiteral("  )"));
        else
            w.line(QStringLiteral("    RefPoint(  7  :S1  1  ") + position + QStringLiteral(" V1= 10000 ") + v2
                   + QStringLiteral("  )"));

        w.line(QStringLiteral("    RotatedCall(  :R0  000 000 ") + PlainNumber(ObjectRotation(t.number(ORIENTATION, 1)))
               + QStringLiteral("   )"));
        w.line(":S1");
        w.line("    Return");
        w.line(":R0");

        const QString type = t.text(TYPE, 1).trimmed();
        // A TYPE starting "11" selects the 01FF mask; every other TYPE gets FFFF.
        const QString mask = type.startsWith(QLatin1String("11")) ? QStringLiteral(" 01FF") : QStringLiteral(" FFFF");
        w.line(QStringLiteral("    Building(    0  0  0  ") + PlainNumber(RoundHalfEven(t.number(HAUTEUR, 1)))
               + QStringLiteral("  ") + PlainNumber(l) + QStringLiteral("  ") + PlainNumber(wd) + QStringLiteral("  ")
               + HexNumber(buildingFlags(type)) + mask + QStringLiteral("  )"));
        w.line("    Return");
        w.line("EndA");
    }
}

} // namespace veldrin
