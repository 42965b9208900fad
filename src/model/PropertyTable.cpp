/*
 * Keeps the grid in one flat row-major vector and remembers how far writes have reached, so that
 * clear() resets only that prefix. Reads outside the grid fall back to one shared empty cell.
 */
#include "PropertyTable.h"

#include <algorithm>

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
    return m_cells[index(row, column)];
}

bool PropertyTable::set(int row, int column, const Cell &value)
{
    if (!contains(row, column))
        return false;
    const size_t i = index(row, column);
    m_cells[i] = value;
    // m_written stays one past the highest index written. Example: row 2, column 0 of a grid with
    // lastColumn 4 is index 1·5+0 = 5, so m_written becomes at least 6.
    m_written = std::max(m_written, i + 1);
    return true;
}

void PropertyTable::clear()
{
    for (size_t i = 0; i < m_written; ++i)
        m_cells[i] = Cell();
    m_written = 0;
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
