/*
 * Builds the text of the object list dialog. ObjectListLines numbers each object of a kind from 1
 * and appends what describe picks for that kind, always from column 1 of the object's rows. Rte
 * and P3d lines get helpers for their kind word and their catalogue name. The titles and the
 * captions are fixed strings, chosen by kind and by language.
 */
#include "mapview/session/ObjectLists.h"

#include "model/Catalogue.h"
#include "model/PropertyRows.h"
#include "model/SceneryDocument.h"

namespace veldrin {

namespace {

// The one language code that gets French captions; every other code gets English.
constexpr int kFrench = 1;

// What follows the number on the line of a road: its kind, then the comment.
QString roadWord(const SceneryDocument &doc, int n)
{
    using namespace rows::rte;
    // Each test reads column 1 of the Rte row, as text or as a number.
    auto cell = [&](int row) { return doc.cell(ObjectKind::Rte, n, row, 1); };
    // The tests run in this order and the first that holds wins: a POLY3D entry makes a 3D object
    // line even when LARGEUR is 0, and a zero LARGEUR beats a COULEUR entry.
    if (!cell(POLY3D).isEmpty())
        return QStringLiteral("3D object line : ");
    if (cell(LARGEUR).number() == 0.0)
        return QStringLiteral("colored line : ");
    if (!cell(COULEUR).isEmpty())
        return QStringLiteral("colored road : ");
    // TYPE is compared in upper case, so "fleuve" and "Fleuve" both give "textured river : ". Any
    // other type, an empty one included, gives "textured road : ".
    const QString type = cell(TYPE).text().toUpper();
    if (type == u"ROUTENUIT")
        return QStringLiteral("textured nightroad : ");
    if (type == u"FLEUVE")
        return QStringLiteral("textured river : ");
    return QStringLiteral("textured road : ");
}

// A macro file's path without its "@", or the catalogue name of the code in the
// language (a code the catalogue does not know stays as written).
QString objectName(const SceneryDocument &doc, int n, int language)
{
    const QString type = doc.cell(ObjectKind::P3d, n, rows::p3d::TYPE, 1).text();
    // A type such as "@house" gives "house".
    if (type.startsWith(u'@'))
        return type.mid(1);
    // Only a code the catalogue finds is translated, and the language then picks the display name.
    if (const std::optional<int> entry = FindCatalogueEntry(type))
        return CatalogueDisplayName(*entry, language);
    return type;
}

QString describe(const SceneryDocument &doc, ObjectKind kind, int n, int language)
{
    auto text = [&](int row) { return doc.cell(kind, n, row, 1).text(); };
    switch (kind) {
    case ObjectKind::Pol: {
        using namespace rows::pol;
        const QString texture = text(TEXTURE);
        // An empty TEXTURE gives " colored : " plus the comment. Otherwise the texture is named,
        // e.g. " textured (grass) : " plus the comment; both start with a space, so the line reads
        // "1  -   colored : ...".
        if (texture.isEmpty())
            return QStringLiteral(" colored : ") + text(COMMENT);
        return QStringLiteral(" textured (") + texture + QStringLiteral(") : ") + text(COMMENT);
    }
    case ObjectKind::Rte: return roadWord(doc, n) + text(rows::rte::COMMENT);
    case ObjectKind::Bat: return text(rows::bat::COMMENT);
    case ObjectKind::P3d: return objectName(doc, n, language) + QStringLiteral(" : ") + text(rows::p3d::COMMENT);
    // A CAP of 270 with the comment "main" gives "270 deg. : main".
    case ObjectKind::Pis: return text(rows::pis::CAP) + QStringLiteral(" deg. : ") + text(rows::pis::COMMENT);
    case ObjectKind::Fue: return text(rows::fue::COMMENT);
    case ObjectKind::Dyn: return text(rows::dyn::TYPE) + QStringLiteral(" : ") + text(rows::dyn::COMMENT);
    case ObjectKind::Pos: return text(rows::pos::NOM) + QStringLiteral(" : ") + text(rows::pos::COMMENT);
    // Ati lines end with the TEXTE cell, where the other kinds end with a comment.
    case ObjectKind::Ati: return text(rows::ati::FREQUENCE) + QStringLiteral(" Mhz : ") + text(rows::ati::TEXTE);
    // Vor and Ndb differ only in the unit and the spacing: "Mhz :  " has two spaces after the
    // colon, "Khz : " has one.
    case ObjectKind::Vor:
        return text(rows::vor::NOM) + QStringLiteral("  ") + text(rows::vor::FREQUENCE) + QStringLiteral(" Mhz :  ")
               + text(rows::vor::COMMENT);
    case ObjectKind::Ndb:
        return text(rows::ndb::NOM) + QStringLiteral("  ") + text(rows::ndb::FREQUENCE) + QStringLiteral(" Khz : ")
               + text(rows::ndb::COMMENT);
    }
    // A kind the switch does not list gives an empty description.
    return {};
}

} // namespace

QStringList ObjectListLines(const SceneryDocument &doc, ObjectKind kind, int language)
{
    QStringList lines;
    // The design has at most one fuel area, listed as object 1.
    const int count = kind == ObjectKind::Fue ? std::min(doc.count(kind), 1) : doc.count(kind);
    // count already has the fuel clamp applied: a Fue count of 3 still gives only "1  -  ...", and
    // a count of 0 gives an empty list. With two Rte objects the lines start "1  -  " and "2  -
    // ".
    lines.reserve(count);
    for (int n = 1; n <= count; ++n)
        lines << QString::number(n) + QStringLiteral("  -  ") + describe(doc, kind, n, language);
    return lines;
}

// Each title is fixed English text, whatever the language; a kind not listed gives an empty title.
QString ObjectListTitle(ObjectKind kind)
{
    switch (kind) {
    case ObjectKind::Pol: return QStringLiteral("Polygon selection");
    case ObjectKind::Rte: return QStringLiteral("Road/line selection");
    case ObjectKind::Bat: return QStringLiteral("Building selection");
    case ObjectKind::P3d: return QStringLiteral("3D object selection");
    case ObjectKind::Pis: return QStringLiteral("Runway selection");
    case ObjectKind::Fue: return QStringLiteral("Fuel area selection");
    case ObjectKind::Dyn: return QStringLiteral("Dynamic object selection");
    case ObjectKind::Pos: return QStringLiteral("Initial location selection");
    case ObjectKind::Ati: return QStringLiteral("Atis selection");
    case ObjectKind::Vor: return QStringLiteral("Vor selection");
    case ObjectKind::Ndb: return QStringLiteral("Ndb selection");
    }
    return {};
}

ObjectListCaptions ObjectListTexts(int language)
{
    // The strings fill the struct in order: select, edit, cancel, help, header. The "&" marks each
    // button's shortcut letter.
    if (language == kFrench)
        return {QStringLiteral("&Sélection"), QStringLiteral("Edition"), QStringLiteral("&Annuler"),
                QStringLiteral("A&ide"), QStringLiteral("N°    Description")};
    return {QStringLiteral("&Select"), QStringLiteral("&Edit Object"), QStringLiteral("&Cancel"),
            QStringLiteral("&Help"), QStringLiteral("#     Comment")};
}

} // namespace veldrin
