#pragma once

#include <QString>

namespace veldrin {

// The existing file `name` in `folder`, found without regard to letter case; a
// name may hold several components separated by "/". Empty when there is none.
QString FindFileIgnoringCase(const QString &folder, const QString &name);

// The TYPE of a 3D object as read from a design file. A macro reference ("@" and
// a path) is made absolute:
// - "@/..." is already absolute and stays as it is;
// - a Windows path of an older design ("@C:\..." or "@\...") is looked up by its
//   file name in the design folder, then in the macro folder, without regard to
//   letter case; it stays as it is when neither has it;
// - any other path is relative to the design folder ("\" read as "/"), and its
//   components are matched without regard to letter case when the file exists
//   with other case.
// Other types are returned unchanged.
QString ResolveMacroType(const QString &type, const QString &designFolder, const QString &macroFolder);

} // namespace veldrin
