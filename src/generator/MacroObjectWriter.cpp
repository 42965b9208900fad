// 3D objects drawn by macro files (scale TAILLE not 0): the shipped catalogue
// macros of the program's API folder ("&" codes) and the user's macro files
// ("@" and a path), each one Macro line.

#include "MacroObjects.h"
#include "NumberForms.h"
#include "ObjectPlacement.h"
#include "SectionWriters.h"
#include "SourceChecks.h"
#include "SourceText.h"

#include "model/PropertyRows.h"
#include "model/SceneryDocument.h"
#include "model/Units.h"

#include <QFileInfo>

#include <cmath>

namespace veldrin {

using namespace forms;

namespace {

using namespace rows::p3d;
constexpr ObjectKind kP3d = ObjectKind::P3d;

struct MacroFactor
{
    const char *code;
    bool prefix;     // the code begins with this text
    double factor;
};

// Lookup takes the first entry that matches. An exact entry needs the whole code to be equal. A
// prefix entry (&ILSGLI, &PLOT, &TENNIS, &FLAG, &CAR) takes every code that begins with it: &PLOT7
// gets 0.25.
constexpr MacroFactor kFactors[] = {
    {"&CHEMINEE1", false, 0.5}, {"&VOR1", false, 0.5}, {"&VOR2", false, 0.5}, {"&CATS", false, 0.5},
    {"&RWYSIGN", false, 0.5}, {"&RWYS", false, 0.5}, {"&RAMP", false, 0.5}, {"&RAMPR", false, 0.5},
    {"&RAMPL", false, 0.5},
    {"&CHATEAU2", false, 0.1}, {"&CHATEAU3", false, 0.1}, {"&TOURTLCM", false, 0.1}, {"&GRUE1", false, 0.1},
    {"&HANGAR1", false, 0.1}, {"&HANGAR2", false, 0.1}, {"&HANGAR3", false, 0.1}, {"&HANGAR4", false, 0.1},
    {"&HANGAR5", false, 0.1}, {"&HANGAR6", false, 0.1}, {"&PYLONE3", false, 0.1}, {"&TRANSFO1", false, 0.1},
    {"&POMPES1", false, 0.1}, {"&TRIBUNE1", false, 0.1}, {"&TRIBUNE2", false, 0.1}, {"&TRIBUNE3", false, 0.1},
    {"&SHIP2", false, 0.1}, {"&SHIP4", false, 0.1}, {"&ILSGLI", true, 0.1},
    {"&PYLONE4", false, 0.25}, {"&PYLONE5", false, 0.25}, {"&ARBRE3", false, 0.25}, {"&MOULIN1", false, 0.25},
    {"&PHARE1", false, 0.25}, {"&T", false, 0.25}, {"&PLOT", true, 0.25},
    {"&LAMPAD1", false, 0.4}, {"&ANTEN1", false, 0.4}, {"&ANTEN2", false, 0.4}, {"&LAMPAD2", false, 0.4},
    {"&ARBRE1", false, 0.23},
    {"&ARBRE2", false, 0.45},
    {"&ARBRE5", false, 0.35},
    {"&VILLA1", false, 0.2}, {"&VILLA2", false, 0.2}, {"&ILSLOC", true, 0.2}, {"&TENNIS", true, 0.2},
    {"&RADAR2", false, 0.2}, {"&RADAR3", false, 0.2}, {"&AULNE", false, 0.2}, {"&BOULEAU", false, 0.2},
    {"&CHARME", false, 0.2}, {"&CHENE", false, 0.2}, {"&CYPRES", false, 0.2}, {"&HETRE", false, 0.2},
    {"&PALM", false, 0.2}, {"&PEUPLIER", false, 0.2}, {"&PLATANE", false, 0.2}, {"&SAPIN", false, 0.2},
    {"&TILLEUL", false, 0.2},
    {"&FLAG", true, 0.02}, {"&WINDSAIL", false, 0.02}, {"&WINDSAI2", false, 0.02},
    {"&HELICO", false, 2},
    {"&TRANSALL", false, 0.082},
    {"&TANK1", false, 0.15},
    {"&CAR", true, 0.06},
};

// The codes that get the tree parameter on their Macro line. Each one is also listed in kFactors
// with 0.2.
constexpr const char *kTreeMacros[] = {"&AULNE", "&BOULEAU", "&CHARME", "&CHENE", "&CYPRES",
                                       "&HETRE", "&PEUPLIER", "&PLATANE", "&SAPIN", "&TILLEUL"};

// &T codes 1 to 18; 19 to 36 give the same codes again.
constexpr const char *kTCodes[] = {
    "471C  C71C 190 10",  "4E38  CE38 200 20",  "5555  D555 210 30",  "5C71  DC71 220 40",
    "638E  E38E 230 50",  "6AAA  EAAA 240 60",  "71C6  F1C6 250 70",  "78E3  F8E3 260 80",
    "7FFF  FFFF 270 90",  "71C  871C 100 280",  "E38  8E38 110 290",  "1555  9555 120 300",
    "1C71  9C71 130 310", "238E  A38E 140 320", "2AAA  AAAA 150 330", "31C6  B1C6 160 340",
    "38E3  B8E3 170 350", "3FFF  BFFF 180 360",
};

// The catalogue macros whose parameter n is a yes/no cell written as 1 or 0.
struct YesNoParameter
{
    const char *code;
    // The 1-based column of the COULEUR row (1 to 4) whose cell replaces that parameter.
    int parameter;
};
// For these exact codes, a cell that reads "O" (trimmed, any case) is written as 1 and any other
// cell, empty included, as 0.
constexpr YesNoParameter kYesNoParameters[] = {
    {"&HANGAR1", 4}, {"&HANGAR2", 4}, {"&HANGAR4", 4}, {"&HANGAR5", 4}, {"&HANGAR6", 4},
    {"&HANGAR3", 3},
    {"&HANGAR7", 1}, {"&HANGAR8", 1}, {"&HANGAR10", 1}, {"&HANGAR20", 1},
};

// The match is exact and case-sensitive, so callers pass codes already in upper case.
bool is(QStringView code, const char *name)
{
    return code == QLatin1String(name);
}


// The visibility in km: the object's RANGE unless it is the default 20, then the
// design's RANGE unless it is the default 30; at least 6.
double visibilityKm(const SceneryDocument &doc, const PropertyTable &t)
{
    // The object's RANGE counts as default when its number is 20, whatever unit its second cell
    // gives. The design's RANGE likewise when its number is 30. Both at default keep 30 km.
    double km = 30;
    const PropertyTable &general = doc.general();
    if (t.number(RANGE, 1) != 20)
        km = ToMetres(t.cell(RANGE, 1), t.cell(RANGE, 2)) / 1000;
    else if (general.number(rows::general::RANGE, 1) != 30)
        km = ToMetres(general.cell(rows::general::RANGE, 1), general.cell(rows::general::RANGE, 2)) / 1000;
    // Values of 6 km and below are raised to 6: an object RANGE of 4 km gives 6.
    return km <= 6 ? 6 : km;
}

} // namespace

QString CatalogueMacroStem(QStringView code)
{
    if (code.startsWith(QLatin1String("&CHEMINE")))
        return QStringLiteral("CHEMINE") + code.right(1).toString();
    return code.mid(1).toString();
}

double CatalogueMacroFactor(QStringView code)
{
    // Linear scan of kFactors. A code the table does not name, such as &HANGAR7, keeps its TAILLE
    // unchanged.
    for (const MacroFactor &f : kFactors)
        if (f.prefix ? code.startsWith(QLatin1String(f.code)) : code == QLatin1String(f.code))
            return f.factor;
    return 1;
}

double CatalogueMacroHeading(QStringView code, double orientation)
{
    double o = std::trunc(orientation);
    if (is(code, "&TRANSALL") || is(code, "&BRIDGE0") || is(code, "&BRIDGE1") || is(code, "&BRIDGE2")
        || is(code, "&BRIDGE3") || is(code, "&ILSGLI1")) {
        // The side is tested before subtracting so the result wraps into 0 to 359: 45 gives 315
        // and 200 gives 110.
        const bool below = o < 90;
        o -= 90;
        if (below)
            o += 360;
    } else if (is(code, "&ILSGLI2") || is(code, "&ILSGLI3")) {
        // Turns a quarter the other way: 100 gives 190 and 300 gives 30.
        o = o < 270 ? o + 90 : o - 270;
    } else if (code.startsWith(QLatin1String("&CAR"))) {
        // A half turn, where 180 itself gives 360, not 0, and 190 gives 10.
        o = o > 180 ? o - 180 : o + 180;
    }
    return o;
}

bool IsTreeMacro(QStringView code)
{
    for (const char *tree : kTreeMacros)
        if (code == QLatin1String(tree))
            return true;
    return false;
}

QString TCode(double number)
{
    // Fractional values and values outside 1 to 36 give an empty code, which leaves an empty gap
    // on the Macro line.
    if (number != std::floor(number) || number < 1 || number > 36)
        return {};
    // The modulo wraps 19 to 36 onto the first 18 entries: 19 uses the entry of 1 and 36 that of
    // 18.
    return QLatin1String(kTCodes[(int(number) - 1) % 18]);
}

void WriteMacroObjects(SourceWriter &w)
{
    const SceneryDocument &doc = w.doc();
    // The loop stops as soon as the writer has failed. Objects are numbered from 1, and that
    // number appears in each object's comment line.
    for (int i = 1; i <= doc.count(kP3d) && !w.failed(); ++i) {
        const PropertyTable &t = doc.object(kP3d, i)->rows;
        const double size = t.number(TAILLE, 1);
        if (size == 0)
            continue;
        // The path of a user macro keeps the case as typed. Only the matching code is upper-cased.
        const QString type = t.text(TYPE, 1).trimmed();
        const QString code = type.toUpper();
        const bool user = code.startsWith(u'@');
        // An object with a problem is warned about and skipped. The later objects are still
        // written.
        if (const auto problem = MacroObjectLeftOut(doc, i, w.settings().designFolder)) {
            w.warn(problem->message);
            continue;
        }

        QString file;
        double scale = size;
        // User macros keep the whole-number part of the orientation unturned. Catalogue macros
        // replace it with CatalogueMacroHeading.
        double heading = std::trunc(t.number(ORIENTATION, 1));
        QString extra;
        if (user) {
            file = SourceFileName(UserMacroPath(type, w.settings().designFolder), w.settings().designFolder);
            // Each blank-separated word of PARAM is added behind a blank, so repeated blanks in
            // the cell do not produce empty arguments.
            for (const QString &p : t.text(PARAM, 1).simplified().split(u' ', Qt::SkipEmptyParts))
                extra += u' ' + SourceWord(p);
        } else {
            const QString stem = CatalogueMacroStem(code);
            const QString folder = w.programFolder();
            // An empty program folder returns from the whole function, without a warning here. No
            // later macro object is written.
            if (folder.isEmpty())
                return;
            file = folder + QStringLiteral("/API/") + stem + QStringLiteral(".API");
            // For example, a TAILLE of 2 on &VOR1 is written as 1.
            scale = size * CatalogueMacroFactor(code);
            heading = CatalogueMacroHeading(code, t.number(ORIENTATION, 1));
        }

        QString parameters[4];
        for (int c = 1; c <= 4; ++c) {
            const QString cell = t.text(COULEUR, c).trimmed().toUpper();
            // An empty COULEUR cell becomes "00", so the four parameter positions never shift.
            parameters[c - 1] = cell.isEmpty() ? QStringLiteral("00") : SourceWord(cell);
        }
        if (!user) {
            // Only an empty first cell of a &COLLINE... code is replaced. A typed first parameter
            // is kept.
            if (code.startsWith(QLatin1String("&COLLINE")) && t.text(COULEUR, 1).trimmed().isEmpty())
                parameters[0] = QStringLiteral("needle.r8");
            for (const YesNoParameter &yn : kYesNoParameters)
                if (is(code, yn.code))
                    parameters[yn.parameter - 1] =
                        t.text(COULEUR, yn.parameter).trimmed().toUpper() == QLatin1String("O") ? QStringLiteral("1")
                                                                                      : QStringLiteral("0");
        }

        const SourceWriter::Position at = w.position(t.number(rows::POSX, 1), t.number(rows::POSY, 1));
        const ObjectAltitude alt = ObjectAltitudeOf(w, t, ALTITUDE);
        // An object standing at the field altitude is written as 0. Any other altitude is written
        // in its own text.
        const QString altitude = alt.metres == w.fieldAltitudeMetres() ? QStringLiteral("0") : alt.text;
        QString tree;
        if (IsTreeMacro(code))
            tree = at.latitude.startsWith(u'-') ? QStringLiteral("0") : QStringLiteral("1");
        const QString tCode = is(code, "&T") ? TCode(t.number(COULEUR, 2)) : QString();

        w.line("  ");
        w.line(QStringLiteral(";       poly3d  ") + QString::number(i));
        const QString gap = QStringLiteral("  ");
        // The argument order is fixed. Empty tree, &T and extra fields still leave their
        // separators, so the spacing varies but the order does not. V2 is TAILLE times 250,
        // rounded half to even: a TAILLE of 0.5 gives 125.
        w.line(QStringLiteral("Macro(  ") + file + gap + at.latitude + gap + at.longitude + gap
               + SpacedNumber(visibilityKm(doc, t)) + gap + PlainNumber(scale) + gap + PlainNumber(heading) + gap
               + parameters[0] + gap + parameters[1] + gap + parameters[2] + gap + parameters[3] + gap
               + PlainNumber(ToMetres(t.cell(RANGE, 1), t.cell(RANGE, 2))) + gap + altitude + gap
               + QString::number(DensityNumber(t.text(DETAIL, 1))) + gap + QStringLiteral(" V2= ")
               + PlainNumber(RoundHalfEven(size * 250)) + gap + tree + gap + tCode + u' ' + extra
               + QStringLiteral("  )"));
    }
}

} // namespace veldrin
