#include "ShapeGeometry.h"

#include "NumberForms.h"

#include "model/Geo.h"

#include <cmath>
#include <initializer_list>

namespace veldrin {

using namespace forms;

// The lines of a body being written, and the unit of its coordinates: 10 per
// metre at scale 0.1, 1 otherwise.
struct ShapeBodyWriter
{
    struct Vec
    {
        double x, y, z;
    };

    QStringList &lines;
    double unitsPerMetre;

    ShapeBodyWriter &operator<<(const QString &line)
    {
        lines << line;
        return *this;
    }
    ShapeBodyWriter &operator<<(const QStringList &more)
    {
        lines << more;
        return *this;
    }

    QString pointLine(const Vec &p) const
    {
        auto c = [this](double v) { return PrintedNumber(RoundHalfAway(v * unitsPerMetre)); };
        return QStringLiteral("          ") + c(p.x) + QStringLiteral("  ") + c(p.y) + QStringLiteral("  ") + c(p.z);
    }

    void points(const char *opening, std::initializer_list<Vec> pts)
    {
        lines << QLatin1String(opening);
        for (const Vec &p : pts)
            lines << pointLine(p);
        lines << QStringLiteral("     )");
    }
};

namespace {

using Vec = ShapeBodyWriter::Vec;

QString surfaceColour(const QString &colour, const char *tail = " F0  )")
{
    return QStringLiteral("    SurfaceColor(  ") + colour + QLatin1String(tail);
}

QString shadedColour(const QString &colour)
{
    return QStringLiteral("    ShadedColor(  ") + colour + QStringLiteral(" F0  )");
}

QString indices(std::initializer_list<int> list)
{
    QString out;
    for (int n : list) {
        if (!out.isEmpty())
            out += u' ';
        out += QString::number(n);
    }
    return out;
}

// ---- form 01: a half cylinder over the width, from height off to off + h.
void form01(ShapeBodyWriter &lines, double L, double W, double off, double h, const ShapeColours &c)
{
    lines << QStringLiteral("; forme 01");
    lines << QStringLiteral("    VecPoints(  a 0");
    for (double x : {-L, L})
        for (int k = 0; k <= 12; ++k) {
            const double a = 15.0 * k * kDegreesToRadians;
            lines << lines.pointLine({x, off + h * std::sin(a), W * std::cos(a)});
        }
    lines << QStringLiteral("     )");
    lines << surfaceColour(c.c1);
    lines << QStringLiteral("    Poly(  a  0 1 2 3 4 5 6 7 8 9 10 11 12  )");
    lines << QStringLiteral("    Poly(  a  25 24 23 22 21 20 19 18 17 16 15 14 13  )");
    lines << shadedColour(c.c2);
    for (int n = 11; n >= 0; --n)
        lines << QStringLiteral("    ShadedPoly(  a  ") + indices({n, n + 1, n + 14, n + 13}) + QStringLiteral("  )");
}

// ---- form 02: a box of height h.
void form02(ShapeBodyWriter &lines, double L, double W, double h, const ShapeColours &c)
{
    lines << QStringLiteral("; forme 02");
    lines.points("    Points(  0",
           {{-L, 0, W}, {-L, h, W}, {-L, h, -W}, {-L, 0, -W}, {L, 0, W}, {L, h, W}, {L, h, -W}, {L, 0, -W}});
    lines << surfaceColour(c.c1);
    lines << QStringLiteral("    Poly(  a  0 1 2 3  )");
    lines << QStringLiteral("    Poly(  a  7 6 5 4  )");
    lines << QStringLiteral("    Poly(  a  4 5 1 0  )");
    lines << QStringLiteral("    Poly(  a  3 2 6 7  )");
    lines << surfaceColour(c.c2);
    lines << QStringLiteral("    Poly(  a  5 6 2 1  )");
}

void hangar1(ShapeBodyWriter &lines, const ShapeSize &s, const ShapeColours &c)
{
    form02(lines, s.L, s.W, s.H, c);
}

void hangar3(ShapeBodyWriter &lines, const ShapeSize &s, const ShapeColours &c)
{
    form01(lines, s.L, s.W, 0, s.H, c);
}

void hangar4(ShapeBodyWriter &lines, const ShapeSize &s, const ShapeColours &c)
{
    form02(lines, s.L, s.W, s.H, c);
    form01(lines, s.L, s.W, s.H, s.H2 - s.H, c);
}

// A gabled hangar: walls up to H, the ridge at H2 along the length, a door in
// the front gable (x = -L) of two thirds of the width and 0.8 of the wall height.
void hangar2(ShapeBodyWriter &lines, const ShapeSize &s, const ShapeColours &c)
{
    const double L = s.L, W = s.W, H = s.H, H2 = s.H2;
    const double door = W * 2 / 3, doorHeight = 0.8 * H;
    lines.points("    Points(  0",
           {
               {-L, 0, -W}, {-L, H, -W}, {-L, H2, 0}, {-L, H, W}, {-L, 0, W},   // 0-4 front gable
               {L, 0, -W}, {L, H, -W}, {L, H2, 0}, {L, H, W}, {L, 0, W},        // 5-9 back gable
               {-L, 0, -door}, {-L, doorHeight, -door}, {-L, doorHeight, door}, {-L, 0, door},  // 10-13 door
           });
    lines << surfaceColour(c.c1);
    lines << QStringLiteral("    Poly(  a  0 1 2 3 4  )");
    lines << QStringLiteral("    Poly(  a  5 6 1 0  )");
    lines << surfaceColour(c.c2);
    lines << QStringLiteral("    Poly(  a  6 7 2 1  )");
    lines << QStringLiteral("    Poly(  a  7 8 3 2  )");
    lines << surfaceColour(c.c1);
    lines << QStringLiteral("    Poly(  a  8 9 4 3  )");
    lines << QStringLiteral("    Poly(  a  9 8 7 6 5  )");
    lines << surfaceColour(c.c3, " F0 )");
    lines << QStringLiteral("    Poly(  a  10 11 12 13  )");
}

// One sixth of a hexagonal control tower, facing +z: the shaft wall (its
// hexagon has sides of 2W, so its face lies 1.7 W from the axis) up to H, the
// glass of the cab flaring by 1.3 up to H + L/2, and the roof rising to 1.04
// times that height over the axis.
void tourct1(ShapeBodyWriter &lines, const ShapeSize &s, const ShapeColours &c)
{
    const double W = s.W, H = s.H;
    const double face = 1.7 * W;
    const double cabTop = H + s.L / 2;
    lines.points("    Points(  0",
           {
               {W, 0, face}, {-W, 0, face}, {-W, H, face}, {W, H, face},   // 0-3 shaft
               {1.3 * W, cabTop, 1.3 * face}, {-1.3 * W, cabTop, 1.3 * face},  // 4-5 top of the cab
               {0, 1.04 * cabTop, 0},                                          // 6 top of the roof
           });
    lines << surfaceColour(c.c1);
    lines << QStringLiteral("    Poly( a  0 1 2 3  )");
    lines << surfaceColour(c.c3, " 68  )");
    lines << QStringLiteral("    Poly( a  5 4 3 2  )");
    lines << QStringLiteral("    LineColor(  1C F0  )");
    lines << QStringLiteral("    MoveToPt(  3  )");
    lines << QStringLiteral("    DrawToPt(  4  )");
    lines << surfaceColour(c.c2);
    lines << QStringLiteral("    Poly( a  4 5 6  )");
    lines << QStringLiteral("    Poly( a  6 5 4  )");
}

// A square control tower: a box shaft up to H, a glass cab flaring by 1.5 up
// to 1.2 H with its roof, two masts (0.2 H and 0.1 H high) on the roof and the
// frames of the cab's corners. Seen from below the roof plane the roof is
// drawn before the glass, seen from above after it.
void tourct2(ShapeBodyWriter &lines, const ShapeSize &s, const ShapeColours &c)
{
    const double L = s.L, W = s.W, H = s.H;
    const double top = 1.2 * H;
    lines.points("    Points(  0",
           {
               {-L, 0, W}, {-L, H, W}, {-L, H, -W}, {-L, 0, -W},                // 0-3
               {L, 0, W}, {L, H, W}, {L, H, -W}, {L, 0, -W},                    // 4-7
               {-1.5 * L, top, 1.5 * W}, {-1.5 * L, top, -1.5 * W},             // 8-9 cab top
               {1.5 * L, top, 1.5 * W}, {1.5 * L, top, -1.5 * W},               // 10-11
               {0, top, 0}, {0, top + 0.2 * H, 0},                              // 12-13 mast
               {L / 2, top, W / 2}, {L / 2, top + 0.1 * H, W / 2},              // 14-15 mast
           });
    lines << surfaceColour(c.c1);
    lines << QStringLiteral("    Poly(  a  0 1 2 3  )");
    lines << QStringLiteral("    Poly(  a  7 6 5 4  )");
    lines << QStringLiteral("    Poly(  a  4 5 1 0  )");
    lines << QStringLiteral("    Poly(  a  3 2 6 7  )");
    lines << QStringLiteral("    Poly(  a  1 2 6 5   )");
    lines << QStringLiteral("    VectorJump( :up   a  8 10 11 9  )");
    const QStringList glass = {
        surfaceColour(c.c3, " 68  )"),
        QStringLiteral("    Poly(  ai  1 8 9 2  )"),
        QStringLiteral("    Poly(  ai  6 11 10 5 )"),
        QStringLiteral("    Poly(  ai  5 10 8 1 )"),
        QStringLiteral("    Poly(  ai  2 9 11 6  )"),
    };
    // seen from below
    lines << surfaceColour(c.c2);
    lines << QStringLiteral("    Poly(  ai  8 10 11 9  )");
    lines << glass;
    lines << QStringLiteral("    Call(  :part2  )");
    lines << QStringLiteral("    Call(  :part1  )");
    lines << QStringLiteral("    Return");
    // seen from above
    lines << QStringLiteral(":up   ");
    lines << glass;
    lines << QStringLiteral("    Call(  :part2  )");
    lines << surfaceColour(c.c2);
    lines << QStringLiteral("    Poly(  a  8 10 11 9  )");
    lines << QStringLiteral("    Call(  :part1  )");
    lines << QStringLiteral("    Return");
    lines << QStringLiteral(":part1");
    lines << QStringLiteral("    LineColor(  03 f0  )");
    lines << QStringLiteral("    MoveToPt(  12  )");
    lines << QStringLiteral("    DrawToPt(  13  )");
    lines << QStringLiteral("    MoveToPt(  14  )");
    lines << QStringLiteral("    DrawToPt(  15  )");
    lines << QStringLiteral("    Return");
    // the last sub-part ends with the Return that closes the shape
    lines << QStringLiteral(":part2");
    lines << QStringLiteral("    LineColor(  01 f0  )");
    for (const auto &[from, to] : {std::pair{1, 8}, {2, 9}, {5, 10}, {6, 11}}) {
        lines << QStringLiteral("    MoveToPt(  ") + QString::number(from) + QStringLiteral("  )");
        lines << QStringLiteral("    DrawToPt(  ") + QString::number(to) + QStringLiteral("  )");
    }
}

// A round keep: twelve points around an ellipse of half axes L and W at the
// ground and again at H, the walls between the two rings and a cone of roof
// up to H2 over the centre.
constexpr int kKeepRing = 12;
void chateau1(ShapeBodyWriter &lines, const ShapeSize &s, const ShapeColours &c)
{
    lines << QStringLiteral("    VecPoints(  a 0");
    for (double y : {0.0, s.H})
        for (int k = 0; k < kKeepRing; ++k) {
            const double a = 360.0 / kKeepRing * k * kDegreesToRadians;
            lines << lines.pointLine({s.L * std::cos(a), y, s.W * std::sin(a)});
        }
    lines << lines.pointLine({0, s.H2, 0});
    lines << QStringLiteral("     )");
    lines << shadedColour(c.c1);
    for (int n = 0; n < kKeepRing; ++n) {
        const int next = (n + 1) % kKeepRing;
        lines << QStringLiteral("    ShadedPoly(  a  ") + indices({n, next, next + kKeepRing, n + kKeepRing})
                     + QStringLiteral("  )");
    }
    lines << shadedColour(c.c2);
    for (int n = 0; n < kKeepRing; ++n) {
        const int next = (n + 1) % kKeepRing;
        lines << QStringLiteral("    ShadedPoly(  a  ") + indices({n + kKeepRing, next + kKeepRing, 2 * kKeepRing})
                     + QStringLiteral("  )");
    }
}

// A church seen from its side: a nave from x = -L/2 to L with walls of H/2 and a
// gabled roof (ridge W/2 higher), and a tower over the front quarter from
// x = -L up to H with a spire to H2. The two side walls (points 0-5 at z = -W
// and 7-12 at z = W) are L-shaped; 13 and 14 end the ridge of the nave; 15-18
// are the door in the front wall.
void eglise1(ShapeBodyWriter &lines, const ShapeSize &s, const ShapeColours &c)
{
    const double L = s.L, W = s.W, H = s.H;
    const double eaves = H / 2, ridge = eaves + W / 2, towerBack = -L / 2;
    const double doorHalf = W / 3, doorTop = eaves / 2;
    lines.points("    Points(  0",
           {
               {-L, 0, -W}, {L, 0, -W}, {L, eaves, -W}, {towerBack, eaves, -W}, {towerBack, H, -W}, {-L, H, -W},  // 0-5
               {(-L + towerBack) / 2, s.H2, 0},                                                                    // 6 spire
               {-L, 0, W}, {L, 0, W}, {L, eaves, W}, {towerBack, eaves, W}, {towerBack, H, W}, {-L, H, W},        // 7-12
               {towerBack, ridge, 0}, {L, ridge, 0},                                                               // 13-14 ridge
               {-L, 0, -doorHalf}, {-L, doorTop, -doorHalf}, {-L, doorTop, doorHalf}, {-L, 0, doorHalf},          // 15-18 door
           });
    lines << surfaceColour(c.c1);
    lines << QStringLiteral("    Poly(  ai  4 11 10 3  )");
    lines << surfaceColour(c.c2);
    lines << QStringLiteral("    Poly(  a  13 14 2 3  )");
    lines << QStringLiteral("    Poly(  a  14 13 10 9  )");
    lines << QStringLiteral("    Poly(  a  4 5 6  )");
    lines << QStringLiteral("    Poly(  a  11 4 6  )");
    lines << QStringLiteral("    Poly(  a  12 11 6  )");
    lines << QStringLiteral("    Poly(  a  5 12  6 )");
    lines << surfaceColour(c.c1);
    lines << QStringLiteral("    ConcavePoly");
    lines << QStringLiteral("    Poly(  a  5 4 3 2 1 0  )");
    lines << QStringLiteral("    Poly(  a  7 8 9 10 11 12  )");
    lines << QStringLiteral("    Poly(  a  2 9 8 1  )");
    lines << QStringLiteral("    Poly(  a  0 7 12 5  )");
    lines << QStringLiteral("    Poly(  a  14 9 2  )");
    lines << surfaceColour(c.c3);
    lines << QStringLiteral("    Poly(  a  16 17 18 15  )");
}

constexpr BuiltInShape kShapes[] = {
    {"HANGAR1", true, false, hangar1},
    {"HANGAR2", false, false, hangar2},
    {"HANGAR3", true, false, hangar3},
    {"HANGAR4", true, false, hangar4},
    {"TOURCT1", false, true, tourct1},
    {"TOURCT2", false, false, tourct2},
    {"CHATEAU1", true, false, chateau1},
    {"EGLISE1", false, false, eglise1},
};

} // namespace

const BuiltInShape *FindBuiltInShape(QStringView type)
{
    const QString upper = type.trimmed().toString().toUpper();
    for (const BuiltInShape &s : kShapes)
        if (upper == QLatin1String(s.type))
            return &s;
    return nullptr;
}

QStringList ShapeBodyLines(const BuiltInShape &shape, const ShapeSize &size, const ShapeColours &colours)
{
    QStringList lines;
    ShapeBodyWriter body{lines, shape.tenthScale ? 10.0 : 1.0};
    shape.body(body, size, colours);
    return lines;
}

} // namespace veldrin
