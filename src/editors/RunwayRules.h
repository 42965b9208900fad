#pragma once

// The runway editor's rules that need no window: the runway number a heading
// gives, the numbers of the two ends shown in the option dialogs, and what
// each option dialog shows of the runway's rows and refuses on OK.

#include "model/PropertyTable.h"

#include <QString>
#include <QStringView>

#include <array>
#include <span>
#include <vector>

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

// ---------------------------------------------------------------------------
// The option dialogs. Each is made of parts (mostly the two ends); a part is
// on when its rows say so (its dialog opens with its box checked), and OK
// tests the parts that are on, in order, each with the values it shows.

enum class RunwayOption { Threshold, Approach, Ils, Markers, Vasi, Papi, TVasi };
// The options in the order of the runway dialog's buttons.
inline constexpr RunwayOption kRunwayOptions[] = {
    RunwayOption::Threshold, RunwayOption::Approach, RunwayOption::Ils, RunwayOption::Markers,
    RunwayOption::Vasi, RunwayOption::Papi, RunwayOption::TVasi,
};
// How many parts an option dialog has.
int RunwayOptionParts(RunwayOption option);

// One refusal of an option dialog's OK: the field of the part (see each
// dialog's fields below) and the text of the error box, titled "Veldrin"
// when `plainTitle`, else with the program's error title.
struct OptionRefusal
{
    int field = 0;
    const char *message = nullptr;
    bool plainTitle = true;
};
using OptionRefusals = std::vector<OptionRefusal>;

// A length as a text and the item of its unit box.
struct LengthText
{
    QString text;
    int unit = 0;
};

// Thresholds: per end, a displaced threshold and a stopway, each empty or a
// length. A stored length of "0" is shown empty.
enum ThresholdField { ThresholdDisplaced, ThresholdStopway };
struct ThresholdPart
{
    LengthText displaced;
    LengthText stopway;
};
int ThresholdRow(int end);
bool ThresholdPartOn(const PropertyTable &rows, int end);
ThresholdPart ThresholdPartShown(const PropertyTable &rows, int end);
OptionRefusals ThresholdPartRefusals(const ThresholdPart &part);

// Approach lights: both ends always; the strobes (field 0) from 0 to 15.
int ApproachRow(int end);
QString ApproachStrobesShown(const PropertyTable &rows, int end);
OptionRefusals ApproachPartRefusals(const QString &strobes);

// ILS per end: frequency, glide angle, range, ID and name.
enum IlsField { IlsFrequency, IlsAngle, IlsRange, IlsIdent, IlsName };
struct IlsPart
{
    QString frequency;
    QString angle;
    LengthText range;
    QString ident;
    QString name;
};
int IlsRow(int end);
int IlsRangeRow(int end);
bool IlsPartOn(const PropertyTable &rows, int end);
IlsPart IlsPartShown(const PropertyTable &rows, int end);
// Before OK tests it, an empty glide angle becomes "0".
void TidyIlsPart(IlsPart &part);
OptionRefusals IlsPartRefusals(const IlsPart &part);

// Marker beacons: six parts (IM, MM, OM of end 1, then of end 2), each a
// distance (field 0) from 0 to 20 km.
int MarkerRow(int part);
bool MarkerPartOn(const PropertyTable &rows, int part);
LengthText MarkerPartShown(const PropertyTable &rows, int part);
OptionRefusals MarkerPartRefusals(const LengthText &distance);

// VASI, PAPI and T-VASI: per end a type and a glide angle (field 0) from 1
// to 10 degrees; an empty or "0" angle is shown as 3.
enum class SlopeStart {
    SetAndNotZero,       // c1 neither empty nor "0"
    SetAndAngleNotZero,  // c1 not empty and c2 not "0"
};
struct SlopeLights
{
    const char *caption;
    int row1;
    int row2;
    std::array<const char *, 3> items;   // the type box; nullptr ends the list
    std::array<const char *, 3> codes;   // the c1 code of each item
    int angleColumn;
    SlopeStart start;
    bool bars;                           // also writes c2 "B" and c4 "D"
    const char *message;
};
// The lights of Vasi, Papi or TVasi.
const SlopeLights &SlopeLightsOf(RunwayOption option);
int SlopeRow(const SlopeLights &lights, int end);
bool SlopePartOn(const SlopeLights &lights, const PropertyTable &rows, int end);
QString SlopeAngleShown(const SlopeLights &lights, const PropertyTable &rows, int end);
OptionRefusals SlopePartRefusals(const SlopeLights &lights, const QString &angle);

// The object name of a field of an option dialog's part.
QString RunwayOptionControl(RunwayOption option, int part, int field);

// Whether a part of an option is on in the runway's rows, and the refusals
// OK would give with the values it shows (none for a part that is off).
bool RunwayOptionPartOn(RunwayOption option, const PropertyTable &rows, int part);
OptionRefusals RunwayOptionPartRefusals(RunwayOption option, const PropertyTable &rows, int part);

} // namespace veldrin
