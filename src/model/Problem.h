#pragma once

#include "ObjectKind.h"
#include "PropertyRows.h"

#include <QString>

#include <vector>

namespace veldrin {

// How bad a problem of a design is.
enum class Severity {
    Error,    // the build would fail, or the object would be missing or wrong in the simulator
    Warning,  // probably not what the author meant
};

// One problem of a design: what it is about, how bad it is and what is wrong.
struct Problem
{
    enum class Place {
        Object,     // object `number` of `kind`
        Section,    // a design-wide section
        MacroLine,  // macro line `number` (from 1) of the includes
        Design,     // the design as a whole (its folder, its file name)
    };

    Severity severity = Severity::Error;
    Place place = Place::Object;
    ObjectKind kind = ObjectKind::Pos;
    Section section = Section::General;
    int number = 0;
    QString message;

    static Problem object(Severity s, ObjectKind kind, int number, const QString &message)
    {
        return {s, Place::Object, kind, Section::General, number, message};
    }
    static Problem ofSection(Severity s, Section section, const QString &message)
    {
        return {s, Place::Section, ObjectKind::Pos, section, 0, message};
    }
    static Problem macroLine(Severity s, int line, const QString &message)
    {
        return {s, Place::MacroLine, ObjectKind::Pos, Section::Inclure, line, message};
    }
    static Problem design(Severity s, const QString &message)
    {
        return {s, Place::Design, ObjectKind::Pos, Section::General, 0, message};
    }
    bool operator==(const Problem &) const = default;
};

using ProblemList = std::vector<Problem>;

} // namespace veldrin
