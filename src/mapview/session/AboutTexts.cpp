/*
 * Builds the fixed texts of the Help menu's about boxes, of the start-up window, and of the
 * message shown when the start-up picture is missing. Every about box shares the version line,
 * made from VersionText, and the web address; the switch fills in only the title, heading and role
 * line of the chosen box. Each call returns new strings and keeps no state.
 */
#include "mapview/session/AboutTexts.h"

#include "model/Version.h"

namespace veldrin {

AboutText AboutTexts(AboutBox box)
{
    AboutText t;
    t.version = QStringLiteral("Veldrin ") + VersionText();
    t.address = QString::fromLatin1(VeldrinWebAddress);
    // A value outside the three listed boxes leaves title, product and role empty.
    switch (box) {
    case AboutBox::Veldrin:
        t.title = QStringLiteral("About Veldrin...");
        t.product = QStringLiteral("Veldrin");
        t.role = QStringLiteral("Lays out airfield scenery for FS5.1 to FS2000 and Combat Flight Simulator.");
        break;
    case AboutBox::Torvex:
        t.title = QStringLiteral("About TORVEX...");
        t.product = QStringLiteral("TORVEX");
        t.role = QStringLiteral("The outside scenery assembler: it builds the BGL file from the source Veldrin writes.");
        break;
    case AboutBox::FreeScScDis:
        t.title = QStringLiteral("About FreeSC and ScDIS...");
        t.product = QStringLiteral("FreeSC and ScDIS");
        t.role = QStringLiteral(
            "Outside tools: FreeSC compiles scenery source, ScDIS turns BGL files into source for the import.");
        break;
    }
    return t;
}

SplashText SplashTexts()
{
    return {QStringLiteral("Veldrin"), VersionText(), QStringLiteral("Veldrin Example Field")};
}

QString SplashMissingText(int errorNumber)
{
    const QString file = QString::fromLatin1(SplashPictureFile);
    const QString number = QString::number(errorNumber);
    // The English text comes first, then a blank line, then the French; both name the picture file
    // and the same error number.
    return QStringLiteral("The file ") + file + QStringLiteral(" is missing in your Veldrin folder (") + number
           + QStringLiteral("). Please reinstall Veldrin.") + QStringLiteral("\n\n") + QStringLiteral("Le File ")
           + file + QStringLiteral(" est absent de votre dossier Veldrin (") + number
           + QStringLiteral("). Veuillez réinstaller Veldrin.");
}

} // namespace veldrin
