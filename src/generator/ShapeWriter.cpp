// 3D objects drawn as one of the built-in shapes (scale TAILLE 0): an area with
// a perspective, shadow and rotation frame around the shape's points and faces.

#include "NumberForms.h"
#include "ObjectPlacement.h"
#include "SectionWriters.h"
#include "SourceChecks.h"
#include "ShapeGeometry.h"
#include "SourceText.h"

#include "model/PropertyRows.h"
#include "model/SceneryDocument.h"
#include "model/Units.h"

namespace veldrin {

using namespace forms;

namespace {

using namespace rows::p3d;
constexpr ObjectKind kP3d = ObjectKind::P3d;

// A HAUTEUR height in metres; the unit cells of the row hold "M" and may be
// left empty, which counts as metres too.
double heightMetres(const PropertyTable &t, int column)
{
    // The unit of a HAUTEUR value is in the cell just after it, so heightMetres(t, 1) reads cells
    // 1 and 2 and heightMetres(t, 3) reads cells 3 and 4.
    const Cell &unit = t.cell(HAUTEUR, column + 1);
    return ToMetres(t.cell(HAUTEUR, column), unit.text().trimmed().isEmpty() ? Cell("M") : unit);
}

// A colour cell in upper case; an empty one draws in colour 00, as the macro
// parameters do, rather than leaving the colour out of its command.
QString colour(const PropertyTable &t, int column)
{
    const QString c = t.text(COULEUR, column).trimmed().toUpper();
    return c.isEmpty() ? QStringLiteral("00") : SourceWord(c);
}

} // namespace

void WriteShapes(SourceWriter &w)
{
    const SceneryDocument &doc = w.doc();
    // Only objects with TAILLE 0 are drawn as built-in shapes here; all others are skipped by this
    // loop.
    for (int i = 1; i <= doc.count(kP3d); ++i) {
        const PropertyTable &t = doc.object(kP3d, i)->rows;
        if (t.number(TAILLE, 1) != 0)
            continue;
        // ShapeLeftOut refuses such an object only when the design scale is 0; the object is then
        // dropped with a warning.
        if (const auto problem = ShapeLeftOut(doc, i, w.scale())) {
            w.warn(problem->message);
            continue;
        }
        const QString type = t.text(TYPE, 1).trimmed();
        const BuiltInShape *shape = FindBuiltInShape(type);
        // An unknown TYPE still writes its whole area frame, with an empty :R0 routine, and only
        // warns.
        if (const auto problem = ShapeWithoutShape(doc, i))
            w.warn(problem->message);
        const SourceWriter::Position at = w.position(t.number(rows::POSX, 1), t.number(rows::POSY, 1));

        w.line("  ");
        w.line("  ");
        w.line(QStringLiteral(";       poly3d ") + QString::number(i));
        w.line("  ");
        w.line(QStringLiteral("Area(  b  ") + at.latitude + u' ' + at.longitude + QStringLiteral("  ")
               + QString::number(w.state().generalRangeKm) + QStringLiteral("   )"));
        // A DETAIL giving no density number (0 or less) writes no IfVarRange guard.
        const int density = DensityNumber(t.text(DETAIL, 1));
        if (density > 0)
            w.line(QStringLiteral("    IfVarRange(  :  0346  ") + QString::number(density) + QStringLiteral("  4  )"));
        w.line("    PerspectiveCall(  :P0  )");
        w.line("    ShadowCall(  :S0  )");
        w.line("    Jump(  :  )");
        w.line("  ");
        w.line(":P0");
        w.line("    Perspective");
        w.line(":S0");

        ShapeSize size;
        // Half of the length, reduced by the design scale, in whole units; for example LONGUEUR 25
        // at scale 1 gives 12.5, rounded away from zero to 13.
        size.L = RoundHalfAway(t.number(LONGUEUR, 1) / w.scale() / 2);
        size.W = RoundHalfAway(t.number(LARGEUR, 1) / w.scale() / 2);
        // Heights are rounded to whole metres but not divided by the design scale.
        size.H = RoundHalfAway(heightMetres(t, 1));
        size.H2 = RoundHalfAway(heightMetres(t, 3));
        const ShapeColours colours{colour(t, 1), colour(t, 2), colour(t, 3)};
        const QString scaleText = shape && shape->tenthScale ? QStringLiteral(" 0.1 ") : QStringLiteral(" 1 ");

        // The visibility range is converted to metres and rounded half to even, unlike the sizes.
        const QString range = QStringLiteral("  V1= ")
                              + PlainNumber(RoundHalfEven(ToMetres(t.cell(RANGE, 1), t.cell(RANGE, 2))));
        const ObjectAltitude alt = ObjectAltitudeOf(w, t, ALTITUDE);
        const QString place = scaleText + at.latitude + QStringLiteral("  ") + at.longitude + range;
        // A sea-level or positive altitude gets RefPoint mode 2 with an E= elevation; any other
        // altitude gets mode 7 with no elevation.
        if (alt.seaLevel || alt.value > 0)
            w.line(QStringLiteral("    RefPoint(  2  :S1 ") + place + QStringLiteral(" E= ") + alt.text
                   + QStringLiteral("  V2= 250  )"));
        else
            w.line(QStringLiteral("    RefPoint(  7  :S1 ") + place + QStringLiteral("  V2= 250  )"));

        // A six-sector shape is drawn at the six fixed turns and ignores ORIENTATION.
        if (shape && shape->sixSectors) {
            for (const char *turn : {"000", "060", "120", "180", "240", "300"})
                w.line(QStringLiteral("    RotatedCall( :R0  000 000 ") + QLatin1String(turn) + QStringLiteral("  )"));
        } else {
            w.line(QStringLiteral("    RotatedCall(  :R0  000 000 ") + PlainNumber(ObjectRotation(t.number(ORIENTATION, 1)))
                   + QStringLiteral("  )"));
        }
        w.line(":S1");
        w.line("    Return");
        w.line(":R0");
        // Without a known shape, :R0 holds only its Return.
        if (shape)
            for (const QString &line : ShapeBodyLines(*shape, size, colours))
                w.line(line);
        w.line("    Return");
        w.line("EndA");
    }
}

} // namespace veldrin
