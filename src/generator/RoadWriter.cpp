// Roads: plain lines, coloured roads, textured roads and rivers, taxiways with
// their edge lights, and lines of 3D objects repeated along a road.

#define QT_USE_QSTRINGBUILDER  // lines are built without temporary strings

#include "NumberForms.h"
#include "MacroObjects.h"
#include "SectionWriters.h"
#include "SourceChecks.h"
#include "SourceText.h"

#include "model/PropertyRows.h"
#include "model/SceneryDocument.h"
#include "model/Units.h"

#include <cmath>

namespace veldrin {

using namespace forms;

namespace {

using namespace rows::rte;
constexpr ObjectKind kRte = ObjectKind::Rte;


// The values of a road shared by its writers.
struct Road
{
    int number = 0;
    int points = 0;
    double cx = 0, cy = 0;      // centre, design units, halves to even
    QString referenceText;
    // Both in metres; a zero vertical range drops the Monitor3d line.
    double range = 0, verticalRange = 0;
    QString densityText;
    // True when LAYER c1 is empty; textured roads and taxiway lights then take layer 12.
    bool layerEmpty = true;
    double layer = 0;
    double width = 0;           // metres
    QString type;               // TYPE c1 trimmed, upper case
    QString typeStored;         // TYPE c1 trimmed
    QString object;             // POLY3D c1 trimmed

    // A road with a POLY3D object is none of line, coloured or textured and is left to
    // WriteObjectLines; the three categories exclude one another.
    bool isLine() const { return object.isEmpty() && width / 2 == 0; }
    bool isColoured() const { return object.isEmpty() && type.isEmpty() && width / 2 != 0; }
    bool isTextured() const { return object.isEmpty() && !type.isEmpty() && width / 2 != 0; }
    // Depends on the type alone, so a TAXI road of zero width or with an object still gets its
    // lights from WriteTexturedRoads.
    bool isTaxi() const { return type == QLatin1String("TAXI"); }
};

const PropertyTable &rowsOf(const SourceWriter &w, int i)
{
    return w.doc().object(kRte, i)->rows;
}

// cx, cy and referenceText stay unset until placeRoad.
Road roadOf(const SourceWriter &w, int i)
{
    const SceneryDocument &doc = w.doc();
    const PropertyTable &t = rowsOf(w, i);
    Road r;
    r.number = i;
    r.points = doc.pointCount(kRte, i);
    r.width = ToMetres(t.cell(LARGEUR, 1), t.cell(LARGEUR, 2));
    r.typeStored = t.text(TYPE, 1).trimmed();
    r.type = r.typeStored.toUpper();
    r.object = t.text(POLY3D, 1).trimmed();
    r.range = ToMetres(t.cell(RANGE, 1), t.cell(RANGE, 2));
    r.verticalRange = ToMetres(t.cell(VRANGE, 1), t.cell(VRANGE, 2));
    r.densityText = AreaDensityText(t.text(DETAIL, 1));
    r.layerEmpty = t.cell(LAYER, 1).isEmpty();
    r.layer = t.number(LAYER, 1);
    return r;
}

// Completes the position values of a road; false (after a warning) when the
// road cannot be placed.
bool placeRoad(SourceWriter &w, Road &r)
{
    if (const auto problem = RoadLeftOut(w.doc(), r.number, w.scale())) {
        w.warn(problem->message);
        return false;
    }
    double sx = 0, sy = 0;
    for (int p = 1; p <= r.points; ++p) {
        const LocalPoint pt = w.doc().point(kRte, r.number, p);
        sx += pt.x;
        sy += pt.y;
    }
    // The centre is the mean of the points, rounded halves to even: x values 0 and 3 give 1.5,
    // centre 2.
    r.cx = RoundHalfEven(sx / r.points);
    r.cy = RoundHalfEven(sy / r.points);
    r.referenceText = w.referenceText(r.cx, r.cy);
    return true;
}

// Offset of point p from the centre at RefPoint scale s, in design units over
// the design scale; rounded halves to even when asked.
struct Offset
{
    double x, z;
};
Offset offsetOf(const SourceWriter &w, const Road &r, int p, double s, bool rounded)
{
    const LocalPoint pt = w.doc().point(kRte, r.number, p);
    // Example: x = 1050, cx = 1000, scale 1, s = 0.1 gives 500, so a RefPoint scale of 0.1 makes
    // the offsets ten times larger.
    Offset o{(pt.x - r.cx) / w.scale() / s, (pt.y - r.cy) / w.scale() / s};
    if (rounded)
        o = {RoundHalfEven(o.x), RoundHalfEven(o.z)};
    return o;
}

// The largest absolute offset coordinate at RefPoint scale 1; the callers compare it with 32765 to
// choose a coarser scale.
double largestOffset(const SourceWriter &w, const Road &r, bool rounded)
{
    double largest = 0;
    for (int p = 1; p <= r.points; ++p) {
        const Offset o = offsetOf(w, r, p, 1, rounded);
        largest = std::max({largest, std::fabs(o.x), std::fabs(o.z)});
    }
    return largest;
}

// The range text of a road: "V1= " range, and "  V2= " the diagonal of the
// bounding box of its offsets (with the centre) when that is below 4000.
QString roadRangeText(const SourceWriter &w, const Road &r, bool rounded)
{
    // The box starts at 0 on both axes, so it always holds the centre: offsets (-30, 40) and (30,
    // -40) give a 60 by 80 box, d = 100 and "  V2= 100".
    double minX = 0, maxX = 0, minZ = 0, maxZ = 0;
    for (int p = 1; p <= r.points; ++p) {
        const Offset o = offsetOf(w, r, p, 1, rounded);
        minX = std::min(minX, o.x);
        maxX = std::max(maxX, o.x);
        minZ = std::min(minZ, o.z);
        maxZ = std::max(maxZ, o.z);
    }
    const double d = RoundHalfEven(std::sqrt((maxX - minX) * (maxX - minX) + (maxZ - minZ) * (maxZ - minZ)));
    QString text = RangeText(r.range);
    if (d < 4000)
        text += QStringLiteral("  V2= ") + PlainNumber(d);
    return text;
}

void writeMonitor(SourceWriter &w, const Road &r, const char *prefix)
{
    if (r.verticalRange == 0)
        return;
    // Both ranges are capped at 32767; a range of 50000 writes "-32767  32767  0 " after the
    // prefix.
    const double range = std::min(r.range, 32767.0);
    const double vertical = std::min(r.verticalRange, 32767.0);
    w.line(QLatin1String(prefix) + PrintedNumber(-range) + PrintedNumber(range) + PrintedNumber(0)
           + PrintedNumber(vertical) + PrintedNumber(-range) + PrintedNumber(range) + QStringLiteral(" )"));
}

AreaHeader areaOf(const SourceWriter &w, const Road &r, const QString &rangeText, double layer, double scale)
{
    AreaHeader a;
    a.rangeText = rangeText;
    a.rangeMetres = r.range;
    a.referenceText = r.referenceText;
    a.densityText = r.densityText;
    a.layer = layer;
    a.altitudeText = w.state().fieldAltitudeText;
    a.refScale = scale;
    return a;
}

// Line colours take c1 upper-cased but c2 and c3 as stored.
QString colourText(const PropertyTable &t, int column, bool upper)
{
    const QString c = t.text(COULEUR, column);
    return SourceText(upper ? c.toUpper() : c);
}

// The first point of a road: RoadStart for FS5.1 to FS98, RRStart( 0 for FS2000
// and Combat Flight Simulator.
QString roadStart(const SourceWriter &w, double halfWidth, const Offset &o)
{
    // The FS2000 form puts single blanks between the half width and offsets, the older form two.
    if (w.fs2000OrLater())
        return QStringLiteral("    RRStart( 0 ") + PlainNumber(halfWidth) + u' ' + PlainNumber(o.x)
               + QStringLiteral(" 0 ") + PlainNumber(o.z) + QStringLiteral(" ) ; 1");
    return QStringLiteral("    RoadStart(  ") + PlainNumber(halfWidth) + QStringLiteral("  ") + PlainNumber(o.x)
           + QStringLiteral("  0  ") + PlainNumber(o.z) + QStringLiteral("  ) ; 1");
}

void writeContinuation(SourceWriter &w, const char *command, const Offset &o, int p)
{
    w.put(command).putPlain(o.x).put("  0  ").putPlain(o.z).put("  ) ; ").putPlain(p).endLine();
}

void drawLineVariant(SourceWriter &w, const Road &r, int k)
{
    const PropertyTable &t = rowsOf(w, r.number);
    // Variant k reads its spacing from ESPACEMENT columns 2k-1 (value) and 2k (unit), so variant 3
    // uses c5 and c6.
    const double spacing = ToMetres(t.cell(ESPACEMENT, 2 * k - 1), t.cell(ESPACEMENT, 2 * k));
    for (int p = 1; p <= r.points; ++p) {
        const Offset o = offsetOf(w, r, p, 1, true);
        // A zero spacing draws a solid line: MoveTo at point 1, then DrawTo to each later point.
        if (spacing == 0) {
            w.put(p == 1 ? "    MoveTo(  " : "    DrawTo(  ").putPlain(o.x).put(" 0 ").putPlain(o.z).put("  )  ; ")
                .putPlain(p).endLine();
        } else if (p < r.points) {
            // A set spacing writes one DotLine per side, from point p to p + 1, so the last point
            // starts none.
            const Offset next = offsetOf(w, r, p + 1, 1, true);
            // A side 25 long with spacing 10 gives 2.5, which halves to even as 2; a count that
            // rounds to 0 becomes 2.
            double dots = RoundHalfEven(std::sqrt((next.x - o.x) * (next.x - o.x) + (next.z - o.z) * (next.z - o.z))
                                        / spacing);
            if (dots == 0)
                dots = 2;
            w.put("    DotLine(  ").putPlain(o.x).put(" 0 ").putPlain(o.z).put("   ; ").putPlain(p).endLine();
            w.put("        ").putPlain(next.x).put(" 0 ").putPlain(next.z).put("  ").putPlain(dots).put("  ) ; ")
                .putPlain(p + 1).endLine();
        }
    }
}

void writeTaxiwayLights(SourceWriter &w, const Road &r, const QString &rangeText, double layer)
{
    const PropertyTable &t = rowsOf(w, r.number);
    // DISTANCE gives the light spacing; zero falls back to 20.
    double spacing = ToMetres(t.cell(DISTANCE, 1), t.cell(DISTANCE, 2));
    if (spacing == 0)
        spacing = 20;
    // RefPoint scale 0.1, so the offsets below are ten times larger than at scale 1.
    const double s = 0.1;
    w.line(QStringLiteral(";       Taxiway Road ") + QString::number(r.number));
    WriteAreaHeader(w, areaOf(w, r, rangeText, layer, s));
    // The surface under :TagRoad, colour 09 and half width 1, ends with Jump( :TagPoly ); the
    // lights start at :TagPoly1, the target of this IfVarAnd.
    w.line("    IfVarAnd(  :TagPoly1  028c  0001  )");
    w.line(":TagRoad");
    w.line("    SurfaceColor(  09 F0 )");
    w.line(roadStart(w, 1, offsetOf(w, r, 1, s, true)));
    for (int p = 2; p <= r.points; ++p)
        writeContinuation(w, "    RoadCont(  ", offsetOf(w, r, p, s, true), p);
    w.line("    Jump( :TagPoly )");
    w.line(":TagPoly1");
    w.line("    LineColor( 10 F0  )");
    for (int k = 1; k < r.points; ++k) {
        const Offset a = offsetOf(w, r, k, s, true);
        const Offset b = offsetOf(w, r, k + 1, s, true);
        // The 0.1 undoes the tenfold offsets: an offset length of 1000 with spacing 20 gives 1 + 5
        // = 6 dots.
        const double n =
            1 + RoundHalfEven(0.1 * std::sqrt((b.x - a.x) * (b.x - a.x) + (b.z - a.z) * (b.z - a.z)) / spacing);
        w.put("    DotLine(  ").putPlain(a.x).put(" 0 ").putPlain(a.z).put(" ").putPlain(b.x).put(" 0 ")
            .putPlain(b.z).put("   ").putPlain(n).put(" )  ; ").putPlain(k).put(" / ").putPlain(k + 1).endLine();
    }
    WriteAreaEnd(w, layer);
}

// ---- lines of 3D objects

// Scale factors of the macros of object lines.
struct MacroFactor
{
    const char *name;
    bool prefix;     // the name begins with this text
    double factor;
};
// Looked up in table order and the first match wins; "&PLOT", "&FLAG" and "&CAR" match any name
// beginning with them, every other entry the whole name.
constexpr MacroFactor kObjectLineFactors[] = {
    {"&GRUE1", false, 0.1}, {"&CHATEAU2", false, 0.1}, {"&CHATEAU3", false, 0.1}, {"&TOURTLCM", false, 0.1},
    {"&HANGAR1", false, 0.1}, {"&HANGAR2", false, 0.1}, {"&HANGAR3", false, 0.1}, {"&HANGAR4", false, 0.1},
    {"&HANGAR5", false, 0.1}, {"&HANGAR6", false, 0.1}, {"&PYLONE3", false, 0.1}, {"&TRANSFO1", false, 0.1},
    {"&POMPES1", false, 0.1}, {"&TRIBUNE1", false, 0.1}, {"&TRIBUNE2", false, 0.1}, {"&TRIBUNE3", false, 0.1},
    {"&SHIP2", false, 0.1}, {"&SHIP4", false, 0.1},
    {"&VILLA1", false, 0.2}, {"&VILLA2", false, 0.2}, {"&TENNIS", false, 0.2},
    {"&PYLONE4", false, 0.25}, {"&ARBRE3", false, 0.25}, {"&MOULIN1", false, 0.25}, {"&PHARE1", false, 0.25},
    {"&T", false, 0.25}, {"&PLOT", true, 0.25},
    {"&LAMPAD1", false, 0.04},
    {"&ANTEN1", false, 0.4}, {"&ANTEN2", false, 0.4}, {"&LAMPAD2", false, 0.4},
    {"&ARBRE1", false, 0.23},
    {"&ARBRE2", false, 0.45},
    {"&ARBRE5", false, 0.35},
    {"&FLAG", true, 0.016},
    {"&HELICO", false, 1.2},
    {"&WINDSAIL", false, 0.02}, {"&WINDSAI2", false, 0.02},
    {"&CATS", false, 0.5}, {"&RWYSIGN", false, 0.5}, {"&RWYS", false, 0.5}, {"&RAMP", false, 0.5},
    {"&RAMPR", false, 0.5}, {"&RAMPL", false, 0.5},
    {"&TRANSALL", false, 0.082},
    {"&CAR", true, 0.09},
};

double objectLineFactor(const QString &macro)
{
    for (const MacroFactor &f : kObjectLineFactors)
        if (f.prefix ? macro.startsWith(QLatin1String(f.name)) : macro == QLatin1String(f.name))
            return f.factor;
    // Macros not in the table keep their POLY3D scale unchanged.
    return 1;
}

// The parts of an object line's Macro lines that do not change along the road.
struct LineObject
{
    QString file;
    QString scale;
    double orientationOffset = 0;
    bool hasOffset = false;
    QString parameters;   // "P1  P2  P3  P4"
    QString density;
    bool tree = false;
};

bool lineObjectOf(SourceWriter &w, const Road &r, LineObject &o)
{
    const PropertyTable &t = rowsOf(w, r.number);
    const QString macro = r.object.toUpper();
    // A name starting with "&" is a macro in the program folder's API directory; any "&CHEMINE..."
    // name maps to "CHEMINE" plus its last character, so "&CHEMINE12" uses CHEMINE2.API.
    if (macro.startsWith(u'&')) {
        const QString stem = macro.startsWith(QLatin1String("&CHEMINE"))
                                 ? QStringLiteral("CHEMINE") + macro.right(1)
                                 : macro.mid(1);
        const QString folder = w.programFolder();
        // An empty program folder or a rejected name makes WriteObjectLines stop for all remaining
        // roads.
        if (folder.isEmpty() || !w.checkFileName(stem))
            return false;
        o.file = folder + QStringLiteral("/API/") + stem + QStringLiteral(".API");
    } else {
        // A user macro file: its path keeps its own letter case.
        o.file = r.object.mid(1);
        if (!w.checkFileName(o.file))
            return false;
    }
    // Example: &VILLA1 with POLY3D c2 = 5 gives a scale of 5 × 0.2 = 1.
    o.scale = PlainNumber(t.number(POLY3D, 2) * objectLineFactor(macro));
    // The orientation offset is applied only when POLY3D c3 is not empty, though its number is
    // always read.
    o.hasOffset = !t.cell(POLY3D, 3).isEmpty();
    o.orientationOffset = t.number(POLY3D, 3);
    // POLY3D c4 .. c7 become the four macro parameters, upper-cased, "00" for an empty cell,
    // separated by two blanks.
    for (int c = 4; c <= 7; ++c) {
        const QString p = t.text(POLY3D, c).toUpper();
        if (c > 4)
            o.parameters += QStringLiteral("  ");
        o.parameters += p.isEmpty() ? QStringLiteral("00") : SourceWord(p);
    }
    o.density = QStringLiteral("  ") + QString::number(DensityNumber(t.text(DETAIL, 1)));
    o.tree = IsTreeMacro(macro);
    return true;
}

void writeLineObject(SourceWriter &w, const LineObject &o, double x, double y, double orientation)
{
    // The design position is rounded halves to even before it becomes latitude and longitude
    // texts.
    const SourceWriter::Position pos = w.position(RoundHalfEven(x), RoundHalfEven(y));
    if (o.hasOffset)
        orientation += o.orientationOffset;
    // One correction brings the orientation back into range: 370 gives 10, -20 gives 340, and 360
    // itself stays.
    if (orientation > 360)
        orientation -= 360;
    else if (orientation < 0)
        orientation += 360;
    QString tree;
    // Tree macros get a last parameter of "0" when the latitude text starts with "-" and "1"
    // otherwise; other macros get none.
    if (o.tree)
        tree = pos.latitude.startsWith(u'-') ? QStringLiteral("0") : QStringLiteral("1");
    w.line(QStringLiteral("Macro(  ") + o.file + QStringLiteral("  ") + pos.latitude + QStringLiteral("  ")
           + pos.longitude + QStringLiteral("   10   ") + o.scale + QStringLiteral("  ") + PrintedNumber(orientation)
           + QStringLiteral("  ") + o.parameters + QStringLiteral("  0  ") + PrintedNumber(0) + QStringLiteral("  ")
           + o.density + QStringLiteral("  V2= 250  ") + tree + QStringLiteral("  )"));
}

} // namespace

void WriteLines(SourceWriter &w)
{
    // Only roads of zero width without an object are drawn here, each in its own area at RefPoint
    // scale 1.
    for (int i = 1; i <= w.doc().count(kRte); ++i) {
        Road r = roadOf(w, i);
        if (!r.isLine() || !placeRoad(w, r))
            continue;
        const PropertyTable &t = rowsOf(w, i);
        const QString n = QString::number(i);
        w.line("  ");
        w.line(QStringLiteral(";       line ") + SpacedNumber(i));
        WriteAreaHeader(w, areaOf(w, r, RangeText(r.range), r.layer, 1));
        writeMonitor(w, r, "Monitor3d( :TagPoly  ");
        w.line(QStringLiteral("    LineColor(  ") + colourText(t, 1, true) + QStringLiteral(" F0  )"));
        // The switched colours use labels :polyC and :polyD with the road number, on masks 0002
        // and 0004 of variable 028C.
        if (!t.cell(COULEUR, 2).isEmpty()) {
            w.line(QStringLiteral("    IfVarAnd(  :polyC") + n + QStringLiteral("  028C  0002  )"));
            w.line(QStringLiteral("    LineColor(  ") + colourText(t, 2, false) + QStringLiteral(" F0  )"));
            w.line(QStringLiteral(":polyC") + n);
            w.line(QStringLiteral("    IfVarAnd(  :polyD") + n + QStringLiteral("  028C  0004  )"));
            w.line(QStringLiteral("    LineColor(  ") + colourText(t, 3, false) + QStringLiteral(" F0  )"));
            w.line(QStringLiteral(":polyD") + n);
        }
        // ESPACEMENT c5, the third variant's spacing value, chooses the form: zero draws only
        // variant 1, otherwise variants 1, 2 and 3 each sit under an IfVarAnd on masks 0001, 0002
        // and 0004.
        if (t.number(ESPACEMENT, 5) == 0) {
            drawLineVariant(w, r, 1);
        } else {
            static const char *const labels[] = {":ligneA", ":ligneB", ":ligneC"};
            static const char *const masks[] = {"0001", "0002", "0004"};
            for (int k = 1; k <= 3; ++k) {
                const QString label = QLatin1String(labels[k - 1]) + n;
                w.line(QStringLiteral("    IfVarAnd(  ") + label + QStringLiteral("  028C  ")
                       + QLatin1String(masks[k - 1]) + QStringLiteral("  )"));
                drawLineVariant(w, r, k);
                w.line(label);
            }
        }
        WriteAreaEnd(w, r.layer);
    }
}

void WriteColouredRoads(SourceWriter &w)
{
    for (int i = 1; i <= w.doc().count(kRte); ++i) {
        Road r = roadOf(w, i);
        if (!r.isColoured() || !placeRoad(w, r))
            continue;
        const PropertyTable &t = rowsOf(w, i);
        // A road narrower than 2 switches to RefPoint scale 0.1 and a half width in tenths: width
        // 1.5 gives 7.5, written as 8 by roadStart's rounding.
        double half = RoundHalfEven(r.width / 2);
        double s = 1;
        if (r.width < 2) {
            s = 0.1;
            half = 10 * r.width / 2;
        }
        // When any offset at scale 1 exceeds 32765, the scale grows tenfold, dividing every
        // written offset by ten (0.1 becomes 1, 1 becomes 10).
        if (largestOffset(w, r, false) > 32765)
            s *= 10;
        w.line("  ");
        w.line(QStringLiteral(";       colored road ") + QString::number(i));
        WriteAreaHeader(w, areaOf(w, r, roadRangeText(w, r, false), r.layer, s));
        w.line("    IfVarAnd(  :TagPoly  028c  0001  )");
        w.line(":TagRoad");
        writeMonitor(w, r, "    Monitor3d( :TagPoly  ");
        w.line(QStringLiteral("    SurfaceColor(  ") + colourText(t, 1, true) + QStringLiteral(" F0 )"));
        w.line("    SetVar(  033b  0  )");
        w.line(roadStart(w, RoundHalfEven(half), offsetOf(w, r, 1, s, true)));
        for (int p = 2; p <= r.points; ++p)
            writeContinuation(w, "    RoadCont(  ", offsetOf(w, r, p, s, true), p);
        WriteAreaEnd(w, r.layer);
    }
}

void WriteTexturedRoads(SourceWriter &w)
{
    // Textured and TAXI roads; the loop stops once the writer has failed.
    for (int j = 1; j <= w.doc().count(kRte) && !w.failed(); ++j) {
        Road r = roadOf(w, j);
        if (!(r.isTextured() || r.isTaxi()) || !placeRoad(w, r))
            continue;
        const double layer = r.layerEmpty ? 12 : r.layer;
        const QString rangeText = roadRangeText(w, r, true);
        if (r.isTextured()) {
            // Unlike coloured roads, the narrow half width is rounded before the tenfold: width
            // 1.5 gives round(0.75) = 1, then 10.
            double half = RoundHalfEven(r.width / 2);
            double s = 1;
            if (r.width < 2) {
                s = 0.1;
                half = RoundHalfEven(10 * half);
            }
            if (largestOffset(w, r, true) > 32765)
                s *= 10;
            const QString &type = r.type;
            const bool fs2000 = w.fs2000OrLater();
            // Before FS2000 the FS2K road and rail types fall back to the road bitmap and
            // FS2KRIVER to the river bitmap; from FS2000 they are written as RRStart kinds 3, 2, 4
            // and 5.
            const bool road = type == QLatin1String("ROUTE") || type == QLatin1String("ROUTENUIT")
                              || (!fs2000 && (type == QLatin1String("FS2KMINOR") || type == QLatin1String("FS2KMAJOR")
                                              || type == QLatin1String("FS2KRAIL")));
            const bool river = type == QLatin1String("FLEUVE") || (!fs2000 && type == QLatin1String("FS2KRIVER"));
            const bool fs2kType = type == QLatin1String("FS2KMINOR") || type == QLatin1String("FS2KMAJOR")
                                  || type == QLatin1String("FS2KRAIL") || type == QLatin1String("FS2KRIVER");
            // Any other type is taken as a texture file name, checked in its stored letter case; a
            // rejected name ends the whole writer.
            const bool textureFile = !(road || river || fs2kType || type == QLatin1String("TAXI"));
            if (textureFile && !w.checkFileName(r.typeStored))
                return;

            w.line("  ");
            w.line((r.isTaxi() ? QStringLiteral(";       Taxiway Road ") : QStringLiteral(";       textured road "))
                   + QString::number(j));
            WriteAreaHeader(w, areaOf(w, r, rangeText, layer, s));
            // Only ROUTE and FLEUVE get the IfVarAnd on mask 0004 of variable 028C with the Jump
            // past the road.
            if (type == QLatin1String("ROUTE") || type == QLatin1String("FLEUVE")) {
                w.line("    IfVarAnd(  :TagRoad  028c  0004  )");
                w.line("    Jump(  :TagPoly  )");
                w.line(":TagRoad");
            }
            writeMonitor(w, r, "    Monitor3d( :TagPoly  ");

            const Offset first = offsetOf(w, r, 1, s, true);
            const QString tail = PlainNumber(half) + QStringLiteral("  ") + PlainNumber(first.x)
                                 + QStringLiteral("  0  ") + PlainNumber(first.z) + QStringLiteral("  ) ; 1");
            const QString rrTail = PlainNumber(half) + u' ' + PlainNumber(first.x) + QStringLiteral(" 0 ")
                                   + PlainNumber(first.z) + QStringLiteral(" ) ; 1");
            if (type == QLatin1String("ROUTENUIT"))
                w.line("    SurfaceColor(  03 F0  )");
            if (road) {
                w.line("    Bitmap(  veldr001.oav  0 0 0 0  )");
                w.line(QStringLiteral("    RoadStart(  ") + tail);
            } else if (river) {
                w.line("    Bitmap(  veldr002.oav  0 0 0 0  )");
                w.line(QStringLiteral("    RiverStart(  ") + tail);
            } else if (type == QLatin1String("TAXI")) {
                w.line("    LoadBitmap( 0 5 EF 0 0 0 asphalt.r8 )");
                w.line(QStringLiteral("    TaxiwayStart(  ") + tail);
            } else if (type == QLatin1String("FS2KMINOR")) {
                w.line(QStringLiteral("    RRStart( 3 ") + rrTail);
            } else if (type == QLatin1String("FS2KMAJOR")) {
                w.line(QStringLiteral("    RRStart( 2 ") + rrTail);
            } else if (type == QLatin1String("FS2KRAIL")) {
                w.line(QStringLiteral("    RRStart( 4 ") + rrTail);
            } else if (type == QLatin1String("FS2KRIVER")) {
                w.line(QStringLiteral("    RRStart( 5 ") + rrTail);
            } else {
                w.line(QStringLiteral("    Bitmap(  ") + r.typeStored + QStringLiteral(" 0 0 0 0 )"));
                w.line(QStringLiteral("    RoadStart(  ") + tail);
            }
            // The continuation command depends only on the type: TaxiwayCont for TAXI, RiverCont
            // for FLEUVE, RoadCont for all others.
            const char *command = type == QLatin1String("TAXI")     ? "    TaxiwayCont(  "
                                  : type == QLatin1String("FLEUVE") ? "    RiverCont(  "
                                                                     : "    RoadCont(  ";
            for (int p = 2; p <= r.points; ++p)
                writeContinuation(w, command, offsetOf(w, r, p, s, true), p);
            w.line("    StartSurface");
            w.line("    MoveTo( 0 0 0 )");
            w.line("    EndSurface");
            WriteAreaEnd(w, layer);
        }
        // Taxiways get their lights area after the road's own area, with the same range text and
        // layer; a TAXI road that is not textured gets only the lights.
        if (r.isTaxi())
            writeTaxiwayLights(w, r, rangeText, layer);
    }
}

void WriteObjectLines(SourceWriter &w)
{
    for (int i = 1; i <= w.doc().count(kRte) && !w.failed(); ++i) {
        Road r = roadOf(w, i);
        if (r.object.isEmpty())
            continue;
        if (const auto problem = ObjectLineLeftOut(w.doc(), i, w.scale())) {
            w.warn(problem->message);
            continue;
        }
        const PropertyTable &t = rowsOf(w, i);
        // Object spacing in design units: DISTANCE in metres times the design scale, made
        // positive.
        const double spacing = std::fabs(ToMetres(t.cell(DISTANCE, 1), t.cell(DISTANCE, 2)) * w.scale());
        LineObject object;
        // A rejected macro file ends the writer for all remaining roads.
        if (!lineObjectOf(w, r, object))
            return;

        w.line("  ");
        w.line(QStringLiteral(";       line (of poly3d) ") + SpacedNumber(i));
        w.line("  ");
        const double pi = 180 * kDegreesToRadians;
        double carried = spacing;   // the first move of a side runs on from the last side
        bool first = true;          // the line starts with an object at its first point
        for (int j = 1; j < r.points; ++j) {
            const LocalPoint p0 = w.doc().point(kRte, i, j), p1 = w.doc().point(kRte, i, j + 1);
            const double x0 = p0.x, y0 = p0.y, x1 = p1.x, y1 = p1.y;
            // An empty side is skipped with its warning; first and carried stay as they were, so
            // an object still marks the start of the first side drawn.
            if (const auto problem = ObjectLineEmptySide(w.doc(), i, j)) {
                w.warn(problem->message);
                continue;
            }
            // a is the slope dy/dx and b its inverse, each 0 when its denominator is; a side is
            // sloped only when both are set.
            const double a = x1 != x0 ? (y1 - y0) / (x1 - x0) : 0;
            const double b = y1 != y0 ? (x1 - x0) / (y1 - y0) : 0;
            const bool sloped = a != 0 && b != 0;
            const double angle = sloped ? std::atan(a) : y1 == y0 ? pi : pi / 2;
            // Orientation is |270 - angle| in degrees: a horizontal side gives 90, a vertical one
            // 180, a slope of 1 gives 225.
            const double orientation = RoundHalfEven(std::fabs(270 - angle / kDegreesToRadians));
            if (first)
                writeLineObject(w, object, x0, y0, orientation);
            first = false;
            const double dirX = x1 > x0 ? 1 : x1 < x0 ? -1 : 0;
            const double dirY = y1 > y0 ? 1 : y1 < y0 ? -1 : 0;
            double x = x0, y = y0, move = carried;
            // The walk ends only when a step passes the side's end, which needs a positive move.
            for (;;) {
                double dx, dy;
                if (sloped) {
                    // The steps are move·cos and move·|sin| of the slope angle: with a = 1 and
                    // move 10 both are about 7.07; dirX and dirY give the signs.
                    dx = move / std::sqrt(a * a + 1);
                    dy = move / std::sqrt(1 / (a * a) + 1);
                } else if (y1 == y0) {
                    dx = move;
                    dy = 0;
                } else {
                    dx = 0;
                    dy = move;
                }
                x += std::fabs(dx) * dirX;
                y += std::fabs(dy) * dirY;
                // Only stepping past the end stops the walk, so an object landing exactly on the
                // end is still written.
                const bool passed = (dirX > 0 && x > x1) || (dirX < 0 && x < x1) || (dirY > 0 && y > y1)
                                    || (dirY < 0 && y < y1);
                if (passed) {
                    // The overshoot starts the next side, keeping the spacing around the corner:
                    // an object 3 before the end with spacing 10 passes it by 7, and the next
                    // side's first object lies 7 from the corner.
                    carried = std::sqrt((x - x1) * (x - x1) + (y - y1) * (y - y1));
                    break;
                }
                writeLineObject(w, object, x, y, orientation);
                move = spacing;
            }
        }
    }
}

} // namespace veldrin
