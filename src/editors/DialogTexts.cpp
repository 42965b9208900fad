#include "DialogTexts.h"

namespace veldrin {

QString OkCaption()
{
    return QStringLiteral("&Ok");
}

QString CancelCaption(bool french)
{
    return french ? QStringLiteral("&Annuler") : QStringLiteral("&Cancel");
}

QString HelpCaption(bool french)
{
    return french ? QStringLiteral("A&ide") : QStringLiteral("&Help");
}

QStringList LengthUnitItems(bool french)
{
    if (french)
        return {QStringLiteral("Mètres"), QStringLiteral("Pieds")};
    return {QStringLiteral("Meters"), QStringLiteral("Feet")};
}

QStringList RangeUnitItems(bool french)
{
    if (french)
        return {QStringLiteral("Kilomètres"), QStringLiteral("Miles nautiques")};
    return {QStringLiteral("Kilometers"), QStringLiteral("Nautical miles")};
}

int LengthUnitIndex(const QString &stored)
{
    return stored.trimmed().compare(QLatin1String("FT"), Qt::CaseInsensitive) == 0 ? 1 : 0;
}

int RangeUnitIndex(const QString &stored)
{
    return stored.trimmed().compare(QLatin1String("NM"), Qt::CaseInsensitive) == 0 ? 1 : 0;
}

QString LengthUnitWord(int index)
{
    return index == 1 ? QStringLiteral("FT") : QStringLiteral("M");
}

QString RangeUnitWord(int index)
{
    return index == 1 ? QStringLiteral("NM") : QStringLiteral("KM");
}

} // namespace veldrin
