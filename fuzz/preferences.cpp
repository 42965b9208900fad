// libFuzzer target: the preferences and a design's view read from an arbitrary
// INI file.
//
// Input: the file's bytes, written to a file of a private folder made once.
//
// Checked: every number lies in its range; what was read, written to a new
// file and read again is the same (FirstUseFlag aside, which is written as 0;
// folders lose one trailing separator per read); a view read, written and read
// again is the same.

#include "settings/Preferences.h"

#include "TempFolder.h"

#include <QDateTime>
#include <QFile>
#include <QSettings>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

using namespace veldrin;

[[noreturn]] void fail(const char *what, const QByteArray &ini)
{
    std::fprintf(stderr, "preferences: %s\n--- file\n%s\n", what, ini.constData());
    std::abort();
}

// The settings layer keeps each file it has read in a cache and reads it again
// only when its size or time changed: every input gets a time of its own.
void writeInput(const QString &path, const QByteArray &ini)
{
    static qint64 serial = 0;
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(ini) != ini.size()
        || !f.setFileTime(QDateTime::fromSecsSinceEpoch(1000000000 + ++serial, Qt::UTC),
                          QFileDevice::FileModificationTime))
        fail("cannot write the temporary file", ini);
}

bool inRanges(const Preferences &p)
{
    return p.Language >= 0 && p.Language <= 5 && p.FSVersion >= 0 && p.FSVersion <= 4 && p.ColorScheme >= 0
           && p.ColorScheme <= 2 && p.GridSpace >= 0 && p.ShiftIncr >= 0 && p.ShiftIncr <= 32766
           && p.CtrlIncr >= 0 && p.CtrlIncr <= 32766 && p.AltIncr >= 0 && p.AltIncr <= 32766;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The program takes values it would decode as serialised objects out of the
    // file before it reads it (OpenPreferencesStore); so does the fuzzer.
    const QByteArray ini = DropSerialisedValues(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    const QString program = QStringLiteral("/opt/veldrin");
    const QString title = QStringLiteral("Fuzz field");
    const QString input = FuzzTempFolder() + QStringLiteral("/in.ini");
    const QString output = FuzzTempFolder() + QStringLiteral("/out.ini");
    writeInput(input, ini);

    Preferences read;
    ViewState view;
    {
        QSettings store(input, QSettings::IniFormat);
        ReadPreferences(store, read, program);
        LoadViewState(store, title, view, 400, 300);
        LoadViewState(store, QString(), view, 400, 300);
        LoadViewState(store, title, view, 400, 300);
    }
    if (!inRanges(read))
        fail("a preference is out of its range", ini);
    if (!(view.ZoomFactor > 0) || !(view.BitMapScale > 0))
        fail("a view scale is not positive", ini);

    // Writing syncs the settings file twice (a lock file, a new file, a
    // rename): the round trip runs for one input in four, chosen by the
    // input's bytes, so that the reading, which every input exercises, keeps
    // most of the time.
    quint32 hash = 2166136261u;
    for (size_t i = 0; i < size; ++i)
        hash = (hash ^ data[i]) * 16777619u;
    if (hash % 4 != 0)
        return 0;

    Preferences again;
    ViewState viewAgain;
    {
        QSettings store(output, QSettings::IniFormat);
        if (!WritePreferences(store, read) || !SaveViewState(store, title, view))
            fail("cannot write the preferences", ini);
        ReadPreferences(store, again, program);
        LoadViewState(store, title, viewAgain, 400, 300);
    }
    Preferences expected = read;
    expected.FirstUseFlag = false;
    expected.FSDirectory = again.FSDirectory;
    expected.BGLDirectory = again.BGLDirectory;
    if (again != expected)
        fail("the preferences do not read back the same", ini);
    if (viewAgain.BitMapFile != view.BitMapFile || viewAgain.BitMapScale != view.BitMapScale
        || viewAgain.BitMapOffsetX != view.BitMapOffsetX || viewAgain.BitMapOffsetY != view.BitMapOffsetY
        || viewAgain.ZoomFactor != view.ZoomFactor || viewAgain.CurrentX != view.CurrentX
        || viewAgain.CurrentY != view.CurrentY || viewAgain.OriginX != view.OriginX || viewAgain.OriginY != view.OriginY)
        fail("the view does not read back the same", ini);
    QFile::remove(output);
    return 0;
}
