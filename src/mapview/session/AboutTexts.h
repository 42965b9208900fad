#pragma once

// The texts of the three about boxes of the Help menu and of the start-up
// window.

#include <QString>

namespace veldrin {

enum class AboutBox { Veldrin, Torvex, FreeScScDis };

struct AboutText
{
    QString title;     // the window title, as the menu item reads
    QString product;   // the heading
    QString version;   // "Veldrin " + VersionText
    QString role;      // one line: what the product does for the designer
    QString address;   // the program's web site
};

// The program's web site, shown in the about boxes.
inline constexpr char VeldrinWebAddress[] = "https://veldrin.example.org";

AboutText AboutTexts(AboutBox box);

// The start-up window: the product name, VersionText and the airfield that its
// picture shows.
struct SplashText
{
    QString product;
    QString version;
    QString caption;
};
SplashText SplashTexts();

// The picture of the start-up window, relative to the program's data folder.
inline constexpr char SplashPictureFile[] = "resource/start1.png";

// The message shown (then the program ends) when the start-up picture cannot be
// read, in English and French; errorNumber says why.
QString SplashMissingText(int errorNumber);

} // namespace veldrin
