/*
 * Loads and saves the program's preferences and each design's map view in an INI store through
 * QSettings, and finds the program's data folder. OpenPreferencesStore first strips from the file
 * the lines that DropSerialisedValues flags, then opens the store. ReadPreferences and
 * LoadViewState read one group through GroupReader, which takes the group's keys once and matches
 * names without regard to case, keeping defaults for missing values and, for numbers, damaged
 * ones. WritePreferences and SaveViewState go through GroupWriter and report failure from a sync
 * of the store. Each design's view values sit in a subgroup of the preferences group named by
 * DesignGroupName, so ResetPreferences removes them with the preferences.
 */
#include "Preferences.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QHash>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace veldrin {

namespace {

// Empty until SetProgramFolder fills it; ChooseProgramFolder treats an empty text as no choice, so
// setting "" goes back to searching. ProgramFolder reads it on each call, so a folder set later
// applies from then on.
QString &programFolderOverride()
{
    static QString folder;
    return folder;
}

QString group()
{
    return QString::fromLatin1(kPreferencesGroup);
}

// The leading number of a text: blanks around it ignored, an optional sign,
// digits and an optional decimal part ("." or ","). None when the text does
// not start with a digit after the sign.
std::optional<double> leadingNumber(const QString &text)
{
    const QString t = text.trimmed();
    std::string ascii;
    qsizetype i = 0;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+')) {
        if (t[i] == u'-')
            ascii.push_back('-');
        ++i;
    }
    // Examples: " -12,5 kg" builds "-12.5" and gives -12.5; "+.5" gives 0.5; "-" or "abc" give
    // none; "1e3" stops at "e" and gives 1. A "+" is not copied because strtod does not need it.
    bool digits = false;
    while (i < t.size() && t[i] >= u'0' && t[i] <= u'9') {
        ascii.push_back(char(t[i].unicode()));
        digits = true;
        ++i;
    }
    if (i < t.size() && (t[i] == u'.' || t[i] == u',')) {
        ascii.push_back('.');
        ++i;
        while (i < t.size() && t[i] >= u'0' && t[i] <= u'9') {
            ascii.push_back(char(t[i].unicode()));
            digits = true;
            ++i;
        }
    }
    if (!digits)
        return std::nullopt;
    // The buffer holds only a sign, digits and one point, so strtod reads all of it; a digit run
    // too long for a double gives infinity, which the next test turns into none.
    const double v = std::strtod(ascii.c_str(), nullptr);
    if (!std::isfinite(v))
        return std::nullopt;
    return v;
}

// Halves to even, as stored integers were always rounded.
double roundHalfEven(double v)
{
    // Examples: 2.5 gives floor(3.0) = 3, which is 0.5 above and odd, so 2; 3.5 gives 4, even,
    // kept; -2.5 gives -2, even, kept.
    const double r = std::floor(v + 0.5);
    if (r - v == 0.5 && std::fmod(r, 2.0) != 0.0)
        return r - 1.0;
    return r;
}

std::optional<int> toInt32(double v)
{
    const double r = roundHalfEven(v);
    // Written as a negation so a NaN, which fails both comparisons, also gives none; 3e9 is past
    // the 32-bit range and gives none.
    if (!(r >= double(std::numeric_limits<qint32>::min()) && r <= double(std::numeric_limits<qint32>::max())))
        return std::nullopt;
    return int(r);
}

int clampToInt32(double v)
{
    // Infinities and NaN become 0 rather than failing; a finite value past the range is clamped
    // first, e.g. 1e12 gives 2147483647.
    if (!std::isfinite(v))
        return 0;
    return toInt32(std::clamp(v, double(std::numeric_limits<qint32>::min()),
                              double(std::numeric_limits<qint32>::max())))
        .value_or(0);
}

// The values of one group, looked up by name without regard to case. The
// group's values are taken from the store once: a file holds few of the
// names asked for, and each question to the store costs more than the answer.
class GroupReader
{
public:
    // Keys that differ only in case land in one list under their lower-case name; beginGroup and
    // endGroup are paired so the store's current group is as before.
    GroupReader(QSettings &store, const QString &path)
    {
        store.beginGroup(path);
        const QStringList keys = store.childKeys();
        for (const QString &k : keys)
            m_byLower[k.toLower()].push_back({k, store.value(k)});
        store.endGroup();
    }

    std::optional<QString> text(const char *name) const
    {
        // Names are ASCII: one buffer holds each in lower case.
        const QLatin1StringView wanted(name);
        // m_lower is mutable so this const lookup can reuse one buffer for every name.
        m_lower.resize(wanted.size());
        for (qsizetype i = 0; i < wanted.size(); ++i)
            m_lower[i] = QChar(wanted[i]).toLower();
        const auto it = m_byLower.constFind(m_lower);
        if (it == m_byLower.cend())
            return std::nullopt;
        // The exact spelling first, then the first other spelling of the name.
        const Spelling *chosen = &it->front();
        // Example: with keys "language" and "Language", asking for "Language" picks the second;
        // asking for "LANGUAGE" picks the first in the list.
        for (const Spelling &s : *it)
            if (s.name == wanted) {
                chosen = &s;
                break;
            }
        const QVariant &v = chosen->value;
        // The INI reader turns an unquoted value holding commas into a string list; joining with
        // ", " gives one text back, e.g. "a, b" read as ["a","b"] returns "a, b".
        if (v.metaType().id() == QMetaType::QStringList)
            return v.toStringList().join(QStringLiteral(", "));
        return v.toString();
    }

    QString text(const char *name, const QString &fallback) const
    {
        return text(name).value_or(fallback);
    }

    // An integer within [low, high]; the fallback when missing or damaged.
    int integer(const char *name, int fallback, int low = std::numeric_limits<int>::min(),
                int high = std::numeric_limits<int>::max()) const
    {
        // Examples: "12.5" gives 12 and "13.5" gives 14 (half to even); "70000" for a range of
        // 0..5, "abc" or a missing name give the fallback.
        const std::optional<QString> t = text(name);
        if (!t)
            return fallback;
        const std::optional<double> n = leadingNumber(*t);
        if (!n)
            return fallback;
        const std::optional<int> i = toInt32(*n);
        if (!i || *i < low || *i > high)
            return fallback;
        return *i;
    }

    bool flag(const char *name, bool fallback) const
    {
        // "0" and "0.0" are false, "-1" and "2.5" true; "true" has no leading number and gives the
        // fallback.
        const std::optional<QString> t = text(name);
        if (!t)
            return fallback;
        const std::optional<double> n = leadingNumber(*t);
        if (!n)
            return fallback;
        return *n != 0;
    }

private:
    struct Spelling
    {
        QString name;
        QVariant value;
    };
    QHash<QString, std::vector<Spelling>> m_byLower;  // lower-case name -> its spellings in the file's order
    mutable QString m_lower;
};

// Writes values into one group, dropping other spellings of the same name.
class GroupWriter
{
public:
    // The key list is taken once, at construction, and serves every set() to find other spellings;
    // writes then use full paths, so no group stays open.
    GroupWriter(QSettings &store, const QString &path) : m_store(store), m_path(path)
    {
        m_store.beginGroup(path);
        m_keys = m_store.childKeys();
        m_store.endGroup();
    }

    void set(const char *name, const QVariant &value)
    {
        const QString key = QString::fromLatin1(name);
        // Removing e.g. "autosaveflag" before writing "AutoSaveFlag" leaves one entry per name in
        // the file.
        for (const QString &k : std::as_const(m_keys))
            if (k != key && k.compare(key, Qt::CaseInsensitive) == 0)
                m_store.remove(m_path + u'/' + k);
        m_store.setValue(m_path + u'/' + key, value);
    }
    void setText(const char *name, const QString &value) { set(name, value); }
    void setInt(const char *name, int value) { set(name, value); }
    // Written as 1 or 0, which flag() reads back through leadingNumber.
    void setFlag(const char *name, bool value) { set(name, value ? 1 : 0); }

private:
    QSettings &m_store;
    QString m_path;
    QStringList m_keys;
};

// Blanks around a folder and one trailing separator go.
QString trimmedFolder(const QString &folder)
{
    // The size test keeps "/" as the root; only one separator goes, so "/opt/fs//" becomes
    // "/opt/fs/".
    QString f = folder.trimmed();
    if (f.size() > 1 && (f.endsWith(u'\\') || f.endsWith(u'/')))
        f.chop(1);
    return f;
}

QString keyName(const char *prefix, int number)
{
    return QString::fromLatin1(prefix) + QString::number(number);
}

bool storeOk(QSettings &store)
{
    // sync writes pending changes to the file; status then reports an error from that write or an
    // earlier access.
    store.sync();
    return store.status() == QSettings::NoError;
}

} // namespace

void SetProgramFolder(const QString &folder)
{
    programFolderOverride() = folder;
}

QString ChooseProgramFolder(const QString &chosen, const QString &programDir, const QString &installedDir)
{
    // A chosen folder wins even when it does not exist.
    if (!chosen.isEmpty())
        return chosen;
    // A data folder is known by its resource/ folder, which the start-up
    // needs (the texture header).
    auto holdsResources = [](const QString &folder) {
        return QFileInfo(folder + QStringLiteral("/resource")).isDir();
    };
    // cleanPath resolves the "..": a programDir of "/usr/bin" gives "/usr/share/veldrin".
    const QString share = QDir::cleanPath(programDir + QStringLiteral("/../share/veldrin"));
    if (holdsResources(share))
        return share;
    if (holdsResources(programDir))
        return programDir;
    if (!installedDir.isEmpty() && QFileInfo(installedDir).isDir())
        return installedDir;
    return programDir;
}

QString ProgramFolder()
{
#ifdef VELDRIN_DATA_DIR
    const QString installed = QStringLiteral(VELDRIN_DATA_DIR);
#else
    const QString installed;
#endif
    // applicationDirPath needs an application object; without one the working folder is used.
    const QString programDir =
        QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    return ChooseProgramFolder(programFolderOverride(), programDir, installed);
}

QString DefaultTextEditor()
{
    const QString found = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    return found.isEmpty() ? QStringLiteral("/usr/bin/xdg-open") : found;
}

int ToolTimeLimitMs(const Preferences &prefs)
{
    // Zero (no limit) and negatives map to -1. The cap keeps the product in an int: 1000000 × 1000
    // = 1e9, below 2147483647; the default 600 gives 600000.
    if (prefs.ToolTimeLimit <= 0)
        return -1;
    return qMin(prefs.ToolTimeLimit, kMaxToolTimeLimit) * 1000;
}

Preferences DefaultPreferences(const QString &programFolder)
{
    Preferences p;
    // Trimming first keeps joined paths to one separator: "/opt/veldrin/" gives
    // "/opt/veldrin/TORVEX.EXE".
    const QString pgm = trimmedFolder(programFolder);
    p.PgmDirectory = pgm;
    p.FSDirectory = QString();
    p.BGLDirectory = QString();  // the simulator's Scenery folder; none while the simulator is unknown
    p.COMPILERDirectory = pgm + QStringLiteral("/TORVEX.EXE");
    p.LINKERDirectory = pgm + QStringLiteral("/TORVLINK.EXE");
    p.DISASSEMBLERDirectory = pgm + QStringLiteral("/ScDis.EXE");
    p.MACRODirectory = pgm + QStringLiteral("/API");
    p.TextEditor = DefaultTextEditor();
    return p;
}

QString UserPreferencesFile()
{
    // Joins the generic config folder with the organisation and application names, the layout
    // QSettings uses for a user-scope INI file on Unix-like systems, so the clean-up and the
    // default store of OpenPreferencesStore meet at one file there.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + u'/'
           + QString::fromLatin1(kSettingsOrganisation) + u'/' + QString::fromLatin1(kSettingsApplication)
           + QStringLiteral(".ini");
}

namespace {

// Whether one element of an INI value could be decoded as a serialised object:
// it starts with "@" (not the "@@" that stands for a plain "@"), or with an
// escape (hexadecimal or octal) that may spell one.
bool mayBeSerialised(QByteArrayView element)
{
    // Examples: "@Variant(x)" and "\"@Rect(1)" are true; "@@home" is false; "\x40" and "\101" are
    // true; "\n" is false.
    element = element.trimmed();
    if (element.startsWith('"'))
        element = element.sliced(1).trimmed();
    if (element.startsWith('@'))
        return !element.startsWith("@@");
    if (element.size() >= 2 && element[0] == '\\')
        return element[1] == 'x' || (element[1] >= '0' && element[1] <= '7');
    return false;
}

// Takes the unsafe lines out of the file, writing it whole, before the
// settings layer reads it.
void cleanPreferencesFile(const QString &path)
{
    QFile in(path);
    // A missing or unreadable file is left alone and nothing is reported.
    if (!QFileInfo(path).isFile() || !in.open(QIODevice::ReadOnly))
        return;
    const QByteArray original = in.read(64 * 1024 * 1024);
    in.close();
    int dropped = 0;
    const QByteArray cleaned = DropSerialisedValues(original, &dropped);
    if (dropped == 0)
        return;
    // QSaveFile writes a temporary file and replaces the original only on commit; after any failed
    // step cancelWriting leaves the original as it was.
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || out.write(cleaned) != cleaned.size()
        || !out.flush() || !out.commit())
        out.cancelWriting();
}

} // namespace

QByteArray DropSerialisedValues(const QByteArray &ini, int *dropped)
{
    QByteArray out;
    out.reserve(ini.size());
    int count = 0;
    qsizetype at = 0;
    bool continued = false;   // the line goes on a value ended by "\"
    // Each line is taken with its '\n', so kept lines are copied byte for byte; a last line
    // without one runs to the end.
    while (at < ini.size()) {
        qsizetype end = ini.indexOf('\n', at);
        end = end < 0 ? ini.size() : end + 1;
        const QByteArrayView line = QByteArrayView(ini).sliced(at, end - at);
        at = end;
        const QByteArrayView trimmed = line.trimmed();
        const qsizetype eq = line.indexOf('=');
        bool unsafe = false;
        // Section headers and comment lines hold no value, except when they carry on a value; a
        // line without "=" is checked whole.
        if (continued || (!trimmed.startsWith('[') && !trimmed.startsWith(';') && !trimmed.startsWith('#'))) {
            const QByteArrayView value = continued || eq < 0 ? line : line.sliced(eq + 1);
            qsizetype from = 0;
            // Split at commas because the INI reader splits an unquoted value into list elements
            // and decodes each alone: "Key=a, @Variant(x)" is dropped for its second element.
            while (!unsafe) {
                const qsizetype comma = value.indexOf(',', from);
                unsafe = mayBeSerialised(value.sliced(from, (comma < 0 ? value.size() : comma) - from));
                if (comma < 0)
                    break;
                from = comma + 1;
            }
        }
        // A value goes on in the next line after an odd number of backslashes
        // ("\\\\" is one backslash). Lines of such values are all dropped: their
        // pieces are joined before they are decoded.
        qsizetype backslashes = 0;
        // The trimmed line has no "\r\n", so CRLF files count alike. "Dir=C:\\" ends in two
        // backslashes and stops there; "Text=abc\" ends in one and goes on.
        while (backslashes < trimmed.size() && trimmed[trimmed.size() - 1 - backslashes] == '\\')
            ++backslashes;
        const bool goesOn = backslashes % 2 == 1;
        // Three lines ending "\", "\" and nothing are all dropped, counting 3.
        unsafe = unsafe || continued || goesOn;
        continued = goesOn;
        if (unsafe)
            ++count;
        else
            out += line;
    }
    if (dropped)
        *dropped = count;
    return out;
}

std::unique_ptr<QSettings> OpenPreferencesStore(const QString &iniPath)
{
    // Cleaning comes before the store is made, so the store never reads the dropped lines.
    cleanPreferencesFile(iniPath.isEmpty() ? UserPreferencesFile() : iniPath);
    if (!iniPath.isEmpty())
        return std::make_unique<QSettings>(iniPath, QSettings::IniFormat);
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                       QString::fromLatin1(kSettingsOrganisation),
                                       QString::fromLatin1(kSettingsApplication));
}

bool ReadPreferences(QSettings &store, Preferences &prefs, const QString &programFolder)
{
    const Preferences d = DefaultPreferences(programFolder);
    const GroupReader r(store, group());
    // The per-design fields of the record are not preferences; keep them.
    const ViewState view = prefs;
    // Assigning the defaults and then the saved slice back leaves the per-design fields as the
    // caller had them; the display switches in that slice are read again below.
    prefs = d;
    static_cast<ViewState &>(prefs) = view;

    prefs.FirstUseFlag = r.flag("FirstUseFlag", d.FirstUseFlag);
    prefs.AutoSaveFlag = r.flag("AutoSaveFlag", d.AutoSaveFlag);
    prefs.AutoReloadFlag = r.flag("AutoReloadFlag", d.AutoReloadFlag);
    prefs.AutoBackupFlag = r.flag("AutoBackupFlag", d.AutoBackupFlag);
    prefs.AutoEditScenery = r.flag("AutoEditScenery", d.AutoEditScenery);
    prefs.PanArrowFlag = r.flag("PanArrowFlag", d.PanArrowFlag);
    // Ranges: six language codes, the five FsVersion codes and three colour schemes; a value
    // outside them keeps the default.
    prefs.Language = r.integer("Language", d.Language, 0, 5);
    prefs.FSVersion = r.integer("FSVersion", d.FSVersion, 0, 4);
    prefs.ColorScheme = r.integer("ColorScheme", d.ColorScheme, 0, 2);
    prefs.ShowGrid = r.flag("ShowGrid", d.ShowGrid);
    prefs.GridSpace = r.integer("GridSpace", d.GridSpace, 0);
    prefs.ShowScrollBars = r.flag("ShowScrollBars", d.ShowScrollBars);
    prefs.ShowLatLong = r.flag("ShowLatLong", d.ShowLatLong);
    prefs.ShowNav = r.flag("ShowNav", d.ShowNav);
    prefs.ShowRoads = r.flag("ShowRoads", d.ShowRoads);
    prefs.ShowTexture = r.flag("ShowTexture", d.ShowTexture);
    prefs.ShowToolBar = r.flag("ShowToolBar", d.ShowToolBar);
    prefs.ShowStatusBar = r.flag("ShowStatusBar", d.ShowStatusBar);
    prefs.ShowPoints = r.flag("ShowPoints", d.ShowPoints);
    prefs.ShowPolygons = r.flag("ShowPolygons", d.ShowPolygons);
    prefs.ShowExclude = r.flag("ShowExclude", d.ShowExclude);
    prefs.ShowFlatten = r.flag("ShowFlatten", d.ShowFlatten);
    prefs.ShowColor = r.flag("ShowColor", d.ShowColor);
    for (int i = 0; i < 9; ++i) {
        // The named QByteArray keeps the Latin-1 name alive while text() reads its pointer.
        const QByteArray name = keyName("RecentFile", i + 1).toLatin1();
        prefs.RecentFile[i] = r.text(name.constData(), d.RecentFile[i]);
    }
    prefs.PgmDirectory = r.text("PgmDirectory", d.PgmDirectory);
    // Only these two folders are trimmed; the other paths are taken as stored.
    prefs.FSDirectory = trimmedFolder(r.text("FSDirectory", d.FSDirectory));
    prefs.BGLDirectory = trimmedFolder(r.text("BGLDirectory", d.BGLDirectory));
    prefs.COMPILERDirectory = r.text("COMPILERDirectory", d.COMPILERDirectory);
    prefs.LINKERDirectory = r.text("LINKERDirectory", d.LINKERDirectory);
    prefs.DISASSEMBLERDirectory = r.text("DISASSEMBLERDirectory", d.DISASSEMBLERDirectory);
    prefs.MACRODirectory = r.text("MACRODirectory", d.MACRODirectory);
    prefs.TextEditor = r.text("TextEditor", d.TextEditor);
    prefs.RunnerCommand = r.text("RunnerCommand", d.RunnerCommand);
    for (int i = 0; i < 3; ++i) {
        const QByteArray torvex = keyName("TORVEXSwitch", i + 1).toLatin1();
        const QByteArray torvlink = keyName("TorvlinkSwitch", i + 1).toLatin1();
        prefs.TORVEXSwitch[i] = r.text(torvex.constData(), d.TORVEXSwitch[i]);
        prefs.TorvlinkSwitch[i] = r.text(torvlink.constData(), d.TorvlinkSwitch[i]);
    }
    // Steps are stored below 32767 (they were 16-bit); a negative one is damage.
    prefs.ShiftIncr = r.integer("ShiftIncr", d.ShiftIncr, 0, 32766);
    prefs.CtrlIncr = r.integer("CtrlIncr", d.CtrlIncr, 0, 32766);
    prefs.AltIncr = r.integer("AltIncr", d.AltIncr, 0, 32766);
    prefs.ToolTimeLimit = r.integer("ToolTimeLimit", d.ToolTimeLimit, 0, kMaxToolTimeLimit);
    // Its default is true, so this is true while the store has no usable FirstUseFlag.
    return prefs.FirstUseFlag;
}

bool WritePreferences(QSettings &store, const Preferences &prefs)
{
    GroupWriter w(store, group());
    // Always false, so the next ReadPreferences returns false.
    w.setFlag("FirstUseFlag", false);
    w.setFlag("AutoSaveFlag", prefs.AutoSaveFlag);
    w.setFlag("AutoReloadFlag", prefs.AutoReloadFlag);
    w.setFlag("AutoBackupFlag", prefs.AutoBackupFlag);
    w.setFlag("AutoEditScenery", prefs.AutoEditScenery);
    w.setFlag("PanArrowFlag", prefs.PanArrowFlag);
    w.setInt("Language", prefs.Language);
    w.setInt("FSVersion", prefs.FSVersion);
    w.setInt("ColorScheme", prefs.ColorScheme);
    w.setFlag("ShowGrid", prefs.ShowGrid);
    w.setInt("GridSpace", prefs.GridSpace);
    w.setFlag("ShowScrollBars", prefs.ShowScrollBars);
    w.setFlag("ShowLatLong", prefs.ShowLatLong);
    w.setFlag("ShowNav", prefs.ShowNav);
    w.setFlag("ShowRoads", prefs.ShowRoads);
    w.setFlag("ShowTexture", prefs.ShowTexture);
    w.setFlag("ShowToolBar", prefs.ShowToolBar);
    w.setFlag("ShowStatusBar", prefs.ShowStatusBar);
    w.setFlag("ShowPoints", prefs.ShowPoints);
    w.setFlag("ShowPolygons", prefs.ShowPolygons);
    w.setFlag("ShowExclude", prefs.ShowExclude);
    w.setFlag("ShowFlatten", prefs.ShowFlatten);
    w.setFlag("ShowColor", prefs.ShowColor);
    for (int i = 0; i < 9; ++i)
        w.setText(keyName("RecentFile", i + 1).toLatin1().constData(), prefs.RecentFile[i]);
    w.setText("PgmDirectory", prefs.PgmDirectory);
    w.setText("FSDirectory", prefs.FSDirectory);
    w.setText("BGLDirectory", prefs.BGLDirectory);
    w.setText("COMPILERDirectory", prefs.COMPILERDirectory);
    w.setText("LINKERDirectory", prefs.LINKERDirectory);
    w.setText("DISASSEMBLERDirectory", prefs.DISASSEMBLERDirectory);
    w.setText("MACRODirectory", prefs.MACRODirectory);
    w.setText("TextEditor", prefs.TextEditor);
    w.setText("RunnerCommand", prefs.RunnerCommand);
    for (int i = 0; i < 3; ++i) {
        w.setText(keyName("TORVEXSwitch", i + 1).toLatin1().constData(), prefs.TORVEXSwitch[i]);
        w.setText(keyName("TorvlinkSwitch", i + 1).toLatin1().constData(), prefs.TorvlinkSwitch[i]);
    }
    w.setInt("ShiftIncr", prefs.ShiftIncr);
    w.setInt("CtrlIncr", prefs.CtrlIncr);
    w.setInt("AltIncr", prefs.AltIncr);
    w.setInt("ToolTimeLimit", prefs.ToolTimeLimit);
    return storeOk(store);
}

void LoadViewState(QSettings &store, const QString &designTitle, ViewState &view,
                   int defaultCentreX, int defaultCentreY)
{
    // E.g. the title "My Field" reads group "SOFTWARE/Veldrin 2.xx/My%20Field".
    const GroupReader r(store, group() + u'/' + DesignGroupName(designTitle));
    const ViewState d;
    const int maxInt = std::numeric_limits<int>::max();
    view.BitMapFile = r.text("BitMapFile", d.BitMapFile);
    // Stored in hundredths; the low bound of 1 rejects 0 and negatives, so 250 gives 2.5 and 0
    // gives the default 100, a scale of 1.0.
    view.BitMapScale = r.integer("BitMapScale", 100, 1, maxInt) / 100.0;
    view.BitMapOffsetX = r.integer("BitMapOffsetX", d.BitMapOffsetX);
    view.BitMapOffsetY = r.integer("BitMapOffsetY", d.BitMapOffsetY);
    view.ZoomFactor = r.integer("ZoomFactor", 500, 1, maxInt) / 100.0;
    view.CurrentX = r.integer("CurrentX", defaultCentreX);
    view.CurrentY = r.integer("CurrentY", defaultCentreY);
    view.OriginX = r.integer("OriginX", defaultCentreX);
    view.OriginY = r.integer("OriginY", defaultCentreY);
    // std::abs of the lowest int overflows; widening to 64 bits first keeps it exact. The tests
    // mean |x| > 10000 and |y| > 7000.
    if (std::abs(qint64(view.CurrentX)) >= 10001 || std::abs(qint64(view.CurrentY)) >= 7001) {
        view.CurrentX = view.OriginX;
        view.CurrentY = view.OriginY;
        view.ZoomFactor = 1.0;
    }
}

bool SaveViewState(QSettings &store, const QString &designTitle, const ViewState &view)
{
    GroupWriter w(store, group() + u'/' + DesignGroupName(designTitle));
    w.setText("BitMapFile", view.BitMapFile);
    // E.g. a zoom of 0.125 stores 12.5 rounded half to even, 12, and loads as 0.12; a NaN stores
    // 0, which LoadViewState replaces with the default.
    w.setInt("BitMapScale", clampToInt32(view.BitMapScale * 100.0));
    w.setInt("BitMapOffsetX", view.BitMapOffsetX);
    w.setInt("BitMapOffsetY", view.BitMapOffsetY);
    w.setInt("ZoomFactor", clampToInt32(view.ZoomFactor * 100.0));
    w.setInt("CurrentX", view.CurrentX);
    w.setInt("CurrentY", view.CurrentY);
    w.setInt("OriginX", view.OriginX);
    w.setInt("OriginY", view.OriginY);
    return storeOk(store);
}

bool ResetPreferences(QSettings &store, Preferences &prefs, const QString &programFolder)
{
    // Removing the group removes its subgroups too, so every design's view values go with the
    // preferences.
    store.remove(group());
    const bool cleared = storeOk(store);
    // With the group gone every preference takes its default and FirstUseFlag is true; the
    // per-design fields of prefs stay as they were.
    ReadPreferences(store, prefs, programFolder);
    return cleared;
}

QString DesignGroupName(const QString &designTitle)
{
    if (designTitle.isEmpty())
        return QStringLiteral("%");
    // Percent-encoding leaves only ASCII letters, digits, "-", ".", "_" and "~": "/" gives %2F,
    // "\" gives %5C, "%" gives %25. Since a literal "%" is encoded, no non-empty title maps to
    // "%". ".." gives "%2E.".
    QString group = QString::fromLatin1(QUrl::toPercentEncoding(designTitle));
    if (group.startsWith(u'.'))  // no "." or ".." group
        group.replace(0, 1, QStringLiteral("%2E"));
    return group;
}

QString DesignTitleOfGroup(const QString &group)
{
    if (group == u"%")
        return QString();
    // "%2E." decodes back to ".."; the bytes are decoded as UTF-8, as toPercentEncoding encoded
    // them.
    return QUrl::fromPercentEncoding(group.toLatin1());
}

} // namespace veldrin
