/*
 * Derives the altitude and rotation that building and 3D-object lines carry. ObjectAltitudeOf
 * reads one property row and, unless its unit ends in MSL, adds the field altitude held by the
 * SourceWriter; ObjectRotation depends on the orientation alone.
 */
#include "ObjectPlacement.h"

#include "NumberForms.h"
#include "SourceWriter.h"

#include "model/PropertyTable.h"
#include "model/Units.h"

#include <cmath>

namespace veldrin {

using namespace forms;

bool IsSeaLevelUnit(QStringView unit)
{
    return unit.trimmed().endsWith(QLatin1String("MSL"), Qt::CaseInsensitive);
}

ObjectAltitude ObjectAltitudeOf(const SourceWriter &w, const PropertyTable &rows, int altitudeRow)
{
    ObjectAltitude a;
    const QString unit = rows.text(altitudeRow, 2).trimmed();
    a.seaLevel = IsSeaLevelUnit(unit);
    a.value = rows.number(altitudeRow, 1);
    const double metres = ToMetres(rows.cell(altitudeRow, 1), Cell(unit.left(2)));
    a.metres = a.seaLevel ? metres : w.fieldAltitudeMetres() + metres;
    a.text = PlainNumber(a.metres);
    return a;
}

double ObjectRotation(double orientation)
{
    double r = 90 + orientation;
    // Example: orientation 300.7 gives 390.7, then 30; 45.5 gives 135.5 with its fraction kept.
    if (r >= 360)
        r = std::trunc(r - 360);
    return r;
}

} // namespace veldrin
