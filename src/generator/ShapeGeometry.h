#pragma once

// The eight built-in 3D shapes: their points and faces as source lines.

#include <QString>
#include <QStringList>
#include <QStringView>

namespace veldrin {

// The measures of a shape, in metres: half its length (x), half its width (z),
// its first and second heights.
struct ShapeSize
{
    double L = 0;
    double W = 0;
    double H = 0;
    double H2 = 0;
};

// The three colour codes of a shape, as they are to be written.
struct ShapeColours
{
    QString c1, c2, c3;
};

struct ShapeBodyWriter;

struct BuiltInShape
{
    const char *type;     // the TYPE code, upper case
    bool tenthScale;      // drawn at RefPoint scale 0.1 (coordinates in tenths of metres)
    bool sixSectors;      // one sixth of the shape, drawn six times turned by 60 degrees
    void (*body)(ShapeBodyWriter &, const ShapeSize &, const ShapeColours &);
};

// The shape of a TYPE code (compared without regard to case), or nullptr.
const BuiltInShape *FindBuiltInShape(QStringView type);

// The lines of a shape's body: point lists, colours and faces. Each point line
// is ten blanks and the three coordinates x (length), y (up) and z (width) in
// the printed form, two blanks apart; coordinates are whole numbers of the
// shape's unit (tenths of metres at scale 0.1, metres otherwise), halves
// rounded away from zero.
QStringList ShapeBodyLines(const BuiltInShape &shape, const ShapeSize &size, const ShapeColours &colours);

} // namespace veldrin
