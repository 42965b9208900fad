/*
 * Checks the distribution list, the lines that name each file a design needs to ship, together
 * with the texture lookup behind it and the window's wording for each language. The Distribution
 * fixture builds each test on an empty SceneryDocument and a temporary folder. Its Preferences
 * point the simulator folder at fs and the scenery folder at fs/Scenery, and only one texture is
 * installed. The tests fill the document through the helpers below, then compare DistributionList
 * or DistributionTextures output line by line. Textures that FindInstalledTexture cannot locate
 * carry a **MISSING** suffix.
 */
#include "PipelineSupport.h"

#include "generator/BuildPipeline.h"
#include "model/Catalogue.h"
#include "model/PropertyRows.h"
#include "model/SceneryDocument.h"
#include "settings/Preferences.h"

#include <memory>

using namespace veldrin;
using namespace pipetest;

namespace {

// Appends a road object and returns its index. The colour cell is written only for a non-empty
// colour, so the default leaves that cell as the new object has it.
int addRoad(SceneryDocument &doc, double width, const QString &type, const QString &colour = {})
{
    const int n = doc.appendObject(ObjectKind::Rte);
    doc.setCell(ObjectKind::Rte, n, rows::rte::LARGEUR, 1, Cell(width));
    doc.setCell(ObjectKind::Rte, n, rows::rte::TYPE, 1, Cell(type));
    if (!colour.isEmpty())
        doc.setCell(ObjectKind::Rte, n, rows::rte::COULEUR, 1, Cell(colour));
    return n;
}

void addPolygon(SceneryDocument &doc, const QString &texture)
{
    const int n = doc.appendObject(ObjectKind::Pol);
    doc.setCell(ObjectKind::Pol, n, rows::pol::TEXTURE, 1, Cell(texture));
}

// The first catalogue macro that uses textures.
int texturedCatalogueEntry()
{
    // Scans the catalogue from kFirstCatalogueMacro up to, but not including, kCatalogueSize. It
    // returns -1 when no entry lists a texture, and EveryGroupInItsOrder stops on that with
    // ASSERT_GE.
    for (int e = kFirstCatalogueMacro; e < kCatalogueSize; ++e)
        if (CatalogueTextureFiles(e).size() >= 1)
            return e;
    return -1;
}

class Distribution : public ::testing::Test
{
protected:
    Distribution()
    {
        // The document is cleared first so each test starts from an empty design.
        ClearDocument(doc);
        prefs = DefaultPreferences(dir.path());
        prefs.FSDirectory = dir.filePath("fs");
        prefs.BGLDirectory = dir.filePath("fs/Scenery");
        QDir().mkpath(prefs.BGLDirectory);
        // veldr001.oav is the only installed texture, so every other texture name in these tests
        // is expected with **MISSING**.
        testsupport::writeFileBytes(dir.filePath("fs/Texture/veldr001.oav"), "x");
    }

    QTemporaryDir dir;
    SceneryDocument doc;
    Preferences prefs;
};

} // namespace

TEST_F(Distribution, TheFilesOfAPlainDesign)
{
    // With nothing in the design, only the Bgl group appears, named after the design file with
    // .bgl in place of .vdn.
    EXPECT_EQ(DistributionList(doc, "lfpg.vdn", prefs),
              (QStringList{" Files to be distributed :", " ", "   Bgl                  : lfpg.bgl", " "}));
}

TEST_F(Distribution, EveryGroupInItsOrder)
{
    // These exclusion and flatten settings account for the lfpg_exc.bgl and lfpg.xcl lines in the
    // expected list.
    doc.scene().set(rows::scene::EXCLUSION, 1, Cell(2));
    doc.scene().set(rows::scene::EXCLUSION, 2, Cell(QStringLiteral("KM")));
    doc.fs2000.flattenFlag = 1;

    // Seven roads yield four texture lines below. The coloured road and the road with zero width
    // add none.
    addRoad(doc, 10, "ROUTE");
    addRoad(doc, 10, "fleuve");
    addRoad(doc, 10, "FS2KRAIL");
    addRoad(doc, 10, "myroad.bmp");
    addRoad(doc, 10, "ROUTENUIT");
    addRoad(doc, 10, "ROUTE", "0F");   // coloured: no texture
    addRoad(doc, 0, "other.bmp");      // no width: no texture
    // grass.bmp is listed once although two polygons use it, and the polygon with an empty texture
    // adds no line.
    addPolygon(doc, "grass.bmp");
    addPolygon(doc, "grass.bmp");
    addPolygon(doc, "");
    addPolygon(doc, "water.bmp");

    const int entry = texturedCatalogueEntry();
    ASSERT_GE(entry, 0);
    const QStringList catalogueTextures = CatalogueTextureFiles(entry);
    // Two objects share one lowercased catalogue code, yet each of that entry's textures is
    // expected only once.
    for (int i = 0; i < 2; ++i) {
        const int n = doc.appendObject(ObjectKind::P3d);
        doc.setCell(ObjectKind::P3d, n, rows::p3d::TYPE, 1, Cell(Catalogue().entries[size_t(entry)].code.toLower()));
    }
    const int user = doc.appendObject(ObjectKind::P3d);
    doc.setCell(ObjectKind::P3d, user, rows::p3d::TYPE, 1, Cell(QStringLiteral("@api/tower.api")));
    auto macro = std::make_shared<MacroDescription>();
    // Six texture slots: the empty ones are skipped and the repeated tower.bmp is listed once.
    macro->textures = {"tower.bmp", "", "roof.bmp", "tower.bmp", "", ""};
    doc.object(ObjectKind::P3d, user)->cache.macro = macro;

    QStringList expected{" Files to be distributed :",
                         " ",
                         "   Bgl                  : lfpg.bgl",
                         "   Bgl (exclude)        : lfpg_exc.bgl",
                         "   Scenery.cfg Entries  : lfpg.xcl",
                         " ",
                         "   Texture (roads)      : veldr001.oav",
                         "   Texture (rivers)     : veldr002.oav  **MISSING**",
                         "   Route Texture (User) : myroad.bmp  **MISSING**",
                         "   Texture (roads)      : veldr001.oav",
                         "   Texture (polygones)  : grass.bmp  **MISSING**",
                         "   Texture (polygones)  : water.bmp  **MISSING**"};
    // A catalogue texture is found only when it matches the installed veldr001.oav, compared
    // without regard to letter case.
    for (const QString &t : catalogueTextures)
        expected << QStringLiteral("   Texture (3D objects) : ") + t
                        + (t.compare(u"veldr001.oav", Qt::CaseInsensitive) == 0 ? QString()
                                                                                 : QStringLiteral("  **MISSING**"));
    expected << "   Texture (User API)   : tower.bmp  **MISSING**"
             << "   Texture (User API)   : roof.bmp  **MISSING**";
    EXPECT_EQ(DistributionList(doc, "lfpg.vdn", prefs), expected);
}

TEST_F(Distribution, MacroTexturesCountOnlyWithAUserMacroObject)
{
    const int n = doc.appendObject(ObjectKind::P3d);
    doc.setCell(ObjectKind::P3d, n, rows::p3d::TYPE, 1, Cell(QStringLiteral("HANGAR1")));
    auto macro = std::make_shared<MacroDescription>();
    macro->textures = {"stray.bmp", "", "", "", "", ""};
    doc.object(ObjectKind::P3d, n)->cache.macro = macro;
    // The cached macro's textures are ignored because the object's type is a catalogue name and
    // not an @-prefixed user macro.
    EXPECT_TRUE(DistributionTextures(doc).empty());
}

TEST_F(Distribution, TexturesAreLookedUpBesideTheSceneryFolderFirst)
{
    // The simulator's own folder, then the Texture folder next to the scenery
    // folder, which wins; names and folders in any letter case.
    prefs.BGLDirectory = dir.filePath("addon/Scenery");
    QDir().mkpath(prefs.BGLDirectory);
    testsupport::writeFileBytes(dir.filePath("fs/Texture/both.bmp"), "x");
    testsupport::writeFileBytes(dir.filePath("addon/TEXTURE/Both.BMP"), "x");
    EXPECT_EQ(FindInstalledTexture("both.bmp", prefs), dir.filePath("addon/TEXTURE/Both.BMP"));
    // Blanks around the name are trimmed and the folder part of a Windows path is dropped before
    // lookup. A blank or unknown name yields an empty path.
    EXPECT_EQ(FindInstalledTexture("  C:\\textures\\veldr001.oav ", prefs), dir.filePath("fs/Texture/veldr001.oav"));
    EXPECT_TRUE(FindInstalledTexture("none.bmp", prefs).isEmpty());
    EXPECT_TRUE(FindInstalledTexture("  ", prefs).isEmpty());
}

TEST(DistributionWindow, TitleAndButtonsByLanguage)
{
    // Language 1 has its own wording, and both 0 and 3 fall back to the other. Button 0 is Ok and
    // button 1 is Help.
    EXPECT_EQ(DistributionListTitle(1), QStringLiteral("Scenery Distribution"));
    EXPECT_EQ(DistributionListTitle(0), QStringLiteral("Scenery distribution"));
    EXPECT_EQ(DistributionListTitle(3), QStringLiteral("Scenery distribution"));
    EXPECT_EQ(DistributionListButtons(1)[1], QStringLiteral("A&ide"));
    EXPECT_EQ(DistributionListButtons(0)[1], QStringLiteral("&Help"));
    EXPECT_EQ(DistributionListButtons(0)[0], QStringLiteral("&Ok"));
}
