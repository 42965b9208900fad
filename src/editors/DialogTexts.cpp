/*
 * Returns the shared dialog button captions, with & marking each accelerator; only Cancel and Help
 * change with the language.
 */
#include "DialogTexts.h"

namespace veldrin {

QString OkCaption()
{
    return QStringLiteral("&Ok");
}

QString CancelCaption(bool french)
{
    return french ? QStringLiteral("&Annuler") : QStringLiteral("&Cancel");
}

QString HelpCaption(bool french)
{
    return french ? QStringLiteral("A&ide") : QStringLiteral("&Help");
}

} // namespace veldrin
