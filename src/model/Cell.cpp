/*
 * Gives one Cell several views (text, real, integer), each chosen by the alternative the variant
 * holds. Text cells go through IsNumericText and ParseNumber, and reals through FormatNumber.
 */
#include "Cell.h"

#include "Numbers.h"

#include <cmath>
#include <limits>

namespace veldrin {

bool Cell::isEmpty() const
{
    const QString *t = std::get_if<QString>(&m_value);
    return t && t->isEmpty();
}

bool Cell::isNumeric() const
{
    if (const QString *t = std::get_if<QString>(&m_value))
        return IsNumericText(*t);
    return true;
}

QString Cell::text() const
{
    if (const QString *t = std::get_if<QString>(&m_value))
        return *t;
    if (const qint64 *i = std::get_if<qint64>(&m_value))
        return QString::number(*i);
    return FormatNumber(std::get<double>(m_value));
}

double Cell::number() const
{
    if (const QString *t = std::get_if<QString>(&m_value))
        return ParseNumber(*t);
    if (const qint64 *i = std::get_if<qint64>(&m_value))
        return double(*i);
    return std::get<double>(m_value);
}

qint64 Cell::integer() const
{
    if (const qint64 *i = std::get_if<qint64>(&m_value))
        return *i;
    const double v = std::trunc(number());
    // The negated comparisons also catch NaN, so NaN and values at or past the qint64 limits give
    // 0 instead of an out-of-range conversion.
    if (!(v > double(std::numeric_limits<qint64>::min())) || !(v < double(std::numeric_limits<qint64>::max())))
        return 0;
    return qint64(v);
}

} // namespace veldrin
