#pragma once

#include <QString>

namespace veldrin {

// An error met while reading a source: a description and a number, reported the
// way the import reports every error ("Overflow" and 6, for example).
struct ImportError
{
    QString description;
    int number = 0;

    // The text the import messages show: the description followed by the number.
    QString text() const { return description + QString::number(number); }

    static ImportError overflow() { return {QStringLiteral("Overflow"), 6}; }
    static ImportError outOfRange() { return {QStringLiteral("Subscript out of range"), 9}; }
    static ImportError pastEnd() { return {QStringLiteral("Input past end of file"), 62}; }
};

} // namespace veldrin
