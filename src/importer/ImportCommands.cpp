// The commands of a source that the import reads, one handler each.

#include "ImportContext.h"

#include "model/Catalogue.h"
#include "model/Numbers.h"
#include "model/PropertyRows.h"

#include <QStringList>
#include <cmath>

namespace veldrin {

namespace {

using Handler = void (*)(ImportContext &);

// Maps a density code to its word in DensityWords by index. A code outside the table returns the
// caller's fallback, so an unknown code leaves the current density as it was.
QString densityOf(int code, const QString &otherwise)
{
    if (code >= 0 && code < int(std::size(DensityWords)))
        return QString::fromLatin1(DensityWords[code]);
    return otherwise;
}

// Subtracts 90 from the heading and wraps once: heading 30 gives 300 and heading 90 gives 0. Only
// one wrap is applied, so a heading below -270 stays negative and a heading of 450 or more gives
// 360 or more.
qint64 orientationOf(int heading)
{
    qint64 o = qint64(heading) - 90;
    if (o < 0)
        o += 360;
    return o;
}

// ---- design-wide values

void onHeader(ImportContext &ctx)
{
    ctx.token();  // kind
    // A "*" in front of the first latitude is skipped, so that first holds a coordinate.
    QString first = ctx.token();
    if (first == u"*")
        first = ctx.token();
    const double lat1 = ParseImportAngle(first, GeoAxis::Latitude).decimal;
    const double lat2 = ctx.latitude().decimal;
    const double lon1 = ctx.longitude().decimal;
    const double lon2 = ctx.longitude().decimal;
    // Only a new design takes its reference point from the source; merged sources
    // are placed around the design's own.
    if (!ctx.state.adoptDesignValues)
        return;
    // The reference point is the centre of the bounds; latitudes 47 and 48 give 47.5. Formatting
    // the mean and parsing it again splits it into a hemisphere, degrees, minutes and seconds, and
    // a negative mean gives "S" or "W".
    const GeoAngle lat = ParseImportAngle(FormatNumber((lat1 + lat2) / 2.0), GeoAxis::Latitude);
    const GeoAngle lon = ParseImportAngle(FormatNumber((lon1 + lon2) / 2.0), GeoAxis::Longitude);
    PropertyTable &ref = ctx.doc.reference();
    const auto writeRow = [&](int row, const GeoAngle &a) {
        // Each row holds the hemisphere, the whole degrees, "D", the minutes with the seconds
        // folded in as a fraction, "M", then zero seconds and "S". For 47.5 that is N 47 D 30 M 0
        // S.
        SetCells(ref, row, {Cell(a.hemisphere), Cell(a.degrees), Cell("D"), Cell(a.minutes + a.seconds / 60.0),
                            Cell("M"), Cell(qint64(0)), Cell("S")});
    };
    writeRow(rows::reference::LATITUDE, lat);
    writeRow(rows::reference::LONGITUDE, lon);
    // The key texts and the derived reference are refreshed before the derived latitude and
    // longitude are copied below, so the copies show the new centre.
    WriteKeyTexts(ref, KindTableOf(Section::Reference).rows);
    RefreshReference(ctx.doc);
    ctx.state.importLatitude = ctx.doc.derived.reference.latitude;
    ctx.state.importLongitude = ctx.doc.derived.reference.longitude;
    // The import point and the current reference both start at the new centre. A later REFPOINT
    // replaces only the reference pair.
    ctx.state.referenceLatitude = ctx.state.importLatitude;
    ctx.state.referenceLongitude = ctx.state.importLongitude;
    ctx.doc.touch();
}

void onCopyright(ImportContext &ctx)
{
    QString author;
    // Every remaining token is appended with a trailing space, so the author text ends in a space.
    // Anything from the first "[" on is then dropped.
    for (QString t = ctx.token(); !t.isEmpty(); t = ctx.token())
        author += t + u' ';
    const qsizetype bracket = author.indexOf(u'[');
    if (bracket >= 0)
        author.truncate(bracket);
    // The quotes around the source's text are not part of the author's name.
    author.remove(u'"');
    // The author goes into column 1 of the AUTEUR row of GENERAL.
    ctx.doc.general().set(rows::general::AUTEUR, 1, Cell(author));
    ctx.doc.touch();
}

void onMagVar(ImportContext &ctx)
{
    // The whole argument text is read as one number, and it is read before the adopt check.
    const double v = ImportContext::realOf(ctx.reader.argumentText().trimmed());
    // A merged source is turned by the design's own variation.
    if (!ctx.state.adoptDesignValues)
        return;
    // For a new design the variation goes to the import state, which runway and ILS headings add,
    // to the CORMAG row in degrees, and to the derived copy.
    ctx.state.magneticVariation = v;
    SetCells(ctx.doc.scene(), rows::scene::CORMAG, {Cell(v), Cell("d")});
    ctx.doc.derived.magneticVariation = v;
    ctx.doc.touch();
}

// ---- areas

void onArea(ImportContext &ctx)
{
    ctx.token();  // kind
    ctx.token();  // latitude
    ctx.token();  // longitude
    // Of the area header only the range is kept; the kind and position tokens are skipped.
    const int range = ctx.integer();
    ImportState &s = ctx.state;
    // Every value of an area is reset so that nothing of an earlier area carries over. The layer
    // becomes 0 and the density VERYSPARSE until an IFVARRANGE on variable 346 changes it. The
    // point count, colour and bitmap are cleared as well.
    s.insideArea = true;
    s.areaRange = range;
    s.areaLayer = 0;
    s.areaDensity = QStringLiteral("VERYSPARSE");
    s.pointCount = 0;
    s.surfaceColour = 0;
    s.bitmapName.clear();
}

void onEndArea(ImportContext &ctx)
{
    // An outline still pending is written out before the area's point count and kind are cleared.
    if (ctx.pointsPending())
        FlushPendingObject(ctx);
    ImportState &s = ctx.state;
    s.pointCount = 0;
    s.pendingKind.clear();
    s.insideArea = false;
    s.dottedPending = false;
    s.areaDensity.clear();
}

void onLayerCall(ImportContext &ctx)
{
    ctx.token();  // label
    ctx.state.areaLayer = ctx.integer();
}

void onIfVarRange(ImportContext &ctx)
{
    ctx.token();  // label
    const QString variable = ctx.token();
    const int low = ctx.integer();
    // The low bound sets the density word only inside an area and only for variable 346. A low
    // bound outside the table keeps the current density.
    if (ctx.state.insideArea && ImportContext::realOf(variable) == 346.0)
        ctx.state.areaDensity = densityOf(low, ctx.state.areaDensity);
}

void onRefPoint(ImportContext &ctx)
{
    ctx.token();  // kind
    ctx.token();  // label
    const double scale = ctx.real();
    const GeoAngle lat = ctx.latitude();
    const GeoAngle lon = ctx.longitude();
    // Only the reference pair and the scale are replaced; the import latitude and longitude set by
    // HEADER stay as they are.
    ctx.state.referenceLatitude = lat;
    ctx.state.referenceLongitude = lon;
    ctx.state.referenceScale = scale;
}

void onSurfaceColour(ImportContext &ctx)
{
    ctx.state.surfaceColour = ctx.integer();
}

void onBitmap(ImportContext &ctx)
{
    // The bitmap name is clipped to 255 characters.
    ctx.state.bitmapName = ctx.token().left(255);
}

void onRotatedCall(ImportContext &ctx)
{
    ctx.token();  // label
    ctx.integer();
    ctx.integer();
    // Only the third number is kept. onBuilding turns it into the orientation of each later
    // building.
    ctx.state.heading = ctx.integer();
}

// ---- point lists

void pointListError(ImportContext &ctx, const ImportError &e)
{
    ctx.report(MessageIcon::Error, ErrorTitle(), QStringLiteral("Error in TORVEX_POINTS, ") + e.text());
}

void onPoints(ImportContext &ctx)
{
    ImportState &s = ctx.state;
    // Outside an area, POINTS only writes out whatever is pending and reads no points.
    if (!s.insideArea) {
        FlushPendingObject(ctx);
        return;
    }
    // An earlier outline is written out first, so the new list becomes its own object.
    if (ctx.pointsPending())
        FlushPendingObject(ctx);
    // The kind starts as POLY and becomes PO3D as soon as any point has a positive y.
    s.pendingKind = QStringLiteral("POLY");
    try {
        // The first number is the slot of the first point, and each later triple takes the next
        // slot. Slots 0 to kImportPointSlots are accepted. For example, first number 1 with three
        // triples fills slots 1, 2 and 3.
        int number = ctx.integer();
        int last = -1;
        for (QString t = ctx.token(); !t.isEmpty(); t = ctx.token()) {
            const int x = ImportContext::integerOf(t);
            const int y = ctx.integer();
            const int z = ctx.integer();
            if (number < 0 || number > kImportPointSlots)
                throw ImportError::outOfRange();
            s.points[size_t(number)] = {x, y, z};
            if (y > 0)
                s.pendingKind = QStringLiteral("PO3D");
            last = number++;
        }
        // pointCount becomes the last slot used, not the number of triples. A list that starts at
        // 0 with one point leaves pointCount at 0.
        if (last >= 0)
            s.pointCount = last;
    } catch (const ImportError &e) {
        pointListError(ctx, e);
        s.pointCount = 0;
        s.pendingKind.clear();
        return;
    }
    FlushPendingObject(ctx);
}

void moveTo(ImportContext &ctx, const char *kind)
{
    ctx.token();  // width
    const int x = ctx.integer();
    const int y = ctx.integer();
    const int z = ctx.integer();
    ImportState &s = ctx.state;
    if (ctx.pointsPending())
        FlushPendingObject(ctx);
    // A move starts a new path in slot 1 with a count of 1. pendingLine stays false until a LINETO
    // adds a point.
    s.points[1] = {x, y, z};
    s.pointCount = 1;
    s.pendingKind = QString::fromLatin1(kind);
    s.pendingLine = false;
}

void onTaxiMoveTo(ImportContext &ctx) { moveTo(ctx, "TAXI"); }
void onRoadMoveTo(ImportContext &ctx) { moveTo(ctx, "ROAD"); }

void onLineTo(ImportContext &ctx)
{
    ImportState &s = ctx.state;
    try {
        for (QString t = ctx.token(); !t.isEmpty(); t = ctx.token()) {
            const int x = ImportContext::integerOf(t);
            const int y = ctx.integer();
            const int z = ctx.integer();
            // Each triple is placed after the current count; after a move (count 1) the first
            // triple goes to slot 2. A slot above kImportPointSlots stops the rest of the list
            // with a message, but the points already added stay pending.
            const int number = s.pointCount + 1;
            if (number < 1 || number > kImportPointSlots)
                throw ImportError::outOfRange();
            s.points[size_t(number)] = {x, y, z};
            s.pointCount = number;
            s.pendingLine = true;
        }
    } catch (const ImportError &e) {
        pointListError(ctx, e);
    }
}

void onDotLine(ImportContext &ctx)
{
    ImportState &s = ctx.state;
    // When the buffer already holds kDottedSegmentSlots segments they are written out first, so it
    // never exceeds that count after the push.
    if (int(s.dotted.size()) >= kDottedSegmentSlots)
        FlushDottedLines(ctx);
    DottedSegment d;
    d.start.x = ctx.integer();
    d.start.y = ctx.integer();
    d.start.z = ctx.integer();
    d.end.x = ctx.integer();
    d.end.y = ctx.integer();
    d.end.z = ctx.integer();
    // The seventh number of the command is kept as n.
    d.n = ctx.integer();
    s.dotted.push_back(d);
    s.dottedPending = true;
}

// ---- buildings and 3D objects

void onBuilding(ImportContext &ctx)
{
    using namespace rows::bat;
    // The fullness check runs before any token is read. create below can still return 0, and then
    // nothing is written.
    if (ctx.doc.isFull(ObjectKind::Bat)) {
        ctx.error(QStringLiteral("Max amount of buildings already reached."));
        return;
    }
    // The three leading numbers are read and skipped.
    ctx.integer();
    ctx.integer();
    ctx.integer();
    const double height = ctx.real();
    const double length = ctx.real();
    const double width = ctx.real();
    // The style is written in hexadecimal like the mask that follows it.
    const qint64 style = ctx.hex();
    const qint64 mask = ctx.hex();
    const LocalPoint at = ctx.referenceOffset();
    // Length and width go through toLength into design units, while the height is stored as read.
    const double designLength = ctx.toLength(length);
    const double designWidth = ctx.toLength(width);

    const int n = ctx.create(ObjectKind::Bat, QStringLiteral("Max amount of buildings already reached."));
    if (n == 0)
        return;
    // The type has five flags: "00" when the mask is 0xFFFF and "11" otherwise, followed by the
    // low three bits of the style, highest first. Style 0x5 with mask 0xFFFF gives "00101".
    QString type = mask == 0xFFFF ? QStringLiteral("00") : QStringLiteral("11");
    for (int bit = 2; bit >= 0; --bit)
        type += (style >> bit) & 1 ? u'1' : u'0';
    PropertyTable &t = ctx.rows(ObjectKind::Bat, n);
    SetCells(t, rows::POSX, {Cell(at.x)});
    SetCells(t, rows::POSY, {Cell(at.y)});
    SetCells(t, LONGUEUR, {Cell(designLength)});
    SetCells(t, LARGEUR, {Cell(designWidth)});
    SetCells(t, HAUTEUR, {Cell(height)});
    SetCells(t, TYPE, {Cell(type)});
    // The orientation comes from the heading of the last ROTATEDCALL held in the import state.
    SetCells(t, ORIENTATION, {Cell(orientationOf(ctx.state.heading))});
    SetCells(t, ALTITUDE, {Cell(qint64(0)), Cell("M")});
    SetCells(t, DETAIL, {Cell(ctx.detailWord())});
    ctx.finish(ObjectKind::Bat, n);
}

// The catalogue code of a macro file ("...\API\HANGAR1.API" gives "&HANGAR1"), or
// empty when the file is no catalogue macro.
QString macroCode(const QString &file)
{
    // Only the end of the name is checked, ignoring case.
    if (!file.toUpper().endsWith(QLatin1String("API")))
        return {};
    // The base name follows the last backslash or slash. When neither occurs, the index is -1 and
    // the whole name is kept.
    const qsizetype slash = std::max(file.lastIndexOf(u'\\'), file.lastIndexOf(u'/'));
    QString base = file.mid(slash + 1);
    // Everything from the first dot on is dropped, so "HANGAR1.OLD.API" gives "HANGAR1".
    const qsizetype dot = base.indexOf(u'.');
    if (dot >= 0)
        base.truncate(dot);
    const QString code = u'&' + base.toUpper();
    return FindCatalogueEntry(code) ? code : QString();
}

void onMacro(ImportContext &ctx)
{
    using namespace rows::p3d;
    const QString code = macroCode(ctx.token());
    // A file that is no catalogue macro is skipped before the fullness check, and its coordinates
    // and values are not read.
    if (code.isEmpty())
        return;
    if (ctx.doc.isFull(ObjectKind::P3d)) {
        ctx.error(QStringLiteral("Max amount of 3D objects already reached."));
        return;
    }
    const GeoAngle lat = ctx.latitude();
    const GeoAngle lon = ctx.longitude();
    // Optional values by position, then "V2=" with the scale times 250 anywhere.
    double range = 6, scale = 1, orientation = 0, colour = 0, altitude = 0;
    int density = 2;
    int position = 0;
    // Positions 4 to 7 and any past 9 are read but ignored. "V2=" takes the next token and does
    // not advance the position, so "V2= 500" gives scale 2. Whichever of "V2=" and position 1
    // comes later sets the scale.
    for (QString t = ctx.token(); !t.isEmpty(); t = ctx.token()) {
        if (t == u"V2=") {
            scale = ImportContext::realOf(ctx.token()) / 250.0;
            continue;
        }
        switch (position++) {
        case 0: range = ImportContext::realOf(t); break;
        case 1: scale = ImportContext::realOf(t); break;
        case 2: orientation = ImportContext::realOf(t); break;
        case 3: colour = ImportContext::realOf(t); break;
        case 8: altitude = ImportContext::realOf(t); break;
        case 9: density = ImportContext::integerOf(t); break;
        default: break;
        }
    }
    const LocalPoint at = ctx.offset(lat, lon);

    const int n = ctx.create(ObjectKind::P3d, QStringLiteral("Max amount of 3D objects already reached."));
    if (n == 0)
        return;
    PropertyTable &t = ctx.rows(ObjectKind::P3d, n);
    SetCells(t, rows::POSX, {Cell(at.x)});
    SetCells(t, rows::POSY, {Cell(at.y)});
    SetCells(t, TYPE, {Cell(code)});
    // TAILLE is 1 while the catalogue footprint is rebuilt, and gets the read scale only
    // afterwards.
    SetCells(t, TAILLE, {Cell(qint64(1))});
    RebuildCatalogueFootprint(ctx.doc, n);
    SetCells(t, HAUTEUR, {Cell(qint64(0))});
    SetCells(t, TAILLE, {Cell(scale)});
    SetCells(t, ORIENTATION, {Cell(orientation)});
    SetCells(t, COULEUR, {Cell(colour)});
    SetCells(t, RANGE, {Cell(range), Cell("KM")});
    SetCells(t, ALTITUDE, {Cell(altitude), Cell("M")});
    // The density code defaults to 2. A code outside DensityWords gives "NORMAL".
    SetCells(t, DETAIL, {Cell(densityOf(density, QStringLiteral("NORMAL")))});
    ctx.finish(ObjectKind::P3d, n);
}

// ---- runways, ILS and markers

struct RunwayEnd
{
    // These are the values of one runway end. Keywords ending in N fill ends[0] and those ending
    // in F fill ends[1]. The threshold offset and extension are read in feet.
    int thrLights = 0, strobes = 0;
    double vasiSlope = 0;
    int vasiSpace = 0, vasiBars = 0;
    double approachLights = 0;
    int thresholdOffset = 0, extension = 0;
};

struct RunwayValues
{
    double altitude = 0;
    double heading = 0;  // may carry a fraction (a heading less a variation of 1.5)
    double length = 0, width = 0;
    qint64 markers = 0;
    QString id;
    // -1 means no numeric surface was read. A surface given as a word takes precedence over the
    // number.
    int surface = -1;
    QString surfaceWord;  // a surface written as a word
    int lights = 0;
    RunwayEnd ends[2];
};

// The table is indexed by the numeric SURFACE code 0 to 3 and also matched against a surface given
// as a word.
const char *const SurfaceWords[] = {"TERRE", "BETON", "GOUDRON", "HERBE"};

QString approachLightWord(double code)
{
    if (!(std::fabs(code) < 1000.0))
        return {};   // no code, and no whole number to take from it
    // Codes 4, 5 and any other code give an empty word, which writeRunwayEnd stores as "NON".
    switch (int(code)) {
    case 1: return QStringLiteral("FLASH");
    case 2: return QStringLiteral("MALSF");
    case 3: return QStringLiteral("MALSR");
    case 6: return QStringLiteral("ALSF-1");
    case 7: return QStringLiteral("ALSF-2");
    case 8: return QStringLiteral("STROBES");
    case 9: return QStringLiteral("ICAOIII-1");
    case 10: return QStringLiteral("ICAOIII-2");
    default: return {};
    }
}

// Reads one keyword's value into the runway values; unknown keywords are ignored.
void readRunwayKeyword(RunwayValues &r, const QString &key, const QString &value)
{
    const auto integer = [&] { return ImportContext::integerOf(value); };
    const auto real = [&] { return ImportContext::realOf(value); };
    if (key == u"ALT" || key == u"ALTITUDE") { r.altitude = real(); return; }
    if (key == u"HEADING") { r.heading = real(); return; }
    if (key == u"LENGTH") { r.length = real(); return; }
    if (key == u"WIDTH") { r.width = real(); return; }
    if (key == u"MARKERS") { r.markers = ImportContext::hexOf(value); return; }
    if (key == u"ID") { r.id = value.left(3); return; }
    if (key == u"SURFACE") {
        for (int i = 0; i < int(std::size(SurfaceWords)); ++i)
            if (value == QLatin1String(SurfaceWords[i]))
                r.surfaceWord = value;
        r.surface = integer();
        return;
    }
    if (key == u"LIGHTS") { r.lights = integer(); return; }
    if (key.size() < 2)
        return;
    // Any other keyword belongs to an end: the last letter picks the end and the rest picks the
    // field. "STROBESF" sets ends[1].strobes.
    const QChar endLetter = key.back();
    if (endLetter != u'N' && endLetter != u'F')
        return;
    RunwayEnd &e = r.ends[endLetter == u'N' ? 0 : 1];
    const QStringView word = QStringView(key).chopped(1);
    if (word == u"THRLIGHTS") e.thrLights = integer();
    else if (word == u"STROBES") e.strobes = integer();
    else if (word == u"VASISLOPE") e.vasiSlope = real();
    else if (word == u"VASISIDE") ImportContext::integerOf(value.isEmpty() || value[0].isDigit() ? value : value.mid(1));
    else if (word == u"VASIDIST") real();
    else if (word == u"VASISPACE") e.vasiSpace = integer();
    else if (word == u"VASIBARS") e.vasiBars = integer();
    else if (word == u"APRL") e.approachLights = real();
    else if (word == u"THROFF") e.thresholdOffset = integer();
    else if (word == u"EXT") e.extension = integer();
}

// Cells that a row holds before its last value are filled (the design file keeps
// no empty cell between two values).
void writeRunwayEnd(PropertyTable &t, const RunwayEnd &e, int thresholdRow, int signalRow, int vasiRow)
{
    // Feet are turned into metres: 500 ft gives 152.4 m.
    const double offset = e.thresholdOffset * 0.3048;
    const double extension = e.extension * 0.3048;
    // The first cell is a kind. It is 3 with both an offset and an extension, 1 with the offset
    // only, and 2 with the extension only, in which case the offset cell is 0 M. With neither, the
    // row is left as it was.
    if (e.thresholdOffset >= 1 && e.extension >= 1)
        SetCells(t, thresholdRow, {Cell(qint64(3)), Cell(offset), Cell("M"), Cell(extension), Cell("M")});
    else if (e.thresholdOffset > 0)
        SetCells(t, thresholdRow, {Cell(qint64(1)), Cell(offset), Cell("M")});
    else if (e.extension > 0)
        SetCells(t, thresholdRow, {Cell(qint64(2)), Cell(qint64(0)), Cell("M"), Cell(extension), Cell("M")});
    const QString approach = approachLightWord(e.approachLights);
    // A threshold light value of 4 gives "O" and any other value "N".
    SetCells(t, signalRow, {Cell(e.thrLights == 4 ? "O" : "N"), Cell(approach.isEmpty() ? QStringLiteral("NON") : approach),
                            Cell(qint64(e.strobes))});
    // The VASI row is written only when bars were given. The design stores the bars plus one, so 2
    // bars give 3.
    if (e.vasiBars > 0)
        SetCells(t, vasiRow, {Cell(qint64(e.vasiBars + 1)), Cell(qint64(e.vasiSpace)), Cell(e.vasiSlope)});
}

void onRunwayData(ImportContext &ctx)
{
    using namespace rows::pis;
    if (ctx.doc.isFull(ObjectKind::Pis)) {
        ctx.error(QStringLiteral("Max amount of runways already reached."));
        return;
    }
    const GeoAngle lat = ctx.latitude();
    const GeoAngle lon = ctx.longitude();
    RunwayValues r;
    // Tokens are read in key and value pairs until a key is empty.
    for (QString key = ctx.token(); !key.isEmpty(); key = ctx.token())
        readRunwayKeyword(r, key, ctx.token());
    const LocalPoint at = ctx.offset(lat, lon);

    const int n = ctx.create(ObjectKind::Pis, QStringLiteral("Max amount of runways already reached."));
    if (n == 0)
        return;
    PropertyTable &scene = ctx.doc.scene();
    // The scene altitude is taken from a runway only while it is still 0, and the derived values
    // are then refreshed.
    if (scene.number(rows::scene::ALTITUDE, 1) == 0.0) {
        SetCells(scene, rows::scene::ALTITUDE, {Cell(r.altitude), Cell("M")});
        RefreshDerivedValues(ctx.doc);
    }
    PropertyTable &t = ctx.rows(ObjectKind::Pis, n);
    SetCells(t, rows::POSX, {Cell(at.x)});
    SetCells(t, rows::POSY, {Cell(at.y)});
    // The length and width are turned from feet into metres.
    SetCells(t, LONGUEUR, {Cell(r.length * 0.3048), Cell("M")});
    SetCells(t, LARGEUR, {Cell(r.width * 0.3048), Cell("M")});
    // CAP stores the source heading plus the variation in the import state. runwayTrueHeading
    // subtracts the design's CORMAG again.
    SetCells(t, CAP, {Cell(r.heading + ctx.state.magneticVariation)});
    // ID "09L" gives designator "L". "27" or "270" gives no designator, because the third
    // character is missing or a digit.
    const QString designator = r.id.size() >= 3 && !r.id[2].isDigit() ? QString(r.id[2]) : QString();
    SetCells(t, ID, {Cell(qint64(ImportContext::integerOf(r.id))), Cell(designator)});
    // Markings: the seven flags of the design, highest first.
    QString markings;
    // Bits 6 to 0 of the markers, highest first: 0x41 gives "1000001".
    for (int bit = 6; bit >= 0; --bit)
        markings += (r.markers >> bit) & 1 ? u'1' : u'0';
    SetCells(t, TYPE, {Cell(markings), Cell(qint64(r.lights))});
    if (!r.surfaceWord.isEmpty())
        SetCells(t, SURFACE, {Cell(r.surfaceWord)});
    else if (r.surface >= 0 && r.surface < int(std::size(SurfaceWords)))
        SetCells(t, SURFACE, {Cell(QString::fromLatin1(SurfaceWords[r.surface]))});
    writeRunwayEnd(t, r.ends[0], SEUILDEBUT, SIGNALDEBUT, VASIDEBUT);
    writeRunwayEnd(t, r.ends[1], SEUILFIN, SIGNALFIN, VASIFIN);
    // Every row from VORDEBUT to OMFIN gets 0 in its first cell.
    for (int row = VORDEBUT; row <= OMFIN; ++row)
        SetCells(t, row, {Cell(qint64(0))});
    ctx.finish(ObjectKind::Pis, n);
}

// Heading of runway n in degrees, true north (CAP less the design's variation).
double runwayTrueHeading(const SceneryDocument &doc, int n)
{
    // Both values are taken from column 1.
    return doc.cell(ObjectKind::Pis, n, rows::pis::CAP, 1).number()
           - doc.scene().number(rows::scene::CORMAG, 1);
}

// The first runway whose extended centre line passes within 2 metres of the
// position, or 0.
int runwayOnAxis(ImportContext &ctx, const LocalPoint &at)
{
    const double scale = ctx.designScale();
    for (int n = 1; n <= ctx.doc.count(ObjectKind::Pis); ++n) {
        // Runway positions are rounded half to even before the comparison.
        const double rX = RoundHalfEven(ctx.doc.cell(ObjectKind::Pis, n, rows::POSX, 1).number());
        const double rY = RoundHalfEven(ctx.doc.cell(ObjectKind::Pis, n, rows::POSY, 1).number());
        const double a = runwayTrueHeading(ctx.doc, n) * kDegreesToRadians;
        // across is the perpendicular distance from the position to the line through the runway
        // centre along its heading; for heading 0 it is just the x difference. Only the line is
        // tested, not the runway's length, and the lowest-numbered runway that matches wins.
        const double across = (at.x - rX) * std::cos(a) - (at.y - rY) * std::sin(a);
        if (std::fabs(across) / scale <= 2.0)
            return n;
    }
    return 0;
}

// Angles as the same direction: 450 and 90 are equal.
bool sameHeading(double a, double b)
{
    // fmod keeps the sign of a - b, so a negative remainder is shifted by 360. 450 against 90
    // gives 0, and 0.2 against 359.9 gives 0.3, so both pairs count as equal.
    double d = std::fmod(a - b, 360.0);
    if (d < 0)
        d += 360.0;
    return d < 0.5 || d > 359.5;
}

void onIls(ImportContext &ctx)
{
    using namespace rows::pis;
    // Every field is read in fixed order whether or not a runway matches, and three unnamed tokens
    // are skipped.
    const double frequency = ctx.real();
    const double range = ctx.real();
    const qint64 flags = ctx.hex();
    ctx.token();
    const QString identifier = ctx.token().left(5).trimmed();
    const QString name = ctx.token().left(24).trimmed();
    const GeoAngle lat = ctx.latitude();
    const GeoAngle lon = ctx.longitude();
    ctx.token();
    const double course = ctx.real();
    ctx.token();  // glide slope latitude
    ctx.token();  // glide slope longitude
    ctx.token();
    const double glideAngle = ctx.real();

    // The ILS joins the runway whose axis passes its position. When no runway matches, it is
    // dropped without a message.
    const int n = runwayOnAxis(ctx, ctx.offset(lat, lon));
    if (n == 0)
        return;
    PropertyTable &t = ctx.rows(ObjectKind::Pis, n);
    // A course that, with the variation added, matches CAP within half a degree goes to the
    // near-end rows. Any other course goes to the far end.
    const bool nearEnd = sameHeading(course + ctx.state.magneticVariation, t.number(CAP, 1));
    const int row = nearEnd ? ILSDEBUT : ILSFIN;
    const int rangeRow = nearEnd ? ILSDEBUTRANGE : ILSFINRANGE;
    // The flag words that apply follow one another from column 7 on.
    QStringList words;
    // Each clear flag bit adds its word. Flags 0xD1 add none of them and flags 0 add all four.
    if (!(flags & 0x01))
        words << QStringLiteral("NODME");
    if (!(flags & 0x10))
        words << QStringLiteral("DMELOC");
    if (!(flags & 0x40))
        words << QStringLiteral("NOGLIDE");
    if (!(flags & 0x80))
        words << QStringLiteral("NOLOC");
    // The row is cleared first so that no word of an earlier ILS stays after the new ones.
    t.clearRow(row);
    SetCells(t, row, {Cell(frequency), Cell("MHZ"), Cell(glideAngle), Cell("D"), Cell(identifier), Cell(name)});
    for (int i = 0; i < words.size(); ++i)
        t.set(row, 7 + i, Cell(words[i]));
    SetCells(t, rangeRow, {Cell(range), Cell("NM")});
    ctx.finish(ObjectKind::Pis, n);
}

void marker(ImportContext &ctx, int nearRow, int farRow)
{
    using namespace rows::pis;
    const GeoAngle lat = ctx.latitude();
    const GeoAngle lon = ctx.longitude();
    const LocalPoint at = ctx.offset(lat, lon);
    const int n = runwayOnAxis(ctx, at);
    if (n == 0)
        return;
    PropertyTable &t = ctx.rows(ObjectKind::Pis, n);
    const double scale = ctx.designScale();
    const double dx = at.x - RoundHalfEven(t.number(rows::POSX, 1));
    const double dy = at.y - RoundHalfEven(t.number(rows::POSY, 1));
    const double a = runwayTrueHeading(ctx.doc, n) * kDegreesToRadians;
    // Beyond the centre in the runway's direction lies the far end.
    const bool farEnd = dx * std::sin(a) + dy * std::cos(a) > 0;
    // Markers are measured from their end's threshold.
    const PropertyTable &rowsOfEnd = t;
    const int thresholdRow = farEnd ? SEUILFIN : SEUILDEBUT;
    // Only threshold kinds 1 and 3 carry a displacement in column 2; kind 2 stores 0 there.
    const double kind = std::trunc(rowsOfEnd.number(thresholdRow, 1));
    const double displaced = (kind == 1 || kind == 3) ? rowsOfEnd.number(thresholdRow, 2) : 0.0;
    const double distance = std::sqrt(dx * dx + dy * dy) / scale;
    // The distance from the centre, less half the length, plus the displacement gives the distance
    // past the threshold in metres. Dividing by 1000 and multiplying by 0.5396 gives nautical
    // miles: 2000 m on a 1000 m runway gives 1500 m, about 0.81 NM.
    const double miles = (distance - t.number(LONGUEUR, 1) / 2.0 + displaced) / 1000.0 * 0.5396;
    SetCells(t, farEnd ? farRow : nearRow, {Cell(miles), Cell("NM")});
    ctx.finish(ObjectKind::Pis, n);
}

void onInnerMarker(ImportContext &ctx) { marker(ctx, rows::pis::IMDEBUT, rows::pis::IMFIN); }
void onMiddleMarker(ImportContext &ctx) { marker(ctx, rows::pis::MMDEBUT, rows::pis::MMFIN); }
void onOuterMarker(ImportContext &ctx) { marker(ctx, rows::pis::OMDEBUT, rows::pis::OMFIN); }

// ---- stations

void onVor(ImportContext &ctx)
{
    using namespace rows::vor;
    if (ctx.doc.isFull(ObjectKind::Vor)) {
        ctx.error(QStringLiteral("Max amount VOR stations already reached."));
        return;
    }
    const double frequency = ctx.real();
    const double range = ctx.real();
    const qint64 flags = ctx.hex();
    const double fourth = ctx.real();
    const QString identifier = ctx.token();
    const QString name = ctx.token();
    const GeoAngle lat = ctx.latitude();
    const GeoAngle lon = ctx.longitude();
    ctx.token();  // altitude
    const double tenth = ctx.real();
    const LocalPoint at = ctx.offset(lat, lon);

    const int n = ctx.create(ObjectKind::Vor, QStringLiteral("Max amount VOR stations already reached."));
    if (n == 0)
        return;
    PropertyTable &t = ctx.rows(ObjectKind::Vor, n);
    SetCells(t, rows::POSX, {Cell(at.x)});
    SetCells(t, rows::POSY, {Cell(at.y)});
    // ANGLE is the tenth field read less the fourth.
    SetCells(t, ANGLE, {Cell(tenth - fourth)});
    SetCells(t, FREQUENCE, {Cell(frequency)});
    // The flags tell DME (1) and TACAN (2); the design keeps them as "O" or "N".
    SetCells(t, DME, {Cell((flags & 1) ? "O" : "N")});
    // The range in nautical miles becomes kilometres: 40 gives 74.08 KM.
    SetCells(t, PORTEE, {Cell(range * 1.852), Cell("KM")});
    // The identifier is clipped and padded to exactly five characters, and the name is clipped to
    // 24.
    SetCells(t, NOM, {Cell(identifier.left(5).leftJustified(5)), Cell(name.left(24))});
    SetCells(t, VISIBLE, {Cell("O")});
    SetCells(t, TACAN, {Cell((flags & 2) ? "O" : "N")});
    ctx.finish(ObjectKind::Vor, n);
}

void onNdb(ImportContext &ctx)
{
    using namespace rows::ndb;
    if (ctx.doc.isFull(ObjectKind::Ndb)) {
        ctx.error(QStringLiteral("Max amount of NDBs already reached."));
        return;
    }
    const double frequency = ctx.real();
    const double range = ctx.real();
    const QString identifier = ctx.token();
    const QString name = ctx.token();
    const GeoAngle lat = ctx.latitude();
    const GeoAngle lon = ctx.longitude();
    const double altitude = ctx.real();
    const LocalPoint at = ctx.offset(lat, lon);

    const int n = ctx.create(ObjectKind::Ndb, QStringLiteral("Max amount of NDBs already reached."));
    if (n == 0)
        return;
    PropertyTable &t = ctx.rows(ObjectKind::Ndb, n);
    SetCells(t, rows::POSX, {Cell(at.x)});
    SetCells(t, rows::POSY, {Cell(at.y)});
    SetCells(t, DISTANCE, {Cell(qint64(0))});
    // "%05.1f" pads the frequency to five characters: 350 gives "350.0" and 75.5 gives "075.5".
    SetCells(t, FREQUENCE, {Cell(QString::asprintf("%05.1f", frequency))});
    SetCells(t, PORTEE, {Cell(range * 1.852), Cell("KM")});
    SetCells(t, NOM, {Cell(identifier.left(5)), Cell(name.left(24))});
    SetCells(t, VISIBLE, {Cell(qint64(0))});
    PropertyTable &scene = ctx.doc.scene();
    // The scene altitude is taken from the NDB only while it is still 0, the same rule as for
    // runways.
    if (scene.number(rows::scene::ALTITUDE, 1) == 0.0) {
        SetCells(scene, rows::scene::ALTITUDE, {Cell(altitude), Cell("M")});
        RefreshDerivedValues(ctx.doc);
    }
    ctx.finish(ObjectKind::Ndb, n);
}

void onAtis(ImportContext &ctx)
{
    using namespace rows::ati;
    if (ctx.doc.isFull(ObjectKind::Ati)) {
        ctx.error(QStringLiteral("Max amount ATIS stations already reached."));
        return;
    }
    ctx.token();  // a number, not used
    const GeoAngle lat = ctx.latitude();
    const GeoAngle lon = ctx.longitude();
    const double frequency = ctx.real();
    QString runways[4];
    for (QString &r : runways)
        r = ctx.token().left(3);
    QStringList words;
    // Everything left is the message. Quotes are stripped only at the very start and end of the
    // joined text.
    for (QString w = ctx.token(); !w.isEmpty(); w = ctx.token())
        words << w;
    QString text = words.join(u' ');
    if (text.startsWith(u'"'))
        text.remove(0, 1);
    if (text.endsWith(u'"'))
        text.chop(1);
    const LocalPoint at = ctx.offset(lat, lon);

    const int n = ctx.create(ObjectKind::Ati, QStringLiteral("Max amount ATIS stations already reached."));
    if (n == 0)
        return;
    PropertyTable &t = ctx.rows(ObjectKind::Ati, n);
    SetCells(t, rows::POSX, {Cell(at.x)});
    SetCells(t, rows::POSY, {Cell(at.y)});
    SetCells(t, FREQUENCE, {Cell(frequency)});
    SetCells(t, PORTEE, {Cell(qint64(20)), Cell("KM")});
    // In the design order the third and fourth runways come before the first and second.
    SetCells(t, PISTES, {Cell(runways[2]), Cell(runways[3]), Cell(runways[0]), Cell(runways[1])});
    SetCells(t, TEXTE, {Cell(text.left(255))});
    SetCells(t, VISIBLE, {Cell("O")});
    ctx.finish(ObjectKind::Ati, n);
}

// This handler serves commands that are recognised but carry nothing to import.
void nothing(ImportContext &) {}

struct CommandEntry
{
    const char16_t *word;
    Handler handler;
};

// Command words are matched exactly, with case, against this table.
const CommandEntry Commands[] = {
    {u"HEADER", onHeader},
    {u"COPYRIGHT", onCopyright},
    {u"MAGVAR", onMagVar},
    {u"AREA", onArea},
    {u"AREA15", nothing},
    {u"ENDA", onEndArea},
    {u"LAYERCALL", onLayerCall},
    {u"IFVARRANGE", onIfVarRange},
    {u"REFPOINT", onRefPoint},
    {u"SURFACECOLOR", onSurfaceColour},
    {u"LINECOLOR", nothing},
    {u"BITMAP", onBitmap},
    {u"ROTATEDCALL", onRotatedCall},
    {u"POINTS", onPoints},
    {u"TAXIMOVETO", onTaxiMoveTo},
    {u"ROADMOVETO", onRoadMoveTo},
    {u"TAXILINETO", onLineTo},
    {u"ROADLINETO", onLineTo},
    {u"DOTLINE", onDotLine},
    {u"BUILDING", onBuilding},
    {u"MACRO", onMacro},
    {u"RUNWAYDATA", onRunwayData},
    {u"ILS", onIls},
    {u"IM", onInnerMarker},
    {u"MM", onMiddleMarker},
    {u"OM", onOuterMarker},
    {u"VOR", onVor},
    {u"NDB", onNdb},
    {u"ATIS", onAtis},
};

} // namespace

// The command is looked up in Commands and its handler is called. An unknown command calls no
// handler, so no handler reads its arguments.
void DispatchCommand(ImportContext &ctx, const QString &command)
{
    for (const CommandEntry &c : Commands)
        if (command == QStringView(c.word)) {
            c.handler(ctx);
            return;
        }
}

} // namespace veldrin
