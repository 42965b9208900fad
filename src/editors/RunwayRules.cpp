/*
 * Works out runway numbers from headings and the labels of a runway's two ends, and for each
 * runway option dialog finds the rows it reads, whether each part is on, the values it shows and
 * what its OK refuses. Every option follows the same chain: a Row function picks the row for end 0
 * or for the other end, a PartOn test decides whether the part's box starts checked, a Shown
 * function reads the displayed values, and a Refusals function tests them. The three slope-light
 * options share one code path, driven by a constant SlopeLights table. RunwayOptionPartRefusals
 * dispatches by option and tests only parts that are on.
 */
#include "RunwayRules.h"

#include "EditorFields.h"

#include "model/Numbers.h"
#include "model/PropertyRows.h"
#include "model/Units.h"

#include <algorithm>
#include <cmath>

namespace veldrin {

int RunwayIdForHeading(double heading)
{
    // A heading no compass shows (read from a file) gives no number beyond
    // the last one.
    if (!std::isfinite(heading) || std::fabs(heading) > 1e9)
        return 36;
    // Worked cases: 184 gives 18.4, which rounds to 18; 355 gives 35.5, which rounds to the even
    // 36; 345 gives 34.5, which rounds to 34.
    double id = RoundHalfEven(heading / 10.0);
    // A heading of -20 gives -2, which becomes 34.
    if (id < 0)
        id += 36;
    // A heading of 375 gives 37.5, which rounds to 38 and becomes 2.
    if (id > 36)
        id -= 36;
    // Headings from -5 to 5 round to 0 (or -0), which this turns into 36.
    if (id == 0)
        id = 36;
    return int(id);
}

namespace {

// Pads non-negative numbers to two digits, so 9 gives "09" and 123 gives "123"; negative numbers
// are printed unpadded.
QString twoDigits(long long n)
{
    return n < 0 ? QString::number(n) : QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

} // namespace

RunwayEnds RunwayEndsOf(QStringView idText)
{
    // Text that does not yield a finite value below 1e9 in magnitude gives end 1 = 0, so the
    // labels are "00" and "18".
    const double value = ParseNumber(idText);
    // Ids are small; anything else only has to stay printable.
    const long long end1 = std::isfinite(value) && std::abs(value) < 1e9 ? (long long)(RoundHalfEven(value)) : 0;
    // Worked cases: "9" gives 09/27; "27" gives 45, less 36, so 27/09; "18" gives 18/36.
    long long end2 = end1 + 18;
    if (end2 > 36)
        end2 -= 36;
    return {twoDigits(end1), twoDigits(end2)};
}

} // namespace veldrin

// ---------------------------------------------------------------------------
// The option dialogs


namespace veldrin {

namespace {

// A length typed with a unit box, in metres.
double metresOf(const LengthText &length, UnitSet units)
{
    // The unit box's item index is turned into its unit word for the given set before the text is
    // converted.
    return ToMetres(Cell(length.text), Cell(UnitWordOf(units, length.unit)));
}

// VASI has two types, so nullptr ends its list after two items. Its angle is in column 3, it is on
// when c1 is neither empty nor "0", and bars is true.
const SlopeLights kVasi{"VASI", rows::pis::VASIDEBUT, rows::pis::VASIFIN,
                        {"2 bars", "3 bars", nullptr}, {"2", "3", nullptr}, 3, SlopeStart::SetAndNotZero, true,
                        "VASI angle must be numeric, from 1 to 10 degrees."};
// PAPI's angle is column 2, which is also the column its on-test checks, so a stored angle of "0"
// turns the part off.
const SlopeLights kPapi{"PAPI", rows::pis::PAPIDEBUT, rows::pis::PAPIFIN,
                        {"APAPI (two wing bars)", "PAPI with 20' (normal one)", "PAPI with 30' (extended)"},
                        {"0", "1", "2"}, 2, SlopeStart::SetAndAngleNotZero, false,
                        "PAPI angle must be numeric, from 1 to 10 degrees."};
// T-VASI keeps its angle in column 2 but counts as on from c1 alone.
const SlopeLights kTVasi{"T-VASI", rows::pis::TVASIDEBUT, rows::pis::TVASIFIN,
                         {"AT-VASIS, right side", "AT-VASIS, left side", "T-VASIS, both sides"},
                         {"1", "2", "3"}, 2, SlopeStart::SetAndNotZero, false,
                         "T-VASI angle must be numeric, from 1 to 10 degrees."};

// Part indexes 0 to 5 follow this order: IM, MM and OM of end 1, then the same three for end 2.
const int kMarkerRows[] = {rows::pis::IMDEBUT, rows::pis::MMDEBUT, rows::pis::OMDEBUT,
                           rows::pis::IMFIN,   rows::pis::MMFIN,   rows::pis::OMFIN};

} // namespace

int RunwayOptionParts(RunwayOption option)
{
    // Markers have six parts; every other option has one part per end.
    return option == RunwayOption::Markers ? 6 : 2;
}

// Thresholds

int ThresholdRow(int end)
{
    return end == 0 ? rows::pis::SEUILDEBUT : rows::pis::SEUILFIN;
}

bool ThresholdPartOn(const PropertyTable &rows, int end)
{
    // A threshold part is on as soon as column 1 of its row holds any text.
    return !rows.text(ThresholdRow(end), 1).isEmpty();
}

ThresholdPart ThresholdPartShown(const PropertyTable &rows, int end)
{
    // A length of "0" is none: shown empty, so that an untouched OK passes.
    auto shown = [](const QString &length) { return length == u"0" ? QString() : length; };
    const int row = ThresholdRow(end);
    // The displaced length and its unit are in columns 2 and 3, the stopway and its unit in
    // columns 4 and 5.
    return {{shown(rows.text(row, 2)), UnitIndex(UnitSet::Length, rows.text(row, 3))},
            {shown(rows.text(row, 4)), UnitIndex(UnitSet::Length, rows.text(row, 5))}};
}

OptionRefusals ThresholdPartRefusals(const ThresholdPart &part)
{
    OptionRefusals out;
    // Empty fields pass. The range test is negated, so a NaN result from the conversion is refused
    // as well. For example, 3 m is refused and 20 m passes.
    auto test = [&](const LengthText &length, int field) {
        if (length.text.trimmed().isEmpty())
            return;
        const double m = metresOf(length, UnitSet::Length);
        if (!(m >= 5 && m <= 9999))
            out.push_back({field, "Length must be empty or numeric, greater than 5 and less than 10000 meters."});
    };
    // Displaced is tested before stopway, so refusals come in that order.
    test(part.displaced, ThresholdDisplaced);
    test(part.stopway, ThresholdStopway);
    return out;
}

// Approach lights

int ApproachRow(int end)
{
    return end == 0 ? rows::pis::SIGNALDEBUT : rows::pis::SIGNALFIN;
}

QString ApproachStrobesShown(const PropertyTable &rows, int end)
{
    return rows.text(ApproachRow(end), 3);
}

OptionRefusals ApproachPartRefusals(const QString &strobes)
{
    const double n = ParseNumber(strobes);
    // NaN fails both comparisons, so text that parses to NaN is refused. This test runs for both
    // ends every time, because approach parts are always on.
    if (n >= 0 && n <= 15)
        return {};
    return {{0, "Strobe value must be set between 0 and 15."}};
}

// ILS

int IlsRow(int end)
{
    return end == 0 ? rows::pis::ILSDEBUT : rows::pis::ILSFIN;
}

int IlsRangeRow(int end)
{
    return end == 0 ? rows::pis::ILSDEBUTRANGE : rows::pis::ILSFINRANGE;
}

bool IlsPartOn(const PropertyTable &rows, int end)
{
    // An ILS part is on when its frequency column (c1) holds text.
    return !rows.text(IlsRow(end), 1).isEmpty();
}

IlsPart IlsPartShown(const PropertyTable &rows, int end)
{
    const int r = IlsRow(end);
    // Frequency, angle, ident and name come from columns 1, 3, 5 and 6 of the ILS row. The range
    // comes from a separate row: value in c1, unit in c2.
    return {rows.text(r, 1), rows.text(r, 3),
            {rows.text(IlsRangeRow(end), 1), UnitIndex(UnitSet::Range, rows.text(IlsRangeRow(end), 2))},
            rows.text(r, 5), rows.text(r, 6)};
}

void TidyIlsPart(IlsPart &part)
{
    // An empty angle becomes "0", which the 1 to 10 test then refuses.
    if (part.angle.trimmed().isEmpty())
        part.angle = QStringLiteral("0");
}

OptionRefusals IlsPartRefusals(const IlsPart &part)
{
    // All five tests run, so one OK can report several refusals, each shown under the program's
    // error title.
    OptionRefusals out;
    // Localizer frequencies lie between 108.00 and 111.95 MHz at both ends.
    const double frequency = ParseNumber(part.frequency);
    if (frequency < 108 || frequency > 111.95)
        out.push_back({IlsFrequency, "Frequency must be numeric, from 108.00 to 111.95 Mhz.", false});
    const double angle = ParseNumber(part.angle);
    if (angle < 1 || angle > 10)
        out.push_back({IlsAngle, "Glide angle must be numeric, from 1 to 10 degrees.", false});
    const double range = metresOf(part.range, UnitSet::Range);
    // The range is compared in metres, from 1000 to 255000 inclusive.
    if (range < 1000 || range > 255000)
        out.push_back({IlsRange, "Range must be numeric, greater or equal than 1 km and less than 255 km.", false});
    // An ident or name made only of spaces counts as empty.
    if (part.ident.trimmed().isEmpty())
        out.push_back({IlsIdent, "ILS ID is mandatory.", false});
    if (part.name.trimmed().isEmpty())
        out.push_back({IlsName, "ILS name is mandatory.", false});
    return out;
}

// Markers

int MarkerRow(int part)
{
    // Out-of-range parts are clamped, so part 7 reads end 2's OM row.
    return kMarkerRows[std::clamp(part, 0, 5)];
}

bool MarkerPartOn(const PropertyTable &rows, int part)
{
    // A marker with a stored distance of 0 counts as off.
    return rows.number(MarkerRow(part), 1) != 0;
}

LengthText MarkerPartShown(const PropertyTable &rows, int part)
{
    return {rows.text(MarkerRow(part), 1), UnitIndex(UnitSet::Range, rows.text(MarkerRow(part), 2))};
}

OptionRefusals MarkerPartRefusals(const LengthText &distance)
{
    // The distance is compared in metres, from 0 to 20000 inclusive.
    const double m = metresOf(distance, UnitSet::Range);
    if (m >= 0 && m <= 20000)
        return {};
    return {{0, "Distance must be numeric, greater than 0 and less than 20 kilometers."}};
}

// VASI, PAPI, T-VASI

const SlopeLights &SlopeLightsOf(RunwayOption option)
{
    switch (option) {
    case RunwayOption::Papi: return kPapi;
    case RunwayOption::TVasi: return kTVasi;
    // Any option other than Papi and TVasi, including options that are not slope lights, gets the
    // VASI table.
    default: return kVasi;
    }
}

int SlopeRow(const SlopeLights &lights, int end)
{
    return end == 0 ? lights.row1 : lights.row2;
}

bool SlopePartOn(const SlopeLights &lights, const PropertyTable &rows, int end)
{
    const QString c1 = rows.text(SlopeRow(lights, end), 1);
    if (lights.start == SlopeStart::SetAndNotZero)
        return !c1.isEmpty() && c1 != u"0";
    return !c1.isEmpty() && rows.text(SlopeRow(lights, end), 2) != u"0";
}

QString SlopeAngleShown(const SlopeLights &lights, const PropertyTable &rows, int end)
{
    const QString angle = rows.text(SlopeRow(lights, end), lights.angleColumn);
    // An on part with no stored angle shows 3, so an untouched OK passes.
    return angle.isEmpty() || angle == u"0" ? QStringLiteral("3") : angle;
}

OptionRefusals SlopePartRefusals(const SlopeLights &lights, const QString &angle)
{
    const double value = ParseNumber(angle);
    // Both tests are needed: "3" passes, "0.5" is refused for its value and "abc" is refused as
    // non-numeric.
    if (IsNumericText(angle) && value >= 1 && value <= 10)
        return {};
    return {{0, lights.message}};
}

// Every option

QString RunwayOptionControl(RunwayOption option, int part, int field)
{
    // Control names count parts from 1; for example, the ILS range of end 2 is "TextRange2".
    const QString n = QString::number(part + 1);
    switch (option) {
    case RunwayOption::Threshold:
        // Every threshold field other than the stopway maps to TextDecale.
        return (field == ThresholdStopway ? QStringLiteral("TextStopway") : QStringLiteral("TextDecale")) + n;
    case RunwayOption::Approach:
        return QStringLiteral("TextStrobes") + n;
    case RunwayOption::Ils: {
        static const char *const names[] = {"TextFrequence", "TextAngle", "TextRange", "TextId", "TextNom"};
        // The field is clamped, so an index above 4 gives the name control.
        return QString::fromLatin1(names[std::clamp(field, 0, 4)]) + n;
    }
    case RunwayOption::Markers:
        return QStringLiteral("TextDistance") + n;
    case RunwayOption::Vasi:
    case RunwayOption::Papi:
    case RunwayOption::TVasi:
        return QStringLiteral("TextAngle") + n;
    }
    // Reached only for a value outside the enum.
    return QString();
}

bool RunwayOptionPartOn(RunwayOption option, const PropertyTable &rows, int part)
{
    switch (option) {
    case RunwayOption::Threshold: return ThresholdPartOn(rows, part);
    case RunwayOption::Approach: return true;
    case RunwayOption::Ils: return IlsPartOn(rows, part);
    case RunwayOption::Markers: return MarkerPartOn(rows, part);
    case RunwayOption::Vasi:
    case RunwayOption::Papi:
    case RunwayOption::TVasi: return SlopePartOn(SlopeLightsOf(option), rows, part);
    }
    return false;
}

OptionRefusals RunwayOptionPartRefusals(RunwayOption option, const PropertyTable &rows, int part)
{
    // A part that is off gives no refusals, whatever its rows hold.
    if (!RunwayOptionPartOn(option, rows, part))
        return {};
    switch (option) {
    case RunwayOption::Threshold: return ThresholdPartRefusals(ThresholdPartShown(rows, part));
    case RunwayOption::Approach: return ApproachPartRefusals(ApproachStrobesShown(rows, part));
    case RunwayOption::Ils: {
        IlsPart ils = IlsPartShown(rows, part);
        // The angle is tidied before testing, as the dialog's OK does, so an empty angle is
        // refused as "0".
        TidyIlsPart(ils);
        return IlsPartRefusals(ils);
    }
    case RunwayOption::Markers: return MarkerPartRefusals(MarkerPartShown(rows, part));
    case RunwayOption::Vasi:
    case RunwayOption::Papi:
    case RunwayOption::TVasi: {
        const SlopeLights &lights = SlopeLightsOf(option);
        return SlopePartRefusals(lights, SlopeAngleShown(lights, rows, part));
    }
    }
    return {};
}

} // namespace veldrin
