// Polygons: flat surfaces with their colours or texture and their edge lights,
// and mountains, where a base polygon and its top are joined into a solid.

#define QT_USE_QSTRINGBUILDER  // lines are built without temporary strings

#include "NumberForms.h"
#include "SectionWriters.h"
#include "SourceChecks.h"
#include "SourceText.h"

#include "model/PropertyRows.h"
#include "model/SceneryDocument.h"
#include "model/Units.h"
#include "model/Version.h"

#include <cmath>
#include <vector>

namespace veldrin {

using namespace forms;

namespace {

using namespace rows::pol;
constexpr ObjectKind kPol = ObjectKind::Pol;

using Mountains = MountainTops;

// Colour cells are upper-cased before SourceText; column 1 is the colour always written, columns 2
// and 3 the colours of the two switches on variable 028C.
QString colourCell(const PropertyTable &t, int column)
{
    return SourceText(t.text(COULEUR, column).toUpper());
}

// A polygon turns both ways: the cross values of its corners, taken in the order
// 2 .. n-1, n, 1 on the design coordinates, change sign.
bool isConcave(const SceneryDocument &doc, int i)
{
    // Three or fewer corners cannot turn both ways, so no scan is made.
    const int n = doc.pointCount(kPol, i);
    if (n <= 3)
        return false;
    int sign = 0;
    for (int step = 0; step < n; ++step) {
        // For n = 4 the middle corners b visited are 2, 3, 4, 1, with neighbours (1,3), (2,4),
        // (3,1), (4,2).
        const int b = step < n - 1 ? step + 2 : 1;  // 2 .. n, then 1
        const int a = b == 1 ? n : b - 1;
        const int c = b == n ? 1 : b + 1;
        const LocalPoint pa = doc.point(kPol, i, a);
        const LocalPoint pb = doc.point(kPol, i, b);
        const LocalPoint pc = doc.point(kPol, i, c);
        // Cross value of the incoming and outgoing edges at b: for the square (0,0), (1,0), (1,1),
        // (0,1) every corner gives -1, so the square is not concave.
        const double cross = (pb.y - pa.y) * (pc.x - pb.x) - (pb.x - pa.x) * (pc.y - pb.y);
        // Collinear corners have no turn and neither set nor break the sign, so straight runs
        // never make a polygon concave.
        if (cross == 0)
            continue;
        const int s = cross > 0 ? 1 : -1;
        if (sign == 0)
            sign = s;
        else if (s != sign)
            return true;
    }
    return false;
}

// The values every written polygon needs: where it is placed (centre and
// RefPoint scale) and the rest.
struct Frame : PolygonPlacement
{
    // 1-based index of the polygon in the document; the writers use it to fetch its points and
    // rows.
    int number = 0;
    int points = 0;
    // RANGE in metres; the edge-light RefPoint leaves its text out above 32767.
    double range = 0;
    QString rangeText;
    QString referenceText;
    // LAYER c1, also passed to WriteAreaEnd.
    double layer = 0;
    QString texture;         // TEXTURE c1, trimmed
};

// Fills the frame for polygon i; false, after the warning, when PolygonLeftOut excludes it, and
// then only number and points are set.
bool makeFrame(SourceWriter &w, int i, Frame &f)
{
    const SceneryDocument &doc = w.doc();
    const PropertyTable &t = doc.object(kPol, i)->rows;
    f.number = i;
    f.points = doc.pointCount(kPol, i);
    if (const auto problem = PolygonLeftOut(doc, i, w.scale())) {
        w.warn(problem->message);
        return false;
    }
    f.range = ToMetres(t.cell(RANGE, 1), t.cell(RANGE, 2));
    f.rangeText = RangeText(f.range);
    // Only the PolygonPlacement part is overwritten, keeping the fields set above; it must come
    // before referenceText, which reads the centre cx, cy this sets.
    static_cast<PolygonPlacement &>(f) = PlacePolygon(doc, i, w.scale());
    f.referenceText = w.referenceText(f.cx, f.cy);
    f.layer = t.number(LAYER, 1);
    f.texture = t.text(TEXTURE, 1).trimmed();
    return true;
}

// "          " X' "  0  " Z' "     ;  " p, with X' and Z' in "00000" and p in
// "000" (middle is "  0  " for flat points and " height " for top points).
void writePointLine(SourceWriter &w, double x, const char *middle, double z, int p)
{
    // Point numbers go through "000", so point 7 reads "007"; negative offsets keep their five
    // digits after the sign, as in "-00056".
    w.put("          ").putPicture(x, u"00000").put(middle).putPicture(z, u"00000").put("     ;  ")
        .putPicture(p, u"000").endLine();
}

void writePointsBlock(SourceWriter &w, const Frame &f)
{
    // Points are numbered from 1, the numbers MoveToPt and DrawToPt use below.
    w.line("    Points( 1");
    for (int p = 1; p <= f.points; ++p) {
        const LocalPoint pt = w.doc().point(kPol, f.number, p);
        // Offsets are rounded halves to even first, so the picture's own halves-away rounding
        // never applies here.
        writePointLine(w, RoundHalfEven(f.scaledX(pt, w.scale())), "  0  ",
                       RoundHalfEven(f.scaledZ(pt, w.scale())), p);
    }
    w.line("             )");
}

void writeEdgeLights(SourceWriter &w, const Frame &f)
{
    const SceneryDocument &doc = w.doc();
    const int i = f.number;
    const int n = f.points;
    // A point whose z is 1 marks the side that ends at it as lit; with no such point nothing, not
    // even the taxiway comment, is written.
    bool anyLit = false;
    for (int p = 1; p <= n; ++p)
        if (doc.point(kPol, i, p).z == 1)
            anyLit = true;
    if (!anyLit)
        return;

    const PropertyTable &t = doc.object(kPol, i)->rows;
    w.line("  ");
    w.line(QStringLiteral(";       taxiway ") + SpacedNumber(i));
    w.line("  ");
    // The RefPoint with :TagPoly is repeated only for textured polygons; its range text is dropped
    // when the range exceeds 32767.
    if (!f.texture.isEmpty())
        w.line(QStringLiteral("    RefPoint( 7  :TagPoly  ") + SpacedNumber(f.s) + QStringLiteral("  ")
               + f.referenceText + (f.range > 32767 ? QString() : f.rangeText) + QStringLiteral("  )"));
    const QString suite = QStringLiteral(":Suite") + QString::number(i);
    // Before FS2000 the CLTAXI c1 colour comes first and the :Suite label follows the second
    // colour at once, so the Dot lines come after the label; from FS2000 the label is written
    // after the Dot lines, so the IfVarRange target lies past them.
    if (!w.fs2000OrLater())
        w.line(QStringLiteral("    LineColor( ") + SourceText(t.text(CLTAXI, 1)) + QStringLiteral(" F0  )"));
    w.line(QStringLiteral("    IfVarRange(  ") + suite + QStringLiteral("  028c 0002 0004  )"));
    w.line(QStringLiteral("    LineColor( ") + SourceText(t.text(CLTAXI, 2)) + QStringLiteral(" F0  )"));
    w.line("    Brightness( 100  )");
    if (!w.fs2000OrLater())
        w.line(suite);

    // Light spacing in RefPoint units, since the dot coordinates below are already divided by f.s.
    const double step = EdgeLightSpacing(doc, i) / f.s;
    const std::vector<RefusedSide> refused = PolygonLightSidesRefused(doc, i, w.scale());
    // Refused sides are taken in order, so they match only when listed in the order sides are
    // visited here: 1 to 2, and on to n-1 to n, then n to 1.
    size_t nextRefused = 0;
    auto scaled = [&](int p, double &x, double &z) {
        const LocalPoint pt = doc.point(kPol, i, p);
        x = RoundHalfEven(f.scaledX(pt, w.scale()));
        z = RoundHalfEven(f.scaledZ(pt, w.scale()));
    };
    auto side = [&](int from, int to, int label) {
        double x0, z0, x1, z1;
        scaled(from, x0, z0);
        scaled(to, x1, z1);
        // A refused side gives its warning and no dots.
        if (nextRefused < refused.size() && refused[nextRefused].from == from) {
            w.warn(refused[nextRefused++].problem.message);
            return;
        }
        const double count = EdgeLightCount(x0, z0, x1, z1, step);
        // Dots sit at j/count of the side for j = 1 .. count-1, leaving both corners out: a count
        // of 4 gives dots at a quarter, half and three quarters.
        for (int j = 1; j < int(count); ++j)
            w.put("    Dot(  ").putPlain(RoundHalfEven(x0 + (x1 - x0) / count * j)).put(" 0 ")
                .putPlain(RoundHalfEven(z0 + (z1 - z0) / count * j)).put(" )  ; ").putPlain(label).endLine();
    };
    // Side p-1 to p is labelled p; the closing side n to 1 takes the label n + 1.
    for (int p = 2; p <= n; ++p)
        if (doc.point(kPol, i, p).z == 1)
            side(p - 1, p, p);
    if (doc.point(kPol, i, 1).z == 1)
        side(n, 1, n + 1);

    if (w.fs2000OrLater())
        w.line(suite);
}

void writeFlatBody(SourceWriter &w, const Frame &f)
{
    const PropertyTable &t = w.doc().object(kPol, f.number)->rows;
    const QString i = QString::number(f.number);
    // A texture replaces the colours; the Smoothing( 1 ) opened here is closed by Smoothing( 0 )
    // after EndSurface.
    const bool textured = !f.texture.isEmpty();
    if (textured) {
        w.line(QStringLiteral("    Bitmap( ") + f.texture + QStringLiteral("  0 0 0 0  )"));
        w.line("    Smoothing( 1 )");
    } else {
        w.line(QStringLiteral("    SurfaceColor( ") + colourCell(t, 1) + QStringLiteral(" F0  )"));
        // The two switched colours are written only when COULEUR c2 is set, using masks 0002 and
        // 0004 of variable 028C.
        if (!t.cell(COULEUR, 2).isEmpty()) {
            // The labels carry the polygon number, so each polygon's :polyA and :polyB differ from
            // every other polygon's.
            w.line(QStringLiteral("    IfVarAnd( :polyA") + i + QStringLiteral("  028C  0002  )"));
            w.line(QStringLiteral("    SurfaceColor(  ") + colourCell(t, 2) + QStringLiteral(" F0  )"));
            w.line(QStringLiteral(":polyA") + i);
            w.line(QStringLiteral("    IfVarAnd( :polyB") + i + QStringLiteral("  028C  0004  )"));
            w.line(QStringLiteral("    SurfaceColor( ") + colourCell(t, 3) + QStringLiteral(" F0 )"));
            w.line(QStringLiteral(":polyB") + i);
        }
    }
    writePointsBlock(w, f);
    // ConcavePoly goes before the surface when the outline turns both ways, as isConcave finds.
    if (isConcave(w.doc(), f.number))
        w.line("    ConcavePoly");
    w.line("    StartSurface");
    w.line("    MoveToPt( 1 )");
    QString draw = QStringLiteral("    DrawToPt( ");
    // For 5 points this gives "    DrawToPt( 2 3 4 5  )".
    for (int p = 2; p <= f.points; ++p)
        draw += QString::number(p) + u' ';
    w.line(draw + QStringLiteral(" )"));
    w.line("    EndSurface");
    if (textured)
        w.line("    Smoothing( 0 )");
    // Edge lights follow the surface inside the same area.
    writeEdgeLights(w, f);
}

// ShadedColor lines of a mountain face: the day colour, then the dusk and night
// switches when the dusk colour is set.
void writeShadedColours(SourceWriter &w, int polygon)
{
    const PropertyTable &t = w.doc().object(kPol, polygon)->rows;
    const QString n = QString::number(polygon);
    w.line(QStringLiteral("    ShadedColor(  ") + colourCell(t, 1) + QStringLiteral(" F0  )"));
    if (t.cell(COULEUR, 2).isEmpty())
        return;
    w.line(QStringLiteral("    IfVarAnd(  :polyA") + n + QStringLiteral("  028C  0002  )"));
    w.line(QStringLiteral("    ShadedColor(  ") + colourCell(t, 2) + QStringLiteral(" F0  )"));
    w.line(QStringLiteral(":polyA") + n);
    w.line(QStringLiteral("    IfVarAnd(  :polyB") + n + QStringLiteral("  028C  0004  )"));
    w.line(QStringLiteral("    ShadedColor(  ") + colourCell(t, 3) + QStringLiteral(" F0  )"));
    w.line(QStringLiteral(":polyB") + n);
}

void writeMountainBody(SourceWriter &w, const Frame &f, int top)
{
    const SceneryDocument &doc = w.doc();
    const int base = f.number;
    const int n = f.points;
    const double scale = w.scale();

    // Base points are written unrounded; the "00000" picture then rounds their halves away from
    // zero, unlike the top points below.
    w.line("    VecPoints( a 1");
    for (int p = 1; p <= n; ++p) {
        const LocalPoint pt = doc.point(kPol, base, p);
        writePointLine(w, f.scaledX(pt, scale), "  0  ", f.scaledZ(pt, scale), p);
    }
    w.line("             )");

    const PropertyTable &topRows = doc.object(kPol, top)->rows;
    // The top's ALTITUDE in metres, halves away from zero, between blanks (152.5 gives " 153 ");
    // held in a QByteArray so its constData stays valid through the loop.
    const QByteArray height =
        (u' ' + PlainNumber(RoundHalfAway(ToMetres(topRows.cell(ALTITUDE, 1), topRows.cell(ALTITUDE, 2)))) + u' ')
            .toLatin1();
    // Top points are numbered from 101, so 101 .. 100 + n name them in the faces below while 1 ..
    // n name the base.
    w.line("    VecPoints( a 101");
    for (int p = 1; p <= n; ++p) {
        // The top is read with the base's point count n and placed with the base frame f, so both
        // rings share one centre and scale.
        const LocalPoint pt = doc.point(kPol, top, p);
        writePointLine(w, RoundHalfEven(f.scaledX(pt, scale)), height.constData(),
                       RoundHalfEven(f.scaledZ(pt, scale)), p);
    }
    w.line("             )");
    w.line(";       base faces ");

    const bool textured = !f.texture.isEmpty();
    const QString bitmap = QStringLiteral("    Bitmap(  ") + f.texture + QStringLiteral("  0 0 0 0  )");
    // Textured faces use Poly with a Bitmap line before each face; untextured ones use ShadedPoly
    // under the base's shaded colours.
    const char *prefix = textured ? "    Poly( a  " : "    ShadedPoly( a  ";
    if (textured)
        w.line("    Smoothing( 1 )");
    else
        writeShadedColours(w, base);

    // Side faces: each base side with the top point nearest to its middle.
    std::vector<LocalPoint> topPoints(size_t(n) + 1);
    // Index 0 of these vectors is unused; points keep their 1-based numbers.
    for (int p = 1; p <= n; ++p)
        topPoints[size_t(p)] = doc.point(kPol, top, p);
    std::vector<int> secondPoint(size_t(n + 1)), topNumber(size_t(n + 1));
    for (int k = 1; k <= n; ++k) {
        const int k2 = k < n ? k + 1 : 1;
        const LocalPoint a = doc.point(kPol, base, k);
        const LocalPoint b = doc.point(kPol, base, k2);
        const double mx = (a.x + b.x) / 2, my = (a.y + b.y) / 2;
        int nearest = 1;
        double best = 0;
        for (int p = 1; p <= n; ++p) {
            const LocalPoint &tp = topPoints[size_t(p)];
            const double d = std::sqrt((tp.x - mx) * (tp.x - mx) + (tp.y - my) * (tp.y - my));
            // Distances are measured on design coordinates; on a tie the lower top number stays,
            // as only a strictly smaller distance replaces it.
            if (p == 1 || d < best) {
                best = d;
                nearest = p;
            }
        }
        // Face k is the triangle k, k2, 100 + nearest; k2 is the base point it shares with face k
        // + 1, where the fill triangles below meet.
        secondPoint[size_t(k)] = k2;
        topNumber[size_t(k)] = 100 + nearest;
        if (textured)
            w.line(bitmap);
        // The last side closes the ring with base points n and 1.
        if (k < n)
            w.put(prefix).putSpaced(k).put(" ").putSpaced(k2).put(" ").putSpaced(100 + nearest).put(" )").endLine();
        else
            w.put(prefix).putPlain(n).put(" 1 ").putSpaced(100 + nearest).put(" )").endLine();
    }
    w.line(" ");

    // Fill triangles between consecutive faces, closing the band of the top ring.
    auto triangle = [&](int a, int b, int c) {
        if (textured)
            w.line(bitmap);
        w.put(prefix).putSpaced(a).put(" ").putSpaced(b).put(" ").putSpaced(c).put(" )").endLine();
    };
    const int first = 101, last = n + 100;
    auto up = [&](int a) { return a == last ? first : a + 1; };
    auto down = [&](int a) { return a == first ? last : a - 1; };
    // inc and dec count the rises and falls between consecutive faces' top points, not across n to
    // 1; the larger count picks the direction the ring is walked, ties going up.
    int inc = 0, dec = 0;
    for (int k = 1; k < n; ++k) {
        if (topNumber[size_t(k)] < topNumber[size_t(k + 1)])
            ++inc;
        else if (topNumber[size_t(k)] > topNumber[size_t(k + 1)])
            ++dec;
    }
    for (int k = 1; k <= n; ++k) {
        const int tk = topNumber[size_t(k)];
        const int tn = topNumber[size_t(k < n ? k + 1 : 1)];
        const int b = secondPoint[size_t(k)];
        // Neighbouring faces on the same top point leave no gap.
        if (tn == tk)
            continue;
        // Top points 101 and n + 100 are neighbours across the ring's seam, so one triangle fills
        // the gap whichever way the ring runs.
        if ((tk == first && tn == last) || (tk == last && tn == first)) {
            triangle(first, last, b);
        } else if (inc >= dec) {
            if (tn > tk) {
                // Up to four triangles fan from b along the ring: tk = 102, tn = 104 gives (103,
                // 102, b) and (104, 103, b).
                for (int d = 1; d <= 4; ++d)
                    if (tn >= tk + d)
                        triangle(tk + d, tk + d - 1, b);
            } else {
                int a = tk;
                // Otherwise the walk goes up past n + 100 back to 101 until it reaches tn, at most
                // n steps: with n = 6, tk = 105, tn = 102 it writes (106, 105), (101, 106), (102,
                // 101), each with b.
                for (int guard = 0; guard < n; ++guard) {
                    const int next = up(a);
                    triangle(next, a, b);
                    a = next;
                    if (next == tn)
                        break;
                }
            }
        } else {
            // The mirror of the upward case: triangles step down from tk toward tn, again at most
            // four.
            if (tn < tk) {
                for (int d = 1; d <= 4; ++d)
                    if (tn <= tk - d)
                        triangle(tk - d, tk - d + 1, b);
            } else {
                // The ring wraps past 101 back to n + 100: walk down the same way.
                int a = tk;
                for (int guard = 0; guard < n; ++guard) {
                    const int next = down(a);
                    triangle(next, a, b);
                    a = next;
                    if (next == tn)
                        break;
                }
            }
        }
    }
    if (textured)
        w.line("    Smoothing( 0 )");
    w.line(" ");
    // The comment carries the base's number, as the top polygon has no block of its own.
    w.line(QStringLiteral(";       top face ") + SpacedNumber(base));

    // The top face takes the top polygon's own texture or shaded colours and its own concavity
    // test.
    const QString topTexture = topRows.text(TEXTURE, 1).trimmed();
    if (!topTexture.isEmpty()) {
        w.line("    Smoothing( 1 )");
        w.line(QStringLiteral("    Bitmap(  ") + topTexture + QStringLiteral("  0 0 0 0  )"));
    } else {
        writeShadedColours(w, top);
    }
    if (isConcave(doc, top))
        w.line("    ConcavePoly");
    QString face = topTexture.isEmpty() ? QStringLiteral("    ShadedPoly( au  ") : QStringLiteral("    Poly( au  ");
    // For n = 3 this gives "    ShadedPoly( au   101  102  103  )".
    for (int p = 1; p <= n; ++p)
        face += SpacedNumber(100 + p) + u' ';
    w.line(face + QStringLiteral(" )"));
    if (!topTexture.isEmpty())
        w.line("    Smoothing(0) ");
}

} // namespace

bool CheckMountainPolygons(const SceneryDocument &doc, MessageSink &sink)
{
    // Only the first mismatch is shown, as one error message; true only when there is none.
    const std::vector<Problem> mismatches = MountainMismatches(doc);
    if (mismatches.empty())
        return true;
    Message m;
    m.icon = MessageIcon::Error;
    m.title = ErrorTitle();
    m.text = mismatches.front().message;
    sink.message(m);
    return false;
}

void WritePolygons(SourceWriter &w)
{
    const SceneryDocument &doc = w.doc();
    // Built once for all polygons: topOfBase[i] is the top drawn with base i, 0 for none, and
    // isTop[i] marks polygons that are a top.
    const Mountains mountains(doc);
    // The loop stops as soon as the writer reports a failure.
    for (int i = 1; i <= doc.count(kPol) && !w.failed(); ++i) {
        const int top = mountains.topOfBase[size_t(i)];
        // A top that is not itself a base is skipped, being written inside its base's block.
        if (top == 0 && mountains.isTop[size_t(i)])
            continue;  // drawn as the top of its base
        Frame f;
        if (!makeFrame(w, i, f))
            continue;
        // A texture name that fails checkFileName ends the whole writer, not only this polygon;
        // for a mountain the top's texture is checked too before any line is written.
        if (!f.texture.isEmpty() && !w.checkFileName(f.texture))
            return;
        const PropertyTable &t = doc.object(kPol, i)->rows;
        if (top != 0) {
            const QString topTexture = doc.object(kPol, top)->rows.text(TEXTURE, 1).trimmed();
            if (!topTexture.isEmpty() && !w.checkFileName(topTexture))
                return;
        }
        AreaHeader area;
        area.rangeText = f.rangeText;
        area.rangeMetres = f.range;
        area.referenceText = f.referenceText;
        area.densityText = AreaDensityText(t.text(DETAIL, 1));
        area.layer = f.layer;
        area.altitudeText = w.state().fieldAltitudeText;
        area.refScale = f.s;
        w.line("  ");
        if (top == 0) {
            w.line(QStringLiteral(";       polygon ") + SpacedNumber(i));
            WriteAreaHeader(w, area);
            writeFlatBody(w, f);
            WriteAreaEnd(w, f.layer);
        } else {
            w.line(QStringLiteral(";       polygon (mountain ") + QString::number(i) + u')');
            // A mountain's area is perspective and closes with its own :TagPoly, Return and EndA
            // lines instead of WriteAreaEnd.
            area.perspective = true;
            WriteAreaHeader(w, area);
            writeMountainBody(w, f, top);
            w.line(":TagPoly");
            w.line("    Return");
            w.line("EndA");
        }
    }
}

} // namespace veldrin
