// The about boxes' and the start-up window's texts.

#include "mapview/session/AboutTexts.h"

#include "model/Version.h"

#include <gtest/gtest.h>

using namespace veldrin;

// Each of the three boxes has its own menu title and the same version line and address, a product
// text and a role that fits on one line.
TEST(AboutTexts, EachBoxHasItsMenuTitleTheVersionARoleAndTheAddress)
{
    const std::pair<AboutBox, const char *> boxes[] = {
        {AboutBox::Veldrin, "About Veldrin..."},
        {AboutBox::Torvex, "About TORVEX..."},
        {AboutBox::FreeScScDis, "About FreeSC and ScDIS..."},
    };
    for (const auto &[box, title] : boxes) {
        const AboutText t = AboutTexts(box);
        EXPECT_EQ(t.title, QString::fromLatin1(title));
        EXPECT_EQ(t.version, QStringLiteral("Veldrin Version 2.6 Build 82"));
        EXPECT_FALSE(t.product.isEmpty());
        EXPECT_FALSE(t.role.isEmpty());
        EXPECT_FALSE(t.role.contains(u'\n'));
        EXPECT_EQ(t.address, QStringLiteral("https://veldrin.example.org"));
    }
}

// The error number appears once in the English sentence and once in the French one, split by a
// blank line.
TEST(SplashMissingText, NamesThePictureAndTheErrorNumberInBothLanguages)
{
    EXPECT_EQ(SplashMissingText(53),
              QStringLiteral("The file resource/start1.png is missing in your Veldrin folder (53). Please reinstall "
                             "Veldrin.\n\nLe File resource/start1.png est absent de votre dossier Veldrin (53). "
                             "Veuillez réinstaller Veldrin."));
}
