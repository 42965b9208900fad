#include "PropertyTable.h"

namespace veldrin {

namespace {
const Cell &emptyCell()
{
    static const Cell empty;
    return empty;
}
} // namespace

PropertyTable::PropertyTable(int rows, int lastColumn)
    : m_rows(rows), m_lastColumn(lastColumn), m_cells(size_t(rows) * size_t(lastColumn + 1))
{
}

const Cell &PropertyTable::cell(int row, int column) const
{
    if (!contains(row, column))
        return emptyCell();
    return m_cells[size_t(row - 1) * size_t(m_lastColumn + 1) + size_t(column)];
}

bool PropertyTable::set(int row, int column, const Cell &value)
{
    if (!contains(row, column))
        return false;
    m_cells[size_t(row - 1) * size_t(m_lastColumn + 1) + size_t(column)] = value;
    return true;
}

void PropertyTable::clear()
{
    for (Cell &c : m_cells)
        c = Cell();
}

void PropertyTable::clearRow(int row)
{
    for (int c = 1; c <= m_lastColumn; ++c)
        set(row, c, Cell());
}

QString KeyText(QStringView key)
{
    return QLatin1Char('-') + key.toString() + QLatin1String(" = ");
}

} // namespace veldrin
