#pragma once

// The runway editor's rules that need no window: the runway number a heading
// gives, and the numbers of the two ends shown in the option dialogs.

#include <QString>
#include <QStringView>

namespace veldrin {

// The runway number of a magnetic heading: heading / 10 rounded half to even,
// brought into 1..36 (a heading under 5 degrees gives 36, never 0).
int RunwayIdForHeading(double heading);

// The numbers of a runway's ends, "00" formatted: end 1 is the ID as typed,
// end 2 the opposite end (end 1 + 18, less 36 above 36).
struct RunwayEnds
{
    QString end1;
    QString end2;
};
RunwayEnds RunwayEndsOf(QStringView idText);

} // namespace veldrin
