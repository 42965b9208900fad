// The lines, titles and captions of the object lists.

#include "mapview/session/ObjectLists.h"

#include "model/PropertyRows.h"
#include "model/SceneryDocument.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <utility>

using namespace veldrin;

namespace {

using Cells = std::initializer_list<std::pair<int, QString>>;

// Appends one object of the kind with the given column-1 cells.
void add(SceneryDocument &doc, ObjectKind kind, Cells cells)
{
    // appendObject returns the new object's number, and the number must be positive. Objects are
    // numbered from 1. If the assertion fails it returns only from add, so the test goes on
    // without the cells.
    const int n = doc.appendObject(kind);
    ASSERT_GT(n, 0);
    // Each pair writes column 1 of one row of object n. Rows that are not listed keep what
    // appendObject gave them.
    for (const auto &[row, text] : cells)
        doc.setCell(kind, n, row, 1, Cell(text));
}

// One row of the table. name labels failures, cells fill object 1 of kind, and language goes to
// ObjectListLines.
struct LineCase
{
    const char *name;
    ObjectKind kind;
    Cells cells;
    // The cases use codes 0, 1 and 5. The French catalogue name comes out for both 1 and 5, while
    // 0 gives the English one.
    int language;
    const char *line;   // the line of object 1
};

} // namespace

TEST(ObjectListLines, EveryKindWritesItsLineForm)
{
    using namespace rows;
    // The cases show how the kind picks the line form. Polygons put three spaces after the dash,
    // and the other kinds put two. For roads, a POLY3D cell wins, width 0 gives a colored line,
    // and a TYPE of routenuit or FLEUVE (in either case) names the texture. Any other TYPE gives
    // "road". For 3D objects, a leading '@' is dropped from a file path. A catalogue code matches
    // in any case, and an unknown code is shown as it stands. ATIS shows TEXTE in place of
    // COMMENT.
    const LineCase cases[] = {
        {"textured polygon", ObjectKind::Pol, {{pol::TEXTURE, "grass.bmp"}, {pol::COMMENT, "Apron"}}, 0,
         "1  -   textured (grass.bmp) : Apron"},
        {"colored polygon", ObjectKind::Pol, {{pol::COULEUR, "12"}, {pol::COMMENT, "Lake"}}, 0,
         "1  -   colored : Lake"},
        {"3D object line", ObjectKind::Rte, {{rte::POLY3D, "&TREE1"}, {rte::LARGEUR, "8"}, {rte::COMMENT, "Trees"}}, 0,
         "1  -  3D object line : Trees"},
        {"width 0", ObjectKind::Rte, {{rte::LARGEUR, "0"}, {rte::COULEUR, "4"}, {rte::COMMENT, "Fence"}}, 0,
         "1  -  colored line : Fence"},
        {"colored road", ObjectKind::Rte, {{rte::LARGEUR, "8"}, {rte::COULEUR, "4"}, {rte::COMMENT, "D12"}}, 0,
         "1  -  colored road : D12"},
        {"night road", ObjectKind::Rte, {{rte::LARGEUR, "8"}, {rte::TYPE, "routenuit"}, {rte::COMMENT, "N1"}}, 0,
         "1  -  textured nightroad : N1"},
        {"river", ObjectKind::Rte, {{rte::LARGEUR, "30"}, {rte::TYPE, "FLEUVE"}, {rte::COMMENT, "Rhine"}}, 0,
         "1  -  textured river : Rhine"},
        {"other texture", ObjectKind::Rte, {{rte::LARGEUR, "8"}, {rte::TYPE, "mytex.bmp"}, {rte::COMMENT, "A"}}, 0,
         "1  -  textured road : A"},
        {"building", ObjectKind::Bat, {{bat::COMMENT, "Terminal"}}, 0, "1  -  Terminal"},
        {"macro file", ObjectKind::P3d, {{p3d::TYPE, "@/home/ann/api/tower.api"}, {p3d::COMMENT, "Tower"}}, 0,
         "1  -  /home/ann/api/tower.api : Tower"},
        {"catalogue, English", ObjectKind::P3d, {{p3d::TYPE, "tourct1"}, {p3d::COMMENT, "North"}}, 0,
         "1  -  Control tower 1 : North"},
        {"catalogue, French", ObjectKind::P3d, {{p3d::TYPE, "TOURCT1"}, {p3d::COMMENT, "Nord"}}, 1,
         "1  -  Tour de contrôle 1 : Nord"},
        {"catalogue, Portuguese", ObjectKind::P3d, {{p3d::TYPE, "TOURCT1"}, {p3d::COMMENT, ""}}, 5,
         "1  -  Tour de contrôle 1 : "},
        {"unknown code", ObjectKind::P3d, {{p3d::TYPE, "NOSUCH"}, {p3d::COMMENT, "x"}}, 0, "1  -  NOSUCH : x"},
        {"runway", ObjectKind::Pis, {{pis::CAP, "268.5"}, {pis::COMMENT, "Main"}}, 0, "1  -  268.5 deg. : Main"},
        {"fuel", ObjectKind::Fue, {{fue::COMMENT, "Pumps"}}, 0, "1  -  Pumps"},
        {"dynamic", ObjectKind::Dyn, {{dyn::TYPE, "TRUCK"}, {dyn::COMMENT, "Fuel truck"}}, 0,
         "1  -  TRUCK : Fuel truck"},
        {"position", ObjectKind::Pos, {{pos::NOM, "Holding point"}, {pos::COMMENT, "West"}}, 0,
         "1  -  Holding point : West"},
        {"atis", ObjectKind::Ati, {{ati::FREQUENCE, "126.2"}, {ati::TEXTE, "Info A"}, {ati::COMMENT, "no"}}, 0,
         "1  -  126.2 Mhz : Info A"},
        {"vor", ObjectKind::Vor, {{vor::NOM, "VDN"}, {vor::FREQUENCE, "113.1"}, {vor::COMMENT, "Main"}}, 0,
         "1  -  VDN  113.1 Mhz :  Main"},
        {"ndb", ObjectKind::Ndb, {{ndb::NOM, "VE"}, {ndb::FREQUENCE, "344"}, {ndb::COMMENT, "Outer"}}, 0,
         "1  -  VE  344 Khz : Outer"},
    };
    // A fresh document for each case keeps the object at number 1, with no objects of other kinds.
    for (const LineCase &c : cases) {
        SCOPED_TRACE(c.name);
        SceneryDocument doc;
        add(doc, c.kind, c.cells);
        // fromUtf8 is needed because expected lines such as the French catalogue name carry
        // non-ASCII characters.
        EXPECT_EQ(ObjectListLines(doc, c.kind, c.language), QStringList{QString::fromUtf8(c.line)});
    }
}

TEST(ObjectListLines, ObjectNIsLineNAndOtherKindsAreLeftOut)
{
    SceneryDocument doc;
    add(doc, ObjectKind::Bat, {{rows::bat::COMMENT, "A"}});
    // The polygon between the buildings must not take a building number, so the third building is
    // still number 3, not 4.
    add(doc, ObjectKind::Pol, {{rows::pol::COMMENT, "P"}});
    add(doc, ObjectKind::Bat, {{rows::bat::COMMENT, "B"}});
    add(doc, ObjectKind::Bat, {{rows::bat::COMMENT, "C"}});
    EXPECT_EQ(ObjectListLines(doc, ObjectKind::Bat, 0),
              (QStringList{"1  -  A", "2  -  B", "3  -  C"}));
    // A kind with no objects yields an empty list, not a list holding an empty line.
    EXPECT_TRUE(ObjectListLines(doc, ObjectKind::Ndb, 0).isEmpty());
}

TEST(ObjectListTitle, EachKindHasItsTitle)
{
    // ObjectListTitle takes only the kind, so the titles are the same in every language.
    const std::pair<ObjectKind, const char *> titles[] = {
        {ObjectKind::Pol, "Polygon selection"},        {ObjectKind::Rte, "Road/line selection"},
        {ObjectKind::Bat, "Building selection"},       {ObjectKind::P3d, "3D object selection"},
        {ObjectKind::Pis, "Runway selection"},         {ObjectKind::Fue, "Fuel area selection"},
        {ObjectKind::Dyn, "Dynamic object selection"}, {ObjectKind::Pos, "Initial location selection"},
        {ObjectKind::Ati, "Atis selection"},           {ObjectKind::Vor, "Vor selection"},
        {ObjectKind::Ndb, "Ndb selection"},
    };
    for (const auto &[kind, title] : titles)
        EXPECT_EQ(ObjectListTitle(kind), QString::fromLatin1(title));
}

TEST(ObjectListTexts, FrenchOnlyForLanguageOne)
{
    // Only code 1 gives the French captions.
    const ObjectListCaptions fr = ObjectListTexts(1);
    EXPECT_EQ(fr.select, QStringLiteral("&Sélection"));
    EXPECT_EQ(fr.edit, QStringLiteral("Edition"));
    EXPECT_EQ(fr.cancel, QStringLiteral("&Annuler"));
    EXPECT_EQ(fr.help, QStringLiteral("A&ide"));
    // "N°" plus four spaces and "#" plus five spaces both put the second word at column 6, so the
    // header's layout is the same in both languages.
    EXPECT_EQ(fr.header, QStringLiteral("N°    Description"));
    // Code 5 gets English captions here, even though object lines in code 5 show the French
    // catalogue names.
    for (int language : {0, 2, 3, 4, 5}) {
        const ObjectListCaptions en = ObjectListTexts(language);
        EXPECT_EQ(en.select, QStringLiteral("&Select"));
        EXPECT_EQ(en.edit, QStringLiteral("&Edit Object"));
        EXPECT_EQ(en.cancel, QStringLiteral("&Cancel"));
        EXPECT_EQ(en.help, QStringLiteral("&Help"));
        EXPECT_EQ(en.header, QStringLiteral("#     Comment"));
    }
}
