#pragma once

#include <QString>
#include <variant>

namespace veldrin {

// One value of a property grid: a text, an integer or a real. An unset cell holds
// the empty text. Numeric views of a text cell read it with ParseNumber.
class Cell
{
public:
    Cell() = default;
    Cell(const QString &text) : m_value(text) {}
    Cell(const char *text) : m_value(QString::fromUtf8(text)) {}
    Cell(int value) : m_value(qint64(value)) {}
    Cell(qint64 value) : m_value(value) {}
    Cell(double value) : m_value(value) {}

    bool isEmpty() const;            // the empty text
    bool isText() const { return std::holds_alternative<QString>(m_value); }
    bool isInteger() const { return std::holds_alternative<qint64>(m_value); }
    bool isReal() const { return std::holds_alternative<double>(m_value); }
    // An integer or real cell, or a text cell whose whole text is a number.
    bool isNumeric() const;

    QString text() const;            // integers in decimal, reals with FormatNumber
    double number() const;           // texts through ParseNumber; empty text is 0
    qint64 integer() const;          // number() cut to its integer part (toward zero)

    bool operator==(const Cell &other) const { return m_value == other.m_value; }
    bool operator!=(const Cell &other) const { return !(*this == other); }

private:
    std::variant<QString, qint64, double> m_value;
};

} // namespace veldrin
