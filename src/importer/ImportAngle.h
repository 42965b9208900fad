#pragma once

#include "model/Geo.h"

#include <QStringView>

namespace veldrin {

// A latitude or longitude as a source writes it: decimal degrees ("-47.5"),
// degrees and decimal minutes ("N47:30") or degrees, minutes and seconds
// ("47:30:15.5"), with an optional sign or hemisphere letter in front.
// A leading digit means north or east, "+" north or east, "-" south or west; any
// other first character is taken as the hemisphere letter. The text is
// hemisphere + degrees + ":" + minutes + ":" + seconds; the decimal value is
// negative for "S" and "W".
GeoAngle ParseImportAngle(QStringView token, GeoAxis axis);

} // namespace veldrin
