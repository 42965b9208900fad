#pragma once

#include <QString>

namespace veldrin {

inline constexpr int VersionMajor = 2;
inline constexpr int VersionMinor = 6;
inline constexpr int VersionRevision = 82;

// "Version 2.6 Build 82"
inline QString VersionText()
{
    return QStringLiteral("Version %1.%2 Build %3").arg(VersionMajor).arg(VersionMinor).arg(VersionRevision);
}

// "Veldrin Version 2.6 Build 82 Error": the usual title of error boxes.
inline QString ErrorTitle()
{
    return QStringLiteral("Veldrin ") + VersionText() + QStringLiteral(" Error");
}

// "Veldrin Version 2.6 Build 82": the usual title of questions.
inline QString QuestionTitle()
{
    return QStringLiteral("Veldrin ") + VersionText();
}

} // namespace veldrin
