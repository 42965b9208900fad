// Runways: the ground surface and RunwayData of each runway with its lights,
// VASI, PAPI and T-VASI, then the ILS of both ends and the marker beacons.

#define QT_USE_QSTRINGBUILDER  // lines are built without temporary strings

#include "NumberForms.h"
#include "SectionWriters.h"
#include "SourceText.h"

#include "model/Numbers.h"
#include "model/PropertyRows.h"
#include "model/SceneryDocument.h"
#include "model/Units.h"

#include <cmath>

namespace veldrin {

using namespace forms;

namespace {

using namespace rows::pis;
// Writes the runway part of the scenery source, with one runway per Pis object in the document.
// WriteRunways emits a surface area and then a called layer holding RunwayData, followed by PAPI
// and T-VASI macro calls. WriteIls emits one Ils line per runway end that has a frequency, and
// WriteMarkers emits the inner, middle and outer marker beacons. All three rebuild the same Runway
// values through runwayOf and choose an end's rows through kNear or kFar. WriteIls also clears
// zero frequencies in the document, so any later reader sees those cells as empty.
constexpr ObjectKind kPis = ObjectKind::Pis;
constexpr double kFeet = kMetresToFeet;   // 3.2808

// Approach light systems and their codes.
struct ApproachLights
{
    const char *word;
    int code;
};
constexpr ApproachLights kApproachLights[] = {
    {"FLASH", 1}, {"MALSF", 2}, {"MALSR", 3}, {"ALSF-1", 6}, {"ALSF-2", 7},
    {"STROBES", 8}, {"ICAOIII-1", 9}, {"ICAOIII-2", 10},
};

// ILS flag cells and what each removes from 211 (D3).
struct IlsFlag
{
    const char *word;
    int value;
};
constexpr IlsFlag kIlsFlags[] = {{"NODME", 1}, {"DMELOC", 16}, {"NOGLIDE", 64}, {"NOLOC", 128}};

// The rows of one runway end.
struct EndRows
{
    const char *suffix;   // "N" or "F"
    int threshold;        // SEUIL...
    int signal;           // SIGNAL...
    int vasi;             // VASI...
    int ils;              // ILS...
    int ilsRange;         // ILS...RANGE
    int markers[3];       // IM, MM, OM
    int papi;
    int tvasi;
};
constexpr EndRows kNear{"N", SEUILDEBUT, SIGNALDEBUT, VASIDEBUT, ILSDEBUT, ILSDEBUTRANGE,
                        {IMDEBUT, MMDEBUT, OMDEBUT}, PAPIDEBUT, TVASIDEBUT};
constexpr EndRows kFar{"F", SEUILFIN, SIGNALFIN, VASIFIN, ILSFIN, ILSFINRANGE,
                       {IMFIN, MMFIN, OMFIN}, PAPIFIN, TVASIFIN};
constexpr const char *kMarkerCommands[] = {"Im( ", "Mm( ", "Om( "};

// A cell counts as absent when it is empty or its trimmed text is exactly "0"; text such as "0.0"
// counts as present.
bool emptyOrZero(const Cell &c)
{
    return c.isEmpty() || c.text().trimmed() == QLatin1String("0");
}

// The values of a runway that every writer uses.
struct Runway
{
    const PropertyTable *rows = nullptr;
    double x = 0, y = 0;        // centre, design units
    float heading = 0;          // CAP - CORMAG, single precision
    double length = 0, width = 0;   // metres
    double displacedNear = 0, displacedFar = 0;   // metres, halves to even
    SourceWriter::Position centre;

    // The threshold kind is column 1 of the end's SEUIL row. Kinds 1 and 3 carry a displaced
    // threshold (columns 2–3), and kinds 2 and 3 carry an extension (columns 4–5).
    int thresholdKind(const EndRows &end) const { return int(rows->number(end.threshold, 1)); }
    // Chooses by address, so only kNear itself gives the near value and any other EndRows gives
    // the far one.
    double displaced(const EndRows &end) const { return &end == &kNear ? displacedNear : displacedFar; }
};

// Gathers one runway's values from Pis object r. Displacements are kept only for threshold kinds 1
// and 3 and are rounded half to even, so a 12.5 m displacement becomes 12 m.
Runway runwayOf(SourceWriter &w, int r)
{
    Runway rw;
    rw.rows = &w.doc().object(kPis, r)->rows;
    const PropertyTable &t = *rw.rows;
    rw.x = t.number(rows::POSX, 1);
    rw.y = t.number(rows::POSY, 1);
    // The stored heading is CAP minus the scene's CORMAG, narrowed to float so that every writer
    // prints and rotates by the same single-precision value.
    rw.heading = float(t.number(CAP, 1) - w.doc().scene().number(rows::scene::CORMAG, 1));
    rw.length = ToMetres(t.cell(LONGUEUR, 1), t.cell(LONGUEUR, 2));
    rw.width = ToMetres(t.cell(LARGEUR, 1), t.cell(LARGEUR, 2));
    auto displaced = [&](const EndRows &end) {
        const int kind = int(t.number(end.threshold, 1));
        if (kind != 1 && kind != 3)
            return 0.0;
        return RoundHalfEven(ToMetres(t.cell(end.threshold, 2), t.cell(end.threshold, 3)));
    };
    rw.displacedNear = displaced(kNear);
    rw.displacedFar = displaced(kFar);
    rw.centre = w.position(rw.x, rw.y);
    return rw;
}

// leftJustified pads but does not truncate. For example "ThrLights" on the near end gives 6+9+1 =
// 16 characters and gains two blanks, while a longer keyword would stay longer than 18.
QString keyword(const char *name, const EndRows &end)
{
    // An 18-character keyword field: six blanks, the keyword with its end letter.
    return QString(QStringLiteral("      ") + QLatin1String(name) + QLatin1String(end.suffix)).leftJustified(18, u' ');
}

// With a VASI present this writes the VASI block, and its ThrLights value is 04 when the SIGNAL
// text starts with O and 01 otherwise. Without one, only NON, RG or OUI give a ThrLights line, and
// any other text gives none.
void writeVasiOrThresholdLights(SourceWriter &w, const Runway &rw, const EndRows &end)
{
    const PropertyTable &t = *rw.rows;
    const QString lights = t.text(end.signal, 1).trimmed().toUpper();
    if (!emptyOrZero(t.cell(end.vasi, 1))) {
        // The VASI cell holds the bar count plus one, so a stored 2 writes VasiBars 1.
        const double bars = t.number(end.vasi, 1) - 1;
        w.line(keyword("ThrLights", end) + (lights.startsWith(u'O') ? QStringLiteral("04") : QStringLiteral("01")));
        w.line(keyword("VasiBars", end) + PlainNumber(bars));
        w.line(keyword("VasiSlope", end) + PlainNumber(t.number(end.vasi, 3)));
        // Spacing is twice the tenth of the length rounded, so a 2000 m runway gives 2 × 200 =
        // 400.
        w.line(keyword("VasiSpace", end) + PlainNumber(2 * RoundHalfEven(rw.length / 10)));
        double usable = rw.length;
        const int kind = rw.thresholdKind(end);
        // Twice the unrounded threshold displacement is taken off the length, unlike the rounded
        // value that runwayOf keeps.
        if (kind == 1 || kind == 3)
            usable -= 2 * ToMetres(t.cell(end.threshold, 2), t.cell(end.threshold, 3));
        // Only one or two bars give a VasiDist line. For example, 2000 m with no displacement and
        // one bar gives 2000 × 3.2808 / 2 × 0.87 = 2854.296, written as 2854.
        if (bars == 1)
            w.line(keyword("VasiDist", end) + PlainNumber(RoundHalfEven(usable * kFeet / 2 * 0.87)));
        else if (bars == 2)
            w.line(keyword("VasiDist", end) + PlainNumber(RoundHalfEven(usable * kFeet / 2 * 0.84)));
        // A 45 m width gives 45 × 3.2808 / 2 × 1.2 = 88.58, written as 89.
        w.line(keyword("VasiSide", end) + PlainNumber(RoundHalfEven(rw.width * kFeet / 2 * 1.2)));
        return;
    }
    if (lights == QLatin1String("NON"))
        w.line(keyword("ThrLights", end) + QStringLiteral("00"));
    else if (lights == QLatin1String("RG"))
        w.line(keyword("ThrLights", end) + QStringLiteral("01"));
    else if (lights == QLatin1String("OUI"))
        w.line(keyword("ThrLights", end) + QStringLiteral("04"));
}

// Column 2 of the SIGNAL row must match a table word exactly after trimming and upper-casing. An
// unknown system writes no AprL line.
void writeApproachLights(SourceWriter &w, const Runway &rw, const EndRows &end)
{
    const PropertyTable &t = *rw.rows;
    const QString system = t.text(end.signal, 2).trimmed().toUpper();
    for (const ApproachLights &a : kApproachLights)
        if (system == QLatin1String(a.word))
            w.line(keyword("AprL", end) + QString::number(a.code));
    if (!emptyOrZero(t.cell(end.signal, 3)))
        w.line(keyword("Strobes", end) + SourceText(t.text(end.signal, 3).trimmed()));
}

// Kind 3 writes both ThrOff and Ext, each converted to feet and rounded half to even.
void writeThresholds(SourceWriter &w, const Runway &rw, const EndRows &end)
{
    const PropertyTable &t = *rw.rows;
    const int kind = rw.thresholdKind(end);
    if (kind == 1 || kind == 3)
        w.line(keyword("ThrOff", end)
               + PlainNumber(RoundHalfEven(ToMetres(t.cell(end.threshold, 2), t.cell(end.threshold, 3)) * kFeet)));
    if (kind == 2 || kind == 3)
        w.line(keyword("Ext", end)
               + PlainNumber(RoundHalfEven(ToMetres(t.cell(end.threshold, 4), t.cell(end.threshold, 5)) * kFeet)));
}

// Reads up to the first seven characters as bits, where the first is worth 64 and the seventh 1.
// Any character other than '1' counts as zero, so "1010000" gives 80 and "11" gives 96.
int markingsValue(QStringView markings)
{
    int value = 0;
    for (int k = 1; k <= 7 && k <= markings.size(); ++k)
        if (markings[k - 1] == u'1')
            value += 1 << (7 - k);
    return value;
}

// A PAPI or T-VASI of one end, drawn by a shipped macro.
void writeGlideLights(SourceWriter &w, const Runway &rw, const EndRows &end, int row, const char *macro,
                      double offset)
{
    const PropertyTable &t = *rw.rows;
    // The end is skipped when column 1 is empty or column 2 is "0", and it is also skipped when no
    // program folder is known.
    if (t.cell(row, 1).isEmpty() || t.text(row, 2).trimmed() == QLatin1String("0"))
        return;
    const QString folder = w.programFolder();
    if (folder.isEmpty())
        return;
    // The far end faces the opposite way, so its heading is 180 degrees more.
    const float heading = &end == &kNear ? rw.heading : rw.heading + 180.0f;
    const double lr = RoundHalfEven(rw.length);
    const double wr = RoundHalfEven(rw.width);
    // The offsets come from the rounded length and width. For 2000 m by 45 m with a PAPI, that
    // gives 1000 − 300 = 700 along the runway and −22 across it, because 22.5 rounds half to even.
    w.line(QStringLiteral("    Macro( ") + folder + QLatin1String(macro) + rw.centre.latitude + u' '
           + rw.centre.longitude + QStringLiteral(" null null ") + PlainSingle(heading) + u' '
           + PlainNumber(RoundHalfEven(lr / 2 - offset)) + u' ' + PlainNumber(-RoundHalfEven(wr / 2)) + u' '
           + SourceText(t.text(row, 1).trimmed()) + u' ' + PlainNumber(t.number(row, 2)) + QStringLiteral(" null ")
           + w.state().fieldAltitudeText + QStringLiteral(" )"));
}

} // namespace

void WriteRunways(SourceWriter &w)
{
    const SceneryDocument &doc = w.doc();
    const QString field = w.state().fieldAltitudeText;
    // The loop stops at the first runway after the writer reports failure, and the remaining
    // runways are not written.
    for (int r = 1; r <= doc.count(kPis) && !w.failed(); ++r) {
        const Runway rw = runwayOf(w, r);
        const PropertyTable &t = *rw.rows;
        const QString lat = rw.centre.latitude, lon = rw.centre.longitude;

        w.line(" ");
        w.line(" ");
        w.line(QStringLiteral("; runway  ") + QString::number(r));
        w.line(" ");
        w.line(" ");
        // The same Area header opens both the surface block and the layer block that follows it.
        const QString area = QStringLiteral("Area( b  ") + lat + QStringLiteral("  ") + lon + QStringLiteral("  30 )");
        w.line(area);
        if (w.fs2000OrLater())
            w.line(QStringLiteral("    RefPoint(     2  :  1  ") + lat + QStringLiteral("  ") + lon
                   + QStringLiteral("  V1= 10000  E= ") + PlainNumber(ParseNumber(field))
                   + QStringLiteral("  V2= 250  )"));
        else
            w.line(QStringLiteral("    RefPoint(     7  :  1  ") + lat + QStringLiteral("  ") + lon + QStringLiteral(" )"));
        w.line(QStringLiteral("    SurfaceType(  0  3000 3000 ") + PlainNumber(RoundHalfEven(w.fieldAltitudeMetres()))
               + QStringLiteral(" )"));
        w.line("EndA");
        w.line(" ");
        w.line(area);
        w.line("    LayerCall( :rwy  24 )");
        w.line("    Jump( : )");
        w.line(":rwy");

        w.line(QStringLiteral("    RunwayData(   ") + lat + u' ' + lon + u' ');
        w.line(QStringLiteral("      Alt        ") + field);
        w.line(QStringLiteral("      Heading     ") + PlainSingle(rw.heading));
        w.line(QStringLiteral("      Length      ") + PlainNumber(RoundHalfEven(rw.length * kFeet)));
        w.line(QStringLiteral("      Width       ") + PlainNumber(RoundHalfEven(rw.width * kFeet)));
        w.line(QStringLiteral("      Markers     ") + HexNumber(markingsValue(t.text(TYPE, 1).trimmed())));
        // The number in column 1 of the ID row is formatted with the "00" picture, and the text in
        // column 2 follows it.
        w.line(QStringLiteral("      Id          ") + PictureNumber(t.number(ID, 1), u"00")
               + SourceText(t.text(ID, 2).trimmed()));
        w.line(QStringLiteral("      Surface     ") + SourceText(t.text(SURFACE, 1).trimmed()));
        const QString lights = t.text(TYPE, 2).trimmed();
        // A light type of "2" is written as 3, and any other value is passed through as source
        // text.
        w.line(QStringLiteral("      Lights      ")
               + (lights == QLatin1String("2") ? QStringLiteral("3") : SourceText(lights)));
        // The order of these end writers sets the order of the keyword lines inside RunwayData.
        writeVasiOrThresholdLights(w, rw, kNear);
        writeVasiOrThresholdLights(w, rw, kFar);
        writeApproachLights(w, rw, kNear);
        writeApproachLights(w, rw, kFar);
        writeThresholds(w, rw, kNear);
        writeThresholds(w, rw, kFar);
        w.line("      )");

        // The glide-light macros follow the closing of RunwayData and stay inside the layer until
        // Return.
        writeGlideLights(w, rw, kNear, PAPIDEBUT, "/api/papi02.api ", 300);
        writeGlideLights(w, rw, kFar, PAPIFIN, "/api/papi02.api ", 300);
        writeGlideLights(w, rw, kNear, TVASIDEBUT, "/api/tvasi.api ", 280);
        writeGlideLights(w, rw, kFar, TVASIFIN, "/api/tvasi.api ", 280);
        w.line("    Return");
        w.line("EndA");
    }
}

void WriteIls(SourceWriter &w)
{
    SceneryDocument &doc = w.doc();
    const QString altitude = PlainNumber(RoundHalfEven(w.fieldAltitudeMetres()));
    for (int r = 1; r <= doc.count(kPis); ++r) {
        PropertyTable &rows = doc.object(kPis, r)->rows;
        // A frequency of 0 means no ILS; the cell is cleared in the design.
        for (const EndRows *end : {&kNear, &kFar}) {
            const Cell &f = rows.cell(end->ils, 1);
            if (!f.isEmpty() && f.isNumeric() && f.number() == 0)
                rows.set(end->ils, 1, Cell());
        }
        // A single blank line precedes the ILS section, and the per-runway header appears only
        // when either end still has a frequency after the clearing above.
        if (r == 1)
            w.line(" ");
        const Runway rw = runwayOf(w, r);
        if (!rows.cell(ILSDEBUT, 1).isEmpty() || !rows.cell(ILSFIN, 1).isEmpty()) {
            w.line(" ");
            w.line(QStringLiteral("; ILS rwy ") + QString::number(r));
        }
        const double h = double(rw.heading) * kDegreesToRadians;
        const double sinH = std::sin(h), cosH = std::cos(h);
        const double scale = w.scale();
        for (const EndRows *end : {&kNear, &kFar}) {
            if (rows.cell(end->ils, 1).isEmpty())
                continue;
            const bool nearEnd = end == &kNear;
            const double dOwn = nearEnd ? rw.displacedNear : rw.displacedFar;
            const double dOther = nearEnd ? rw.displacedFar : rw.displacedNear;
            // The glide slope sits 75% of the way from the centre towards the end's own threshold,
            // and the localizer sits 95% of the way towards the other threshold. For 2000 m, no
            // displacement and scale 1, g = 750 and l = 950. On heading 90 the near glide slope is
            // at x − 750 and its localizer at x + 950.
            const double g = (rw.length / 2 - dOwn) * 0.75 * scale;
            const double l = (rw.length / 2 - dOther) * 0.95 * scale;
            const double sign = nearEnd ? -1 : 1;   // the glide slope lies towards the end's threshold
            const SourceWriter::Position glide =
                w.position(rw.x + sign * RoundHalfEven(sinH * g), rw.y + sign * RoundHalfEven(cosH * g));
            const SourceWriter::Position localizer =
                w.position(rw.x - sign * RoundHalfEven(sinH * l), rw.y - sign * RoundHalfEven(cosH * l));
            const float heading = nearEnd ? rw.heading : rw.heading + 180.0f;

            // Each matched flag word in columns 7 to 10 subtracts its value, and a repeated word
            // subtracts again. NODME and NOGLIDE together give 211 − 1 − 64 = 146, which is
            // written in hex.
            int flags = 211;
            for (int c = 7; c <= 10; ++c) {
                const QString word = rows.text(end->ils, c).trimmed().toUpper();
                for (const IlsFlag &flag : kIlsFlags)
                    if (word == QLatin1String(flag.word))
                        flags -= flag.value;
            }
            // The range is converted to nautical miles and rounded, so 30000 m gives 16.188,
            // written as 16. A zero or missing range falls back to 10.
            double range = RoundHalfEven(
                0.5396 * ToMetres(rows.cell(end->ilsRange, 1), rows.cell(end->ilsRange, 2)) / 1000.0);
            if (range == 0)
                range = 10;

            w.line(QStringLiteral("Ils( ") + PlainNumber(rows.number(end->ils, 1)) + u' ' + PlainNumber(range) + u' '
                   + HexNumber(flags) + QStringLiteral(" 000 ") + SourceWord(rows.text(end->ils, 5)) + u' '
                   + SourceWord(rows.text(end->ils, 6)) + u' ' + localizer.latitude + u' ' + localizer.longitude
                   + u' ' + altitude + u' ' + PlainSingle(heading) + u' ' + glide.latitude + u' '
                   + glide.longitude + u' ' + altitude + u' ' + PlainNumber(rows.number(end->ils, 3))
                   + QStringLiteral("  )"));
        }
        // Advanced once per runway, including runways that have no ILS.
        w.advance();
    }
}

void WriteMarkers(SourceWriter &w)
{
    const SceneryDocument &doc = w.doc();
    const QString altitude = PlainNumber(RoundHalfEven(w.fieldAltitudeMetres()));
    for (int r = 1; r <= doc.count(kPis); ++r) {
        if (r == 1) {
            w.line(" ");
            w.line(" ");
        }
        const Runway rw = runwayOf(w, r);
        const PropertyTable &t = *rw.rows;
        const double h = double(rw.heading) * kDegreesToRadians;
        const double sinH = std::sin(h), cosH = std::cos(h);
        for (const EndRows *end : {&kNear, &kFar}) {
            // Markers lie beyond the end's threshold, so the near end steps against the heading
            // and the far end steps along it.
            const double sign = end == &kNear ? -1 : 1;
            for (int m = 0; m < 3; ++m) {
                const int row = end->markers[m];
                if (emptyOrZero(t.cell(row, 1)))
                    continue;
                // The distance is measured from the threshold, so half the length is added and the
                // end's displacement taken off. An outer marker at 7000 m on a 2000 m runway with
                // no displacement, scale 1 and heading 0 lands at y − 8000 for the near end.
                const double d = (ToMetres(t.cell(row, 1), t.cell(row, 2)) + rw.length / 2 - rw.displaced(*end))
                                 * w.scale();
                const SourceWriter::Position p =
                    w.position(rw.x + sign * RoundHalfEven(sinH * d), rw.y + sign * RoundHalfEven(cosH * d));
                w.line(QLatin1String(kMarkerCommands[m]) + p.latitude + u' ' + p.longitude + u' ' + altitude
                       + QStringLiteral(" )"));
            }
        }
    }
}

} // namespace veldrin
