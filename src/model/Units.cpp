#include "Units.h"

#include "Numbers.h"

#include <array>

namespace veldrin {

namespace {

using U = LengthUnit;

// word, group, accepted by ToMetresChecked, metre word of ToFeet
constexpr std::array<UnitWord, 25> kUnitWords = {{
    {u"m", U::Metres, true, true},
    {u"mA", U::Metres, false, false},
    {u"M", U::Metres, true, true},
    {u"MM", U::Metres, false, true},
    {u"MA", U::Metres, false, true},
    {u"Mètres", U::Metres, true, true},
    {u"Meters", U::Metres, true, true},
    {u"ft", U::Feet, true, true},
    {u"FT", U::Feet, true, true},
    {u"fT", U::Feet, true, true},
    {u"Ft", U::Feet, true, true},
    {u"Pieds", U::Feet, true, true},
    {u"Feet", U::Feet, true, true},
    {u"km", U::Kilometres, true, true},
    {u"KM", U::Kilometres, true, true},
    {u"kM", U::Kilometres, true, true},
    {u"Km", U::Kilometres, true, true},
    {u"Kilomètres", U::Kilometres, true, true},
    {u"Kilometers", U::Kilometres, true, true},
    {u"nm", U::NauticalMiles, true, true},
    {u"NM", U::NauticalMiles, true, true},
    {u"nM", U::NauticalMiles, true, true},
    {u"Nm", U::NauticalMiles, true, true},
    {u"Miles nautiques", U::NauticalMiles, true, true},
    {u"Nautical miles", U::NauticalMiles, true, true},
}};

const UnitWord *findWord(QStringView word)
{
    for (const UnitWord &w : kUnitWords)
        if (word == QStringView(w.word))
            return &w;
    return nullptr;
}

// A value taken as a number as a whole: numeric cells as they are, texts only
// when the whole text is a number.
double strictNumber(const Cell &value)
{
    if (!value.isText())
        return value.number();
    return value.isNumeric() ? value.number() : 0.0;
}

CheckedMetres checked(bool emptyValue, double number, QStringView unit)
{
    CheckedMetres r;
    if (emptyValue || unit.isEmpty())
        return r;
    const UnitWord *w = findWord(unit);
    if (!w || !w->strictMetres) {
        r.error = QString::fromLatin1(kConvertDistanceError);
        return r;
    }
    r.metres = number * UnitFactor(w->unit);
    return r;
}

} // namespace

std::span<const UnitWord> UnitWords()
{
    return kUnitWords;
}

LengthUnit FindLengthUnit(QStringView word)
{
    const UnitWord *w = findWord(word);
    return w ? w->unit : LengthUnit::Unknown;
}

double UnitFactor(LengthUnit unit)
{
    switch (unit) {
    case LengthUnit::Metres: return 1.0;
    case LengthUnit::Feet: return kFeetToMetres;
    case LengthUnit::Kilometres: return kKilometresToMetres;
    case LengthUnit::NauticalMiles: return kNauticalMilesToMetres;
    case LengthUnit::Unknown: break;
    }
    return 0.0;
}

double ToMetres(const Cell &value, const Cell &unit)
{
    const QString u = unit.text();
    if (value.isEmpty() || u.isEmpty())
        return 0.0;
    return value.number() * UnitFactor(FindLengthUnit(u));
}

QString CheckedMetres::text() const
{
    return ok() ? FormatNumber(metres) : error;
}

CheckedMetres ToMetresChecked(const Cell &value, const Cell &unit)
{
    return checked(value.isEmpty(), strictNumber(value), unit.text());
}

double ToFeet(Cell &value, const Cell &unit)
{
    if (!value.isNumeric())
        value = Cell(0);
    const double v = value.number();
    const UnitWord *w = findWord(unit.text());
    if (!w)
        return 0.0;
    switch (w->unit) {
    case LengthUnit::Metres: return w->feetMetres ? v * kMetresToFeet : 0.0;
    case LengthUnit::Feet: return v;
    case LengthUnit::Kilometres: return v * 1000.0 * kMetresToFeet;
    case LengthUnit::NauticalMiles: return v * 1000.0 * 1.852 * kMetresToFeet;
    case LengthUnit::Unknown: break;
    }
    return 0.0;
}

AltitudeUnit SplitAltitudeUnit(QStringView word)
{
    AltitudeUnit r;
    r.unit = word.left(2).toString();
    r.aboveGround = word.right(3) == u"AGL";
    return r;
}

double AltitudeToMetres(const Cell &value, const Cell &unitWord, double airportElevationMetres)
{
    const AltitudeUnit u = SplitAltitudeUnit(unitWord.text());
    const double metres = ToMetres(value, u.unit);
    return u.aboveGround ? metres + airportElevationMetres : metres;
}

} // namespace veldrin
