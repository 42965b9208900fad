#pragma once

#include "Cell.h"

#include <QString>
#include <QStringView>
#include <vector>

namespace veldrin {

// One object's or section's grid of cells: rows from 1, columns from 0.
// Column 0 of a row holds its design-file key text ("-COULEUR = "); values follow.
// Reads outside the grid give the empty cell; writes outside it are refused.
class PropertyTable
{
public:
    PropertyTable() = default;
    PropertyTable(int rows, int lastColumn);

    int rowCount() const { return m_rows; }
    int lastColumn() const { return m_lastColumn; }
    bool contains(int row, int column) const
    {
        return row >= 1 && row <= m_rows && column >= 0 && column <= m_lastColumn;
    }

    const Cell &cell(int row, int column) const;
    bool set(int row, int column, const Cell &value);

    QString text(int row, int column) const { return cell(row, column).text(); }
    double number(int row, int column) const { return cell(row, column).number(); }

    // Every cell becomes the empty text. Costs as much as the cells written
    // since the last clear, not the size of the grid.
    void clear();
    // Every value cell of a row (columns 1 and up) becomes empty.
    void clearRow(int row);

    // The cells in one run, row by row, for code that compares or restores
    // whole tables cell by cell.
    size_t cellCount() const { return m_cells.size(); }
    const Cell &cellAt(size_t i) const { return m_cells[i]; }
    void setCellAt(size_t i, const Cell &value)
    {
        m_cells[i] = value;
        if (i + 1 > m_written)
            m_written = i + 1;
    }

    bool operator==(const PropertyTable &other) const
    {
        return m_rows == other.m_rows && m_lastColumn == other.m_lastColumn && m_cells == other.m_cells;
    }

private:
    int m_rows = 0;
    int m_lastColumn = 0;
    std::vector<Cell> m_cells;
    size_t m_written = 0;  // cells from this index on are still empty
    size_t index(int row, int column) const { return size_t(row - 1) * size_t(m_lastColumn + 1) + size_t(column); }
};

// "-" + key + " = ", the column-0 text of a row.
QString KeyText(QStringView key);

} // namespace veldrin
