// 3D objects: the built-in shapes in their frame, checked against texts
// written by hand from the shape template, and the structure of the shapes
// whose vertices are our own.

#include "GenTestSupport.h"

#include "generator/ShapeGeometry.h"

#include <QRegularExpression>

#include <cmath>
#include <map>
#include <set>

using namespace gentest;
namespace p3d = veldrin::rows::p3d;

namespace {

// A 3D object at the reference point (N 10, E 20); the field lies at 100 m.
int addObject(Design &d, const char *type, const char *size = "0")
{
    // The scene altitude of 100 m is the field height. An object altitude above ground is added to
    // it, so 10 MAGL writes E= 110.
    setRow(d.scene(), rows::scene::ALTITUDE, {"100", "M"});
    // Each call adds another 3D object and returns its index. The rows set here cover every
    // property the shape writer reads.
    const int n = d.add(ObjectKind::P3d);
    PropertyTable &t = d.rows(ObjectKind::P3d, n);
    setRow(t, p3d::TYPE, {type});
    setRow(t, p3d::LONGUEUR, {"20"});
    setRow(t, p3d::LARGEUR, {"10"});
    // Two heights, each with its unit: H is 6 m and H2 is 9 m.
    setRow(t, p3d::HAUTEUR, {"6", "M", "9", "M"});
    setRow(t, p3d::TAILLE, {size});
    setRow(t, p3d::ORIENTATION, {"0"});
    // Colour codes given in lower case come out in upper case, as in "SurfaceColor(  1E F0  )".
    setRow(t, p3d::COULEUR, {"1e", "05", "02"});
    setRow(t, p3d::RANGE, {"20", "KM"});
    // At 0 above ground, the RefPoint line has type 7 and no E= field. FrameOfEachShape shows that
    // 10 m above ground gives type 2 with E= 110.
    setRow(t, p3d::ALTITUDE, {"0", "MAGL"});
    setRow(t, p3d::DETAIL, {"VERYSPARSE"});
    return n;
}

// A coordinate in the printed form: a blank or "-", the digits, a blank.
QString p(int v)
{
    // Matches PrintedNumber for whole values: 5 gives " 5 " and -5 gives "-5 ".
    return (v < 0 ? QString::number(v) : u' ' + QString::number(v)) + u' ';
}
QString point(int x, int y, int z)
{
    // point(-100, 0, 50) gives ten blanks followed by "-100    0    50 ". This is the exact layout
    // that readBody's point pattern accepts.
    return QStringLiteral("          ") + p(x) + QStringLiteral("  ") + p(y) + QStringLiteral("  ") + p(z);
}

QString lineStarting(const QStringList &lines, const QString &start)
{
    for (const QString &l : lines)
        if (l.startsWith(start))
            return l;
    // No real output line equals this marker, so a missing line shows up readably in the failure
    // message.
    return QStringLiteral("<none>");
}

// ---- reading a shape body back

struct V3
{
    double x, y, z;
};

struct PointList
{
    std::vector<V3> points;
    std::vector<std::vector<int>> faces;
    // Points named only by pen lines still count as used in expectSoundStructure.
    std::set<int> drawn;   // points of MoveToPt / DrawToPt lines
};

// The point lists of a body, each with the faces that follow it.
std::vector<PointList> readBody(const QStringList &lines)
{
    // Ten blanks, plus an eleventh when the first coordinate has no sign. Then three whole numbers
    // separated by three or four blanks, and a trailing blank.
    static const QRegularExpression pointLine(QStringLiteral("^ {10} ?(-?\\d+) {3,4}(-?\\d+) {3,4}(-?\\d+) $"));
    // Any run of blanks after the parenthesis is accepted, so both "Poly( a" and "Poly(  a" match.
    // The lazy index group leaves the trailing blanks to \s*.
    static const QRegularExpression faceLine(QStringLiteral("^    (Shaded)?Poly\\(\\s+(a|ai)\\s+([\\d ]+?)\\s*\\)$"));
    static const QRegularExpression pen(QStringLiteral("^    (MoveToPt|DrawToPt)\\(  (\\d+)  \\)$"));
    std::vector<PointList> lists;
    bool inPoints = false;
    for (const QString &l : lines) {
        if (l == QLatin1String("    Points(  0") || l == QLatin1String("    VecPoints(  a 0")) {
            lists.emplace_back();
            inPoints = true;
            continue;
        }
        if (inPoints) {
            if (l == QLatin1String("     )")) {
                inPoints = false;
                continue;
            }
            const auto m = pointLine.match(l);
            // A line that fails to match is reported but still added as a point, so the point
            // count reaches the later checks.
            EXPECT_TRUE(m.hasMatch()) << "point line: [" << l.toStdString() << "]";
            lists.back().points.push_back({m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble()});
            continue;
        }
        if (const auto m = faceLine.match(l); m.hasMatch()) {
            std::vector<int> face;
            // SkipEmptyParts copes with double blanks between indices, as in "5 12  6".
            for (const QString &n : m.captured(3).split(u' ', Qt::SkipEmptyParts))
                face.push_back(n.toInt());
            EXPECT_FALSE(lists.empty());
            if (!lists.empty())
                lists.back().faces.push_back(face);
        } else if (const auto m = pen.match(l); m.hasMatch() && !lists.empty()) {
            lists.back().drawn.insert(m.captured(2).toInt());
        }
    }
    return lists;
}

V3 sub(V3 a, V3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
V3 cross(V3 a, V3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double dot(V3 a, V3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
double length(V3 a) { return std::sqrt(dot(a, a)); }

// Every face names existing points, has an area and is flat (within the
// rounding of its coordinates to whole units); every point belongs to a face or
// a drawn line.
void expectSoundStructure(const PointList &list, const char *shape)
{
    // Starting from the drawn points means points used only by lines are not reported as unused.
    std::set<int> used = list.drawn;
    for (const auto &face : list.faces) {
        // ASSERT leaves this function at the first face with a bad size or index, before that
        // face's points are read.
        ASSERT_GE(face.size(), 3u) << shape;
        for (int i : face) {
            ASSERT_GE(i, 0) << shape;
            ASSERT_LT(i, int(list.points.size())) << shape;
            used.insert(i);
        }
        // Newell's normal and the distance of each point from the plane.
        V3 n{0, 0, 0}, c{0, 0, 0};
        for (size_t k = 0; k < face.size(); ++k) {
            const V3 a = list.points[size_t(face[k])], b = list.points[size_t(face[(k + 1) % face.size()])];
            n.x += (a.y - b.y) * (a.z + b.z);
            n.y += (a.z - b.z) * (a.x + b.x);
            n.z += (a.x - b.x) * (a.y + b.y);
            c = {c.x + a.x, c.y + a.y, c.z + a.z};
        }
        const double area = length(n) / 2;
        // An area of one square unit or less rejects faces made of repeated or collinear points.
        EXPECT_GT(area, 1) << shape << ": a face without area";
        c = {c.x / double(face.size()), c.y / double(face.size()), c.z / double(face.size())};
        for (int i : face) {
            // This is the distance from the plane through the vertex mean with normal n. One unit
            // is allowed because coordinates are rounded to whole numbers.
            const double distance = std::fabs(dot(sub(list.points[size_t(i)], c), n)) / length(n);
            EXPECT_LE(distance, 1.0) << shape << ": point " << i << " lies off its face";
        }
    }
    for (int i = 0; i < int(list.points.size()); ++i)
        EXPECT_TRUE(used.count(i)) << shape << ": point " << i << " is in no face";
}

// A fixed size and colours for reading built-in bodies directly. The colour names C1 to C3 let the
// tests see which colour each face is given.
const ShapeSize kSize{30, 20, 40, 60};
const ShapeColours kColours{QStringLiteral("C1"), QStringLiteral("C2"), QStringLiteral("C3")};

// An unknown type records a failure and gives an empty body, which readBody turns into no lists.
QStringList bodyOf(const char *type)
{
    const BuiltInShape *shape = FindBuiltInShape(QString::fromLatin1(type));
    EXPECT_NE(shape, nullptr) << type;
    return shape ? ShapeBodyLines(*shape, kSize, kColours) : QStringList();
}

// The points of form 01 for L 10, W 5, from 6 m up by 3 m, in tenths of metres.
const int kHalfCylinder[13][2] = {{60, 50},  {68, 48},  {75, 43},   {81, 35},   {86, 25},   {89, 13}, {90, 0},
                                  {89, -13}, {86, -25}, {81, -35},  {75, -43},  {68, -48},  {60, -50}};

} // namespace

// The coordinates are in tenths. The box runs over x from -100 to 100, y from 0 to 60, and z from
// -50 to 50. The arch's 13 points step by 15°, with z = 50·cos θ and y = 60 + 30·sin θ, so θ = 15°
// gives (68, 48).
TEST(Shapes, Hangar4IsABoxWithAHalfCylinderOnTop)
{
    Design d;
    addObject(d, "HANGAR4");
    // L = 10, W = 5, H = 6, H2 = 9, at scale 0.1: the coordinates in tenths.
    QStringList expected = {
        "  ",
        "  ",
        ";       poly3d 1",
        "  ",
        "Area(  b  10:0.0 020:0.0  30   )",
        "    PerspectiveCall(  :P0  )",
        "    ShadowCall(  :S0  )",
        "    Jump(  :  )",
        "  ",
        ":P0",
        "    Perspective",
        ":S0",
        "    RefPoint(  7  :S1  0.1 10:0.0  020:0.0  V1= 20000  V2= 250  )",
        "    RotatedCall(  :R0  000 000 90  )",
        ":S1",
        "    Return",
        ":R0",
        "; forme 02",
        "    Points(  0",
    };
    // Points 0 to 3 are the end at x = -L and points 4 to 7 the end at x = +L, each at y of 0 or H
    // and z of ±W.
    expected << point(-100, 0, 50) << point(-100, 60, 50) << point(-100, 60, -50) << point(-100, 0, -50)
             << point(100, 0, 50) << point(100, 60, 50) << point(100, 60, -50) << point(100, 0, -50);
    expected << "     )"
             << "    SurfaceColor(  1E F0  )"
             << "    Poly(  a  0 1 2 3  )"
             << "    Poly(  a  7 6 5 4  )"
             << "    Poly(  a  4 5 1 0  )"
             << "    Poly(  a  3 2 6 7  )"
             << "    SurfaceColor(  05 F0  )"
             << "    Poly(  a  5 6 2 1  )"
             << "; forme 01"
             << "    VecPoints(  a 0";
    // Points 0 to 12 form the arch end at x = -100, and points 13 to 25 the end at x = +100.
    for (int x : {-100, 100})
        for (const auto &yz : kHalfCylinder)
            expected << point(x, yz[0], yz[1]);
    expected << "     )"
             << "    SurfaceColor(  1E F0  )"
             << "    Poly(  a  0 1 2 3 4 5 6 7 8 9 10 11 12  )"
             << "    Poly(  a  25 24 23 22 21 20 19 18 17 16 15 14 13  )"
             << "    ShadedColor(  05 F0  )";
    // The curved roof is one shaded quad per pair of neighbouring arch points. Each joins points n
    // and n+1 at one end to n+14 and n+13 at the other, written from n = 11 down to 0.
    for (int n = 11; n >= 0; --n)
        expected << QStringLiteral("    ShadedPoly(  a  %1 %2 %3 %4  )").arg(n).arg(n + 1).arg(n + 14).arg(n + 13);
    expected << "    Return"
             << "EndA";
    expectLines(d.run(WriteShapes), expected);
    EXPECT_TRUE(d.sink.messages.empty());
}

// Each object writes one form. The box of the first object appears before the header of the
// second.
TEST(Shapes, Hangar1AndHangar3AreTheBoxAndTheHalfCylinderAlone)
{
    Design d;
    addObject(d, "hangar1");   // codes compare without regard to case
    addObject(d, "HANGAR3");
    const QStringList lines = d.run(WriteShapes);
    EXPECT_EQ(lines.count(QStringLiteral("; forme 02")), 1);
    EXPECT_EQ(lines.count(QStringLiteral("; forme 01")), 1);
    EXPECT_LT(lines.indexOf(QStringLiteral("; forme 02")), lines.indexOf(QStringLiteral(";       poly3d 2")));
    // HANGAR3 stands on the ground: its arch runs from 0 up to H.
    const qsizetype arch = lines.indexOf(QStringLiteral("    VecPoints(  a 0"));
    // The first arch point is at ground height. The seventh, at θ = 90°, is y = 60, the full H,
    // because this arch uses y = 60·sin θ.
    EXPECT_EQ(lines[arch + 1], point(-100, 0, 50));
    EXPECT_EQ(lines[arch + 7], point(-100, 60, 0));
}

// The first four types write coordinates in tenths (scale 0.1) and the rest at scale 1. With 10 m
// above the 100 m field, the frame has type 2 and E= 110. DENSE detail puts an IfVarRange as the
// sixth output line.
TEST(Shapes, FrameOfEachShape)
{
    struct Case { const char *type; const char *scale; };
    const Case cases[] = {
        {"HANGAR1", " 0.1 "}, {"HANGAR3", " 0.1 "}, {"HANGAR4", " 0.1 "}, {"CHATEAU1", " 0.1 "},
        {"HANGAR2", " 1 "},   {"TOURCT1", " 1 "},   {"TOURCT2", " 1 "},   {"EGLISE1", " 1 "},
    };
    for (const Case &c : cases) {
        Design d;
        const int n = addObject(d, c.type);
        setRow(d.rows(ObjectKind::P3d, n), p3d::ALTITUDE, {"10", "MAGL"});
        setRow(d.rows(ObjectKind::P3d, n), p3d::DETAIL, {"DENSE"});
        const QStringList lines = d.run(WriteShapes);
        EXPECT_EQ(lineStarting(lines, QStringLiteral("    RefPoint(")),
                  QStringLiteral("    RefPoint(  2  :S1 ") + QLatin1String(c.scale)
                      + QStringLiteral("10:0.0  020:0.0  V1= 20000 E= 110  V2= 250  )"))
            << c.type;
        EXPECT_EQ(lines[5], QStringLiteral("    IfVarRange(  :  0346  3  4  )")) << c.type;
        EXPECT_EQ(lines.mid(lines.size() - 2), QStringList({"    Return", "EndA"})) << c.type;
    }
}

// 1000 ft is 304.8 m, written without rounding. A range of 2.5 km gives V1= 2500, just as 20 km
// gives V1= 20000.
TEST(Shapes, ReferencePointAboveSeaLevel)
{
    Design d;
    const int n = addObject(d, "HANGAR1");
    setRow(d.rows(ObjectKind::P3d, n), p3d::ALTITUDE, {"1000", "FTMSL"});
    setRow(d.rows(ObjectKind::P3d, n), p3d::RANGE, {"2.5", "KM"});
    EXPECT_EQ(lineStarting(d.run(WriteShapes), QStringLiteral("    RefPoint(")),
              QStringLiteral("    RefPoint(  2  :S1  0.1 10:0.0  020:0.0  V1= 2500 E= 304.8  V2= 250  )"));
}

// The body is one sixth of the tower, called six times at 60° steps starting at 000 whatever the
// orientation. Its RotatedCall lines have one blank after the parenthesis.
TEST(Shapes, ControlTower1IsDrawnSixTimesAroundItsAxis)
{
    Design d;
    const int n = addObject(d, "TOURCT1");
    setRow(d.rows(ObjectKind::P3d, n), p3d::ORIENTATION, {"45"});   // a hexagon needs no heading
    const QStringList lines = d.run(WriteShapes);
    const qsizetype first = lines.indexOf(QStringLiteral("    RotatedCall( :R0  000 000 000  )"));
    ASSERT_GE(first, 0);
    EXPECT_EQ(lines.mid(first, 9), QStringList({
                                       "    RotatedCall( :R0  000 000 000  )",
                                       "    RotatedCall( :R0  000 000 060  )",
                                       "    RotatedCall( :R0  000 000 120  )",
                                       "    RotatedCall( :R0  000 000 180  )",
                                       "    RotatedCall( :R0  000 000 240  )",
                                       "    RotatedCall( :R0  000 000 300  )",
                                       ":S1",
                                       "    Return",
                                       ":R0",
                                   }));
}

// The heading is the orientation plus 90, taken modulo 360. So 300 gives 30, and the 0 set by
// addObject gives the 90 seen in the HANGAR4 frame.
TEST(Shapes, OtherShapesTurnByTheirOrientation)
{
    Design d;
    const int n = addObject(d, "EGLISE1");
    setRow(d.rows(ObjectKind::P3d, n), p3d::ORIENTATION, {"300"});
    EXPECT_EQ(lineStarting(d.run(WriteShapes), QStringLiteral("    RotatedCall(")),
              QStringLiteral("    RotatedCall(  :R0  000 000 30  )"));
}

// At a design scale of 2 cm, a length of 42 gives 10.5, which rounds to 11 and is written as -110
// tenths. 10 ft is 3.048 m, which rounds to 3 and becomes y = 30.
TEST(Shapes, SizesComeFromTheDesignScaleAndTheHeightsInMetres)
{
    Design d;
    setRow(d.general(), rows::general::ECHELLE, {"2", "CM"});
    const int n = addObject(d, "HANGAR1");
    PropertyTable &t = d.rows(ObjectKind::P3d, n);
    setRow(t, p3d::LONGUEUR, {"42"});   // 42 / 2 / 2 = 10.5 -> 11 (halves away from zero)
    setRow(t, p3d::LARGEUR, {"18"});    // 4.5 -> 5
    setRow(t, p3d::HAUTEUR, {"10", "FT", "0", "M"});   // 3.048 -> 3
    const QStringList lines = d.run(WriteShapes);
    const qsizetype points = lines.indexOf(QStringLiteral("    Points(  0"));
    ASSERT_GE(points, 0);
    EXPECT_EQ(lines[points + 2], point(-110, 30, 50));
    // The heights of a new object carry no unit: they are metres.
    Design e;
    const int m = addObject(e, "HANGAR1");
    setRow(e.rows(ObjectKind::P3d, m), p3d::HAUTEUR, {"6", "", "9", ""});
    const QStringList again = e.run(WriteShapes);
    EXPECT_EQ(again[again.indexOf(QStringLiteral("    Points(  0")) + 2], point(-100, 60, 50));
}

// HANGAR1 writes two SurfaceColor lines, and both show 00 when the codes are empty.
TEST(Shapes, EmptyColoursAreWrittenAsColour00)
{
    Design d;
    const int n = addObject(d, "HANGAR1");
    setRow(d.rows(ObjectKind::P3d, n), p3d::COULEUR, {"", "", ""});
    const QStringList lines = d.run(WriteShapes);
    EXPECT_EQ(lines.count(QStringLiteral("    SurfaceColor(  00 F0  )")), 2);
}

// The frame is written at scale 1 with type 7, and its rotated block holds no body. A single
// warning names both the object number and the type.
TEST(Shapes, ATypeThatIsNoShapeGetsItsFrameOnlyAndAWarning)
{
    Design d;
    addObject(d, "@tower.api");   // a macro file left without a scale
    const QStringList lines = d.run(WriteShapes);
    ASSERT_EQ(d.sink.messages.size(), 1u);
    EXPECT_TRUE(d.sink.messages[0].text.contains(QStringLiteral("3D object 1")));
    EXPECT_TRUE(d.sink.messages[0].text.contains(QStringLiteral("@tower.api")));
    EXPECT_EQ(lines.mid(lines.size() - 5), QStringList({":S1", "    Return", ":R0", "    Return", "EndA"}));
    EXPECT_EQ(lineStarting(lines, QStringLiteral("    RefPoint(")),
              QStringLiteral("    RefPoint(  7  :S1  1 10:0.0  020:0.0  V1= 20000  V2= 250  )"));
}

// A type with a non-zero scale row produces no shape output at all.
TEST(Shapes, ObjectsWithAScaleAreNotShapes)
{
    Design d;
    addObject(d, "&HANGAR1", "1");
    EXPECT_TRUE(d.run(WriteShapes).isEmpty());
}

// A design scale of 0 writes nothing for the object and gives a single warning naming it.
TEST(Shapes, ScaleZeroOfTheDesignSkipsTheShapeWithAWarning)
{
    Design d;
    addObject(d, "HANGAR1");
    setRow(d.general(), rows::general::ECHELLE, {"0", "CM"});
    EXPECT_TRUE(d.run(WriteShapes).isEmpty());
    ASSERT_EQ(d.sink.messages.size(), 1u);
    EXPECT_TRUE(d.sink.messages[0].text.contains(QStringLiteral("3D object 1")));
}

// ---- the structure of every shape

TEST(ShapeStructure, EveryShapeIsSound)
{
    // Reads each built-in body at kSize and checks every point list it contains.
    for (const char *type : {"HANGAR1", "HANGAR2", "HANGAR3", "HANGAR4", "TOURCT1", "TOURCT2", "CHATEAU1", "EGLISE1"}) {
        const std::vector<PointList> lists = readBody(bodyOf(type));
        ASSERT_FALSE(lists.empty()) << type;
        for (const PointList &list : lists)
            expectSoundStructure(list, type);
    }
}

// The lookup trims blanks and ignores case, and a leading "&" makes the name no shape. tenthScale
// matches the 0.1 frames in FrameOfEachShape.
TEST(ShapeStructure, ShapesAreFoundWithoutRegardToCase)
{
    ASSERT_NE(FindBuiltInShape(u"eglise1"), nullptr);
    EXPECT_STREQ(FindBuiltInShape(u" Tourct2 ")->type, "TOURCT2");
    EXPECT_EQ(FindBuiltInShape(u"&HANGAR1"), nullptr);
    EXPECT_EQ(FindBuiltInShape(u"HANGAR5"), nullptr);
    EXPECT_TRUE(FindBuiltInShape(u"CHATEAU1")->tenthScale);
    EXPECT_FALSE(FindBuiltInShape(u"HANGAR2")->tenthScale);
}

TEST(ShapeStructure, ControlTower1IsOneSixthOfAHexagonalTower)
{
    const QStringList body = bodyOf("TOURCT1");
    const std::vector<PointList> lists = readBody(body);
    ASSERT_EQ(lists.size(), 1u);
    const std::vector<V3> &pt = lists[0].points;
    ASSERT_EQ(pt.size(), 7u);
    // The shaft wall and the glass share the top edge of the shaft (points 2, 3).
    EXPECT_EQ(pt[2].y, kSize.H);
    EXPECT_EQ(pt[3].y, kSize.H);
    // A sixth of a hexagon: the wall's half width over its distance from the axis is tan 30.
    EXPECT_NEAR(std::fabs(pt[0].x) / pt[0].z, std::tan(30 * kDegreesToRadians), 0.03);
    // The cab flares out over the shaft, and the roof rises to the axis above everything.
    EXPECT_GT(pt[4].z, pt[3].z);
    EXPECT_GT(std::fabs(pt[4].x), std::fabs(pt[3].x));
    EXPECT_EQ(pt[6].x, 0);
    EXPECT_EQ(pt[6].z, 0);
    for (int i = 0; i < 6; ++i)
        EXPECT_GT(pt[6].y, pt[size_t(i)].y);
    // The roof face appears with both windings, 4 5 6 and 6 5 4, and the pen line joins points 3
    // and 4.
    for (const char *line : {"    SurfaceColor(  C1 F0  )", "    Poly( a  0 1 2 3  )", "    SurfaceColor(  C3 68  )",
                             "    Poly( a  5 4 3 2  )", "    LineColor(  1C F0  )", "    MoveToPt(  3  )",
                             "    DrawToPt(  4  )", "    SurfaceColor(  C2 F0  )", "    Poly( a  4 5 6  )",
                             "    Poly( a  6 5 4  )"})
        EXPECT_TRUE(body.contains(QLatin1String(line))) << line;
}

TEST(ShapeStructure, Hangar2IsAGabledHangarWithADoor)
{
    const QStringList body = bodyOf("HANGAR2");
    const std::vector<PointList> lists = readBody(body);
    ASSERT_EQ(lists.size(), 1u);
    const std::vector<V3> &pt = lists[0].points;
    ASSERT_EQ(pt.size(), 14u);
    // The ridge (2, 7) at the second height over the middle, the eaves at the first.
    EXPECT_EQ(pt[2].y, kSize.H2);
    EXPECT_EQ(pt[7].y, kSize.H2);
    EXPECT_EQ(pt[2].z, 0);
    EXPECT_EQ(pt[1].y, kSize.H);
    // The door lies in the front gable (x = -L), inside it.
    for (int i = 10; i <= 13; ++i) {
        EXPECT_EQ(pt[size_t(i)].x, -kSize.L);
        EXPECT_LT(std::fabs(pt[size_t(i)].z), kSize.W);
        EXPECT_LE(pt[size_t(i)].y, kSize.H);
    }
    // The door top is at 0.8·H, and its side is at round(2·W/3).
    EXPECT_EQ(pt[11].y, 0.8 * kSize.H);
    EXPECT_EQ(pt[13].z, std::round(kSize.W * 2 / 3));
    const QStringList faces = {"    SurfaceColor(  C1 F0  )", "    Poly(  a  0 1 2 3 4  )", "    Poly(  a  5 6 1 0  )",
                               "    SurfaceColor(  C2 F0  )", "    Poly(  a  6 7 2 1  )", "    Poly(  a  7 8 3 2  )",
                               "    SurfaceColor(  C1 F0  )", "    Poly(  a  8 9 4 3  )", "    Poly(  a  9 8 7 6 5  )",
                               "    SurfaceColor(  C3 F0 )", "    Poly(  a  10 11 12 13  )"};
    // The body must end with exactly these lines, including the single blank before the
    // parenthesis in the C3 line.
    EXPECT_EQ(body.mid(body.size() - faces.size()), faces);
}

TEST(ShapeStructure, ChurchHasAnLShapedNaveAndTowerAndASpire)
{
    const QStringList body = bodyOf("EGLISE1");
    const std::vector<PointList> lists = readBody(body);
    ASSERT_EQ(lists.size(), 1u);
    const std::vector<V3> &pt = lists[0].points;
    ASSERT_EQ(pt.size(), 19u);
    // The spire is the highest point.
    for (size_t i = 0; i < pt.size(); ++i) {
        if (i != 6) {
            EXPECT_GT(pt[6].y, pt[i].y) << i;
        }
    }
    EXPECT_EQ(pt[6].y, kSize.H2);
    // The side wall 0-5 is concave: its corners do not all turn the same way.
    int left = 0, right = 0;
    // The z of the cross product of consecutive edges tells which way each corner turns. A convex
    // outline would turn the same way at all six corners.
    for (int k = 0; k < 6; ++k) {
        const V3 a = pt[size_t(k)], b = pt[size_t((k + 1) % 6)], c = pt[size_t((k + 2) % 6)];
        (cross(sub(b, a), sub(c, b)).z > 0 ? left : right)++;
    }
    EXPECT_TRUE(left > 0 && right > 0);
    // The other side wall is the same outline at the other side.
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(pt[size_t(k)].x, pt[size_t(k + 7)].x);
        EXPECT_EQ(pt[size_t(k)].y, pt[size_t(k + 7)].y);
        EXPECT_EQ(pt[size_t(k)].z, -pt[size_t(k + 7)].z);
    }
    const qsizetype concave = body.indexOf(QStringLiteral("    ConcavePoly"));
    ASSERT_GE(concave, 0);
    // The concave wall face follows directly after the ConcavePoly marker.
    EXPECT_EQ(body[concave + 1], QStringLiteral("    Poly(  a  5 4 3 2 1 0  )"));
    for (const char *face : {"    Poly(  ai  4 11 10 3  )", "    Poly(  a  13 14 2 3  )", "    Poly(  a  14 13 10 9  )",
                             "    Poly(  a  4 5 6  )", "    Poly(  a  11 4 6  )", "    Poly(  a  12 11 6  )",
                             "    Poly(  a  5 12  6 )", "    Poly(  a  7 8 9 10 11 12  )", "    Poly(  a  2 9 8 1  )",
                             "    Poly(  a  0 7 12 5  )", "    Poly(  a  14 9 2  )", "    Poly(  a  16 17 18 15  )"})
        EXPECT_TRUE(body.contains(QLatin1String(face))) << face;
}

// Points 0 to 11 lie on the ground and points 12 to 23 at height H, all around the ellipse. Point
// 24 is the cone's apex at H2. All coordinates are in tenths.
TEST(ShapeStructure, CastleIsARoundKeepUnderACone)
{
    const QStringList body = bodyOf("CHATEAU1");
    const std::vector<PointList> lists = readBody(body);
    ASSERT_EQ(lists.size(), 1u);
    const std::vector<V3> &pt = lists[0].points;
    ASSERT_EQ(pt.size(), 25u);
    for (size_t i = 0; i < 24; ++i) {
        // tenths of metres around an ellipse of half axes L and W
        const double x = pt[i].x / 10 / kSize.L, z = pt[i].z / 10 / kSize.W;
        EXPECT_NEAR(x * x + z * z, 1.0, 0.01) << i;
        EXPECT_EQ(pt[i].y, i < 12 ? 0 : kSize.H * 10) << i;
    }
    EXPECT_EQ(pt[24].y, kSize.H2 * 10);
    // Unlike the hangars' forms, the body opens directly with its point list and has no comment
    // line before it.
    EXPECT_EQ(body.first(), QStringLiteral("    VecPoints(  a 0"));
    EXPECT_EQ(body.filter(QStringLiteral("    ShadedColor(  ")).size(), 2);
    EXPECT_EQ(body.filter(QStringLiteral("    ShadedPoly(  a  ")).size(), 24);
}

TEST(ShapeStructure, ControlTower2HasAGlassCabAndItsSubParts)
{
    const QStringList body = bodyOf("TOURCT2");
    const std::vector<PointList> lists = readBody(body);
    ASSERT_EQ(lists.size(), 1u);
    const std::vector<V3> &pt = lists[0].points;
    ASSERT_EQ(pt.size(), 16u);
    // The corners of the cab's roof lie 1.5 times further out than the shaft's,
    // each above its shaft corner.
    const std::pair<int, int> above[] = {{8, 1}, {9, 2}, {10, 5}, {11, 6}};
    for (const auto &[top, shaft] : above) {
        EXPECT_EQ(pt[size_t(top)].x, 1.5 * pt[size_t(shaft)].x);
        EXPECT_EQ(pt[size_t(top)].z, 1.5 * pt[size_t(shaft)].z);
        EXPECT_GT(pt[size_t(top)].y, pt[size_t(shaft)].y);
    }
    // Every label that is called or jumped to exists, and each sub-part ends in Return.
    for (const char *label : {":up   ", ":part1", ":part2"})
        EXPECT_EQ(body.count(QLatin1String(label)), 1) << label;
    EXPECT_TRUE(body.contains(QStringLiteral("    VectorJump( :up   a  8 10 11 9  )")));
    const qsizetype part1 = body.indexOf(QStringLiteral(":part1"));
    EXPECT_EQ(body.mid(part1, 7), QStringList({":part1", "    LineColor(  03 f0  )", "    MoveToPt(  12  )",
                                               "    DrawToPt(  13  )", "    MoveToPt(  14  )", "    DrawToPt(  15  )",
                                               "    Return"}));
    // The last sub-part is closed by the Return that ends the shape.
    const qsizetype part2 = body.indexOf(QStringLiteral(":part2"));
    EXPECT_EQ(body.mid(part2), QStringList({":part2", "    LineColor(  01 f0  )", "    MoveToPt(  1  )",
                                            "    DrawToPt(  8  )", "    MoveToPt(  2  )", "    DrawToPt(  9  )",
                                            "    MoveToPt(  5  )", "    DrawToPt(  10  )", "    MoveToPt(  6  )",
                                            "    DrawToPt(  11  )"}));
    for (const char *face : {"    Poly(  a  0 1 2 3  )", "    Poly(  a  7 6 5 4  )", "    Poly(  a  4 5 1 0  )",
                             "    Poly(  a  3 2 6 7  )", "    Poly(  a  1 2 6 5   )", "    SurfaceColor(  C3 68  )",
                             "    Poly(  ai  1 8 9 2  )", "    Poly(  ai  6 11 10 5 )", "    Poly(  ai  5 10 8 1 )",
                             "    Poly(  ai  2 9 11 6  )", "    Poly(  a  8 10 11 9  )", "    Poly(  ai  8 10 11 9  )",
                             "    Call(  :part1  )", "    Call(  :part2  )"})
        EXPECT_TRUE(body.contains(QLatin1String(face))) << face;
    // Seen from above the roof comes after the glass, seen from below before it.
    const qsizetype up = body.indexOf(QStringLiteral(":up   "));
    EXPECT_LT(body.indexOf(QStringLiteral("    Poly(  ai  8 10 11 9  )")), body.indexOf(QStringLiteral("    Poly(  ai  1 8 9 2  )")));
    // Searching from :up finds the copy of the glass face after the label, and the roof with flag
    // a must follow it.
    EXPECT_GT(body.indexOf(QStringLiteral("    Poly(  a  8 10 11 9  )")), body.indexOf(QStringLiteral("    Poly(  ai  1 8 9 2  )"), up));
}
