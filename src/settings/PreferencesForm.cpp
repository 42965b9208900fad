#include "PreferencesForm.h"

#include "model/Numbers.h"
#include "model/ProcessRunner.h"


#include <cmath>
#include <optional>

namespace veldrin {

namespace {

constexpr int kMinGrid = 100;
constexpr int kMaxGrid = 10000;      // exclusive
constexpr int kMaxStep = 32766;      // hundredths of a metre; steps were 16-bit

// Blanks around a folder and one trailing separator go ("/" itself stays).
QString trimmedFolder(const QString &folder)
{
    QString f = folder.trimmed();
    if (f.size() > 1 && (f.endsWith(u'\\') || f.endsWith(u'/')))
        f.chop(1);
    return f;
}

// A typed number; none when the text is not a number as a whole.
std::optional<double> typedNumber(const QString &text)
{
    if (!IsNumericText(text))
        return std::nullopt;
    const double v = ParseNumber(text);
    if (!std::isfinite(v))
        return std::nullopt;
    return v;
}

// A typed step in hundredths of a metre, when it is one the keys can take.
std::optional<int> typedStep(const QString &text)
{
    const std::optional<double> metres = typedNumber(text);
    if (!metres)
        return std::nullopt;
    const double hundredths = RoundHalfEven(*metres * 100.0);
    if (!(hundredths >= 1.0 && hundredths <= double(kMaxStep)))
        return std::nullopt;
    return int(hundredths);
}

PreferencesFormResult refused(PreferencesField field, const QString &message)
{
    return PreferencesFormResult{false, field, message};
}

} // namespace

QString GridSpaceText(int gridSpace)
{
    return QString::number(gridSpace < kMinGrid ? 1000 : gridSpace);
}

QString StepText(int hundredths)
{
    QString text = QString::number(hundredths / 100.0, 'f', 2);
    // Two decimals only where the step has them: 250 is "2.5", 100 is "1.0".
    if (text.endsWith(u'0'))
        text.chop(1);
    return text;
}

QString GridSpaceMessage()
{
    return QStringLiteral("Grid distance value must be numeric, greater or equal than 100 and less than 10000 meters.");
}

QString StepMessage()
{
    return QStringLiteral("Keyboard step value must be numeric, greater than 0 and less than 327.67 meters.");
}

QString ToolTimeLimitMessage()
{
    return QStringLiteral("Time limit value must be a whole number of seconds from 0 (no limit) to %1.")
        .arg(kMaxToolTimeLimit);
}

QString MissingEditorMessage(const QString &path)
{
    return path + QStringLiteral(" : this file doesn't exist.");
}

bool ProgramFound(const QString &programText)
{
    // Read as the editor is started: the program, then its arguments.
    const QStringList words = SplitProgramText(programText);
    if (words.isEmpty())
        return false;
    const StartProblem problem = ProgramStartProblem(words.first());
    return problem != StartProblem::Missing && problem != StartProblem::NotRunnable;
}

PreferencesForm FormFromPreferences(const Preferences &prefs)
{
    PreferencesForm f;
    f.AutoSaveFlag = prefs.AutoSaveFlag;
    f.AutoReloadFlag = prefs.AutoReloadFlag;
    f.AutoBackupFlag = prefs.AutoBackupFlag;
    f.AutoEditScenery = prefs.AutoEditScenery;
    f.PanArrowFlag = prefs.PanArrowFlag;
    f.ShiftIncr = StepText(prefs.ShiftIncr);
    f.CtrlIncr = StepText(prefs.CtrlIncr);
    f.AltIncr = StepText(prefs.AltIncr);

    f.FSVersion = prefs.FSVersion >= 0 && prefs.FSVersion <= 4 ? prefs.FSVersion : 3;
    f.ColorScheme = prefs.ColorScheme >= 0 && prefs.ColorScheme <= 2 ? prefs.ColorScheme : 0;
    f.ShowGrid = prefs.ShowGrid;
    f.GridSpace = prefs.ShowGrid ? GridSpaceText(prefs.GridSpace) : QString();
    f.ShowScrollBars = prefs.ShowScrollBars;
    f.ShowLatLong = prefs.ShowLatLong;
    f.ShowNav = prefs.ShowNav;
    f.ShowRoads = prefs.ShowRoads;
    f.ShowTexture = prefs.ShowTexture;
    f.ShowPoints = prefs.ShowPoints;
    f.ShowPolygons = prefs.ShowPolygons;
    f.ShowExclude = prefs.ShowExclude;
    f.ShowFlatten = prefs.ShowFlatten;
    f.ShowColor = prefs.ShowColor;

    f.FSDirectory = prefs.FSDirectory;
    f.BGLDirectory = prefs.BGLDirectory;
    f.COMPILERDirectory = prefs.COMPILERDirectory;
    f.LINKERDirectory = prefs.LINKERDirectory;
    f.DISASSEMBLERDirectory = prefs.DISASSEMBLERDirectory;
    f.MACRODirectory = prefs.MACRODirectory;
    f.TextEditor = prefs.TextEditor;
    f.RunnerCommand = prefs.RunnerCommand;
    f.ToolTimeLimit = QString::number(qBound(0, prefs.ToolTimeLimit, kMaxToolTimeLimit));
    f.TORVEXSwitch = prefs.TORVEXSwitch;
    f.TorvlinkSwitch = prefs.TorvlinkSwitch;
    return f;
}

PreferencesFormResult ApplyPreferencesForm(const PreferencesForm &form, Preferences &prefs)
{
    Preferences p = prefs;

    // 1. The grid distance.
    if (form.ShowGrid) {
        const std::optional<double> grid = typedNumber(form.GridSpace);
        if (!grid || *grid < kMinGrid || *grid >= kMaxGrid)
            return refused(PreferencesField::GridSpace, GridSpaceMessage());
        p.GridSpace = qBound(kMinGrid, int(RoundHalfEven(*grid)), kMaxGrid - 1);
    } else {
        p.GridSpace = 0;
    }
    p.ShowGrid = form.ShowGrid;

    // 2. The text editor: a program, possibly with arguments.
    QString editor = form.TextEditor.trimmed();
    if (editor.isEmpty())
        editor = DefaultTextEditor();
    if (!ProgramFound(editor))
        return refused(PreferencesField::TextEditor, MissingEditorMessage(editor));
    p.TextEditor = editor;

    // 3. The keyboard steps.
    const struct
    {
        const QString &text;
        int &step;
        PreferencesField field;
    } steps[] = {
        {form.ShiftIncr, p.ShiftIncr, PreferencesField::ShiftIncr},
        {form.CtrlIncr, p.CtrlIncr, PreferencesField::CtrlIncr},
        {form.AltIncr, p.AltIncr, PreferencesField::AltIncr},
    };
    for (const auto &s : steps) {
        const std::optional<int> step = typedStep(s.text);
        if (!step)
            return refused(s.field, StepMessage());
        s.step = *step;
    }

    // 4. The time limit of the outside tools.
    const std::optional<double> limit = typedNumber(form.ToolTimeLimit);
    if (!limit || *limit != std::floor(*limit) || *limit < 0 || *limit > kMaxToolTimeLimit)
        return refused(PreferencesField::ToolTimeLimit, ToolTimeLimitMessage());
    p.ToolTimeLimit = int(*limit);

    // 5. Everything else as typed or checked.
    p.AutoSaveFlag = form.AutoSaveFlag;
    p.AutoReloadFlag = form.AutoReloadFlag;
    p.AutoBackupFlag = form.AutoBackupFlag;
    p.AutoEditScenery = form.AutoEditScenery;
    p.PanArrowFlag = form.PanArrowFlag;
    p.FSVersion = qBound(0, form.FSVersion, 4);
    p.ColorScheme = qBound(0, form.ColorScheme, 2);
    p.ShowScrollBars = form.ShowScrollBars;
    p.ShowLatLong = form.ShowLatLong;
    p.ShowNav = form.ShowNav;
    p.ShowRoads = form.ShowRoads;
    p.ShowTexture = form.ShowTexture;
    p.ShowPoints = form.ShowPoints;
    p.ShowPolygons = form.ShowPolygons;
    p.ShowExclude = form.ShowExclude;
    p.ShowFlatten = form.ShowFlatten;
    p.ShowColor = form.ShowColor;
    p.FSDirectory = trimmedFolder(form.FSDirectory);
    p.BGLDirectory = trimmedFolder(form.BGLDirectory);
    p.MACRODirectory = trimmedFolder(form.MACRODirectory);
    p.COMPILERDirectory = form.COMPILERDirectory;
    p.LINKERDirectory = form.LINKERDirectory;
    p.DISASSEMBLERDirectory = form.DISASSEMBLERDirectory;
    p.RunnerCommand = form.RunnerCommand.trimmed();
    p.TORVEXSwitch = form.TORVEXSwitch;
    p.TorvlinkSwitch = form.TorvlinkSwitch;

    prefs = p;
    return {};
}

} // namespace veldrin
