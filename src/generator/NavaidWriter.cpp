// The point-like content of the design: the menu of initial positions, the
// ATIS, VOR and NDB stations with their 3D models, and the refuelling zone.

#include "NumberForms.h"
#include "SectionWriters.h"
#include "SourceText.h"

#include "model/PropertyRows.h"
#include "model/SceneryDocument.h"
#include "model/Units.h"

namespace veldrin {

using namespace forms;

namespace {

// A text cell written as one word of a command. A word the design leaves empty
// would shift every later argument of the command, so it is written as the
// fallback instead.
QString word(const PropertyTable &t, int row, int column, const char *fallback)
{
    const QString text = t.text(row, column).trimmed();
    return text.isEmpty() ? QLatin1String(fallback) : SourceWord(text);
}

// Range in nautical miles of a PORTEE row.
double nauticalMiles(const PropertyTable &t, int row)
{
    // The range is converted to metres, divided by 1000 for km and scaled by 0.5396. A range of
    // 100 km gives 53.96, written as 54.
    return RoundHalfEven(0.5396 * ToMetres(t.cell(row, 1), t.cell(row, 2)) / 1000);
}

SourceWriter::Position positionOf(const SourceWriter &w, const PropertyTable &t)
{
    return w.position(t.number(rows::POSX, 1), t.number(rows::POSY, 1));
}

bool startsWithLetter(const PropertyTable &t, int row, char16_t letter)
{
    // Looks only at the first cell after trimming, in any case. An empty cell never matches.
    return t.text(row, 1).trimmed().toUpper().startsWith(QChar(letter));
}

} // namespace

void WritePositionsMenu(SourceWriter &w)
{
    using namespace rows::pos;
    const SceneryDocument &doc = w.doc();
    const int count = doc.count(ObjectKind::Pos);
    // A design without initial positions writes no Menu line at all.
    if (count == 0)
        return;
    // The menu title is the scene's NOM, cut to 20 characters after SourceWord has formed it.
    const QString name = SourceWord(doc.scene().text(rows::scene::NOM, 1).trimmed()).left(20);
    w.line(QStringLiteral("Menu(         ") + name + QStringLiteral("  )"));
    for (int i = 1; i <= count; ++i) {
        const PropertyTable &t = doc.object(ObjectKind::Pos, i)->rows;
        const SourceWriter::Position at = positionOf(w, t);
        // Frequencies take the "000.00" picture: 118.1 gives "118.10".
        auto frequency = [&](int row) { return PictureNumber(t.number(row, 1), u"000.00"); };
        w.line(QStringLiteral("MenuEntry(    ") + at.latitude + u' ' + at.longitude + u' '
               + w.state().fieldAltitudeText + u' ' + word(t, CAP, 1, "0") + u' ' + frequency(COM) + u' '
               + frequency(NAV1) + u' ' + word(t, OBI1, 1, "0") + u' ' + frequency(NAV2) + u' '
               + word(t, OBI2, 1, "0") + QStringLiteral(" \"") + SourceWord(t.text(NOM, 1).trimmed())
               + QStringLiteral("\"  )"));
    }
}

void WriteAtis(SourceWriter &w)
{
    using namespace rows::ati;
    const SceneryDocument &doc = w.doc();
    for (int i = 1; i <= doc.count(ObjectKind::Ati); ++i) {
        // Two blank lines come before the first ATIS only. With no ATIS, nothing is written.
        if (i == 1) {
            w.line(" ");
            w.line(" ");
        }
        const PropertyTable &t = doc.object(ObjectKind::Ati, i)->rows;
        const SourceWriter::Position at = positionOf(w, t);
        const double km = RoundHalfEven(ToMetres(t.cell(PORTEE, 1), t.cell(PORTEE, 2)) / 1000);
        // The message is a quoted string: blanks stay blanks.
        QString message = SourceWord(t.text(TEXTE, 1));
        // Any underscore in the formed text is written as a blank inside the quotes.
        message.replace(u'_', u' ');
        QString runways;
        for (int c = 1; c <= 4; ++c)
            runways += word(t, PISTES, c, "00") + u' ';
        w.line(QStringLiteral("Atis( ") + PlainNumber(km) + u' ' + at.latitude + u' ' + at.longitude + u' '
               + PlainNumber(t.number(FREQUENCE, 1)) + u' ' + runways + u'"' + message + QStringLiteral("\" )"));
    }
}

void WriteVor(SourceWriter &w)
{
    using namespace rows::vor;
    const SceneryDocument &doc = w.doc();
    // The scene's CORMAG and the rounded field altitude are the same for every VOR, so they are
    // formed once, before the loop.
    const QString magVar = PlainNumber(doc.scene().number(rows::scene::CORMAG, 1));
    const QString field = PlainNumber(RoundHalfEven(w.fieldAltitudeMetres()));
    for (int i = 1; i <= doc.count(ObjectKind::Vor); ++i) {
        if (i == 1) {
            w.line(" ");
            w.line(" ");
        }
        const PropertyTable &t = doc.object(ObjectKind::Vor, i)->rows;
        const SourceWriter::Position at = positionOf(w, t);
        // DME marked O adds 1 and TACAN marked O adds 2, so both give 3 and neither gives 0.
        const int flags = (startsWithLetter(t, DME, u'O') ? 1 : 0) + (startsWithLetter(t, TACAN, u'O') ? 2 : 0);
        w.line(QStringLiteral("Vor( ") + PlainNumber(t.number(FREQUENCE, 1)) + u' '
               + PlainNumber(nauticalMiles(t, PORTEE)) + u' ' + QString::number(flags) + u' ' + magVar + u' '
               + word(t, NOM, 1, "XXX") + u' ' + word(t, NOM, 2, "NameOfXXX") + u' ' + at.latitude + u' '
               + at.longitude + u' ' + field + QStringLiteral("  0 )"));
    }
}

void WriteNdb(SourceWriter &w)
{
    using namespace rows::ndb;
    const SceneryDocument &doc = w.doc();
    // The field altitude is rounded half to even to whole metres. Every NDB gets the same value.
    const QString field = PlainNumber(RoundHalfEven(w.fieldAltitudeMetres()));
    for (int i = 1; i <= doc.count(ObjectKind::Ndb); ++i) {
        if (i == 1) {
            w.line(" ");
            w.line(" ");
        }
        const PropertyTable &t = doc.object(ObjectKind::Ndb, i)->rows;
        const SourceWriter::Position at = positionOf(w, t);
        w.line(QStringLiteral("Ndb( ") + PlainNumber(t.number(FREQUENCE, 1)) + u' '
               + PlainNumber(nauticalMiles(t, PORTEE)) + u' ' + word(t, NOM, 1, "XXX") + u' '
               + word(t, NOM, 2, "NameOfXXX") + u' ' + at.latitude + u' ' + at.longitude + u' ' + field
               + QStringLiteral("  )"));
    }
}

void WriteRefuelZone(SourceWriter &w)
{
    // Reads the first Fue object without a check, so this function must only be called when the
    // design has one.
    const PropertyTable &t = w.doc().object(ObjectKind::Fue, 1)->rows;
    w.line(" ");
    w.line(";       refueling zone");
    // The half width in whole metres bounds both range tests: a LARGEUR of 250 m gives "-250 250
    // )".
    const double half = RoundHalfEven(ToMetres(t.cell(rows::fue::LARGEUR, 1), t.cell(rows::fue::LARGEUR, 2)));
    const QString ref = w.referenceText(t.number(rows::POSX, 1), t.number(rows::POSY, 1));
    const QString test = PlainNumber(0 - half) + u' ' + PlainNumber(half) + QStringLiteral("  )");
    w.line(QStringLiteral("Area(  5  ") + ref + QStringLiteral("   10 )"));
    // The :TagPoly label written after SetVar is the target named by RefPoint and by both
    // IfVarRange lines, and it must come before EndA.
    w.line(QStringLiteral("    RefPoint( 7  :TagPoly  1 ") + ref + QStringLiteral("  )"));
    w.line(QStringLiteral("    IfVarRange(  :TagPoly 37E  ") + test);
    w.line(QStringLiteral("    IfVarRange(  :TagPoly 386  ") + test);
    w.line("    SetVar(  288  1  )");
    w.line(":TagPoly");
    w.line("EndA");
}

void WriteStationModels(SourceWriter &w)
{
    struct Station
    {
        ObjectKind kind;
        int visibleRow;
        const char *label;
        const char *model;
    };
    // NDB stations use the same model file as VOR stations.
    static constexpr Station kStations[] = {
        {ObjectKind::Ati, rows::ati::VISIBLE, "Atis ", "/API/veldrati.api"},
        {ObjectKind::Vor, rows::vor::VISIBLE, "Vor ", "/API/veldrvor.api"},
        {ObjectKind::Ndb, rows::ndb::VISIBLE, "Ndb ", "/API/veldrvor.api"},
    };
    const SceneryDocument &doc = w.doc();
    for (const Station &s : kStations) {
        for (int i = 1; i <= doc.count(s.kind); ++i) {
            const PropertyTable &t = doc.object(s.kind, i)->rows;
            // A station whose VISIBLE cell begins with N gets no model. Any other cell, empty
            // included, gets one.
            if (startsWithLetter(t, s.visibleRow, u'N'))
                continue;
            const QString folder = w.programFolder();
            // An empty program folder ends the whole function, so no model is written for any
            // later station of any kind.
            if (folder.isEmpty())
                return;
            const SourceWriter::Position at = positionOf(w, t);
            w.line("  ");
            w.line(QStringLiteral(";       ") + QLatin1String(s.label) + QString::number(i));
            w.line(QStringLiteral("Macro(  ") + folder + QLatin1String(s.model) + QStringLiteral("  ") + at.latitude
                   + QStringLiteral("  ") + at.longitude + QStringLiteral("  )"));
        }
    }
}

} // namespace veldrin
