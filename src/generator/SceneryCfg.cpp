/*
 * Registers a scenery area in the simulator's Scenery.cfg in two phases that callers run in order.
 * The plan phase reads the file and searches it for the title. It then picks the layer: the
 * registered one, or the highest plus one. From that it builds the entry lines and the new
 * content, where the scenery's own area is replaced and every other line keeps its bytes and line
 * end. The apply phase reads the file again and works the plan out anew if the bytes changed. It
 * then backs the file up, writes the content to scenerytmp.cfg and reads it back, and only then
 * renames it over the target.
 */
#include "SceneryCfg.h"

#include "GenerationState.h"
#include "NumberForms.h"
#include "SourceText.h"

#include "designfile/Cp1252.h"
#include "designfile/MacroPath.h"
#include "model/FileAccess.h"
#include "model/Numbers.h"
#include "model/Trash.h"
#include "model/Version.h"
#include "settings/Preferences.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace veldrin {

using namespace forms;

namespace {

// One line of a file: its text and its line end ("\r\n", "\n" or nothing for
// a last line without one), kept as bytes.
struct RawLine
{
    QByteArray text;
    QByteArray end;
};

// Splits at each '\n'. A '\r' just before it goes into the line end, not the text. Example:
// "a\r\nb" gives {"a", "\r\n"} and {"b", ""}. A '\r' elsewhere stays in the text, and empty input
// gives no lines.
std::vector<RawLine> splitLines(const QByteArray &bytes)
{
    std::vector<RawLine> lines;
    qsizetype start = 0;
    while (start < bytes.size()) {
        const qsizetype nl = bytes.indexOf('\n', start);
        if (nl < 0) {
            lines.push_back({bytes.mid(start), {}});
            break;
        }
        qsizetype textEnd = nl;
        // The textEnd > start test keeps an empty line from looking at the byte before it, which
        // at the start of the data would be index -1.
        if (textEnd > start && bytes[textEnd - 1] == '\r')
            --textEnd;
        lines.push_back({bytes.mid(start, textEnd - start), bytes.mid(textEnd, nl + 1 - textEnd)});
        start = nl + 1;
    }
    return lines;
}

// Truncates toward zero, so "12.7" gives 12. Magnitudes of 1e9 or more give 0, so that the
// conversion to int cannot overflow.
int layerValue(QStringView text)
{
    const double v = ParseNumber(text);
    return std::fabs(v) < 1e9 ? int(v) : 0;
}

// Layers from here on are not counted for the next free layer.
constexpr int kHighestCountedLayer = 100000000;

struct TitleSearch
{
    bool found = false;
    int layer = 0;       // the found layer, or the highest layer of the file
};

// FindSceneryByTitle on the lines of a file.
TitleSearch searchTitle(const std::vector<RawLine> &lines, const QString &title)
{
    // Both sides are upper-cased, so the title matches without regard to letter case. The file's
    // value is also trimmed.
    const QString wanted = ConfigText(title).toUpper();
    TitleSearch result;
    QString remembered;
    bool hasTitle = false, hasLayer = false;
    int layer = 0, highest = 0;
    for (const RawLine &raw : lines) {
        const QString line = DecodeCp1252(raw.text).toUpper();
        // A header resets both flags, so a Title and a Layer pair up only within one area. The
        // line is not trimmed first, so a '[' after leading blanks does not start an area.
        if (line.startsWith(u'[')) {
            hasTitle = hasLayer = false;
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        if (eq < 0)
            continue;
        const QString key = line.left(eq).trimmed();
        const QString value = line.mid(eq + 1).trimmed();
        if (key == QLatin1String("TITLE")) {
            remembered = value;
            hasTitle = true;
        } else if (key == QLatin1String("LAYER")) {
            layer = layerValue(value);
            hasLayer = true;
            // A layer so high that the next one could not be read back is
            // no layer to count on (a damaged line).
            if (layer < kHighestCountedLayer)
                highest = std::max(highest, layer);
        }
        // Tested after every key line, so an area matches as soon as both its Title and its Layer
        // have been read, in either order. The layer returned is the last one read in that area.
        if (hasTitle && hasLayer && remembered == wanted) {
            result.found = true;
            result.layer = layer;
            return result;
        }
    }
    // Not found: the highest layer below kHighestCountedLayer. It is 0 when there is none, since
    // negative layers never raise it.
    result.layer = highest;
    return result;
}

// `error` is overwritten on every call, successful or not.
bool readWhole(const QString &path, QByteArray &bytes, QString &error)
{
    const ReadResult r = ReadRegularFile(path, FileLimit::SceneryCfg, bytes);
    error = r.error;
    return r.ok();
}

// Writes the file whole and reads it back.
bool defaultWrite(const QString &path, const QByteArray &bytes, QString &error)
{
    // Reading the file back catches a write that reported success but stored something else, such
    // as truncated bytes.
    if (!WriteFileWhole(path, bytes, &error))
        return false;
    QByteArray back;
    if (!readWhole(path, back, error))
        return false;
    if (back != bytes) {
        error = QStringLiteral("the file read back differs from what was written");
        return false;
    }
    return true;
}

bool defaultReplace(const QString &from, const QString &to, QString &error)
{
    // std::rename puts `from` in place of `to` in one step. The folder is synced afterwards so the
    // rename reaches the disk. On failure, errno is read right away, before any other call can
    // change it.
    if (std::rename(PathBytes(from).constData(), PathBytes(to).constData()) == 0) {
        SyncFolder(QFileInfo(to).absolutePath());
        return true;
    }
    error = QString::fromLocal8Bit(std::strerror(errno));
    return false;
}

QByteArray encodeLines(const QStringList &lines, const QByteArray &end)
{
    // Every line, the last one included, is followed by `end`; an empty list gives no bytes.
    QByteArray out;
    for (const QString &line : lines) {
        AppendCp1252(line, out);
        out += end;
    }
    return out;
}

// The text of a line before its first "=", upper case, without blanks around it.
QString keyOf(const QByteArray &text)
{
    // A line without '=' gives an empty key, which isRewrittenKey never matches.
    const QString line = DecodeCp1252(text);
    const qsizetype eq = line.indexOf(u'=');
    return eq < 0 ? QString() : line.left(eq).trimmed().toUpper();
}

bool isRewrittenKey(const QString &key)
{
    // These are the keys SceneryCfgEntry writes. Within the scenery's own area only these are
    // dropped, so any other key of that area is kept after the new entry. Matching is exact, so
    // "FLATTEN.1" lines stay.
    static const char *const keys[] = {"TITLE", "LAYER", "LOCAL", "EXCLUDE", "FLATTEN.0", "ACTIVE"};
    for (const char *k : keys)
        if (key == QLatin1String(k))
            return true;
    return false;
}

// The new content of Scenery.cfg: the entry in place of the scenery's own area
// header (the lines the entry rewrites dropped from that area), or appended
// after an empty line when the file has no such area.
QByteArray editedContent(const std::vector<RawLine> &lines, const QString &header, const QStringList &entry)
{
    // Takes the line end of the first line that has one. CRLF is used when no line has one, as
    // with an empty file or a single line without an end.
    QByteArray lineEnd = "\r\n";
    for (const RawLine &l : lines)
        if (!l.end.isEmpty()) {
            lineEnd = l.end;
            break;
        }
    const QByteArray entryBytes = encodeLines(entry, lineEnd);
    QByteArray out;
    bool inOwn = false, ownMet = false;
    for (const RawLine &l : lines) {
        if (l.text.startsWith('[')) {
            // A header is only recognised by '[' in the first byte. Its trimmed text is compared
            // without regard to case, so "[area.012]" matches "[Area.012]". The matching header
            // line itself is replaced by the whole entry.
            inOwn = DecodeCp1252(l.text).trimmed().compare(header, Qt::CaseInsensitive) == 0;
            if (inOwn) {
                ownMet = true;
                out += entryBytes;
                continue;
            }
        } else if (inOwn && isRewrittenKey(keyOf(l.text))) {
            continue;
        }
        out += l.text;
        out += l.end;
    }
    if (!ownMet) {
        // Example: a file ending "Layer=3" with no line end becomes
        // "Layer=3\r\n\r\n[Area.004]...". The first end closes the last line and the second makes
        // the empty separator line.
        if (!lines.empty() && lines.back().end.isEmpty())
            out += lineEnd;   // the last line of the file had no line end
        out += lineEnd;
        out += entryBytes;
    }
    return out;
}

bool writeEntryFile(const QString &path, const QStringList &entry, MessageSink &sink)
{
    // The entry file always uses CRLF, whatever Scenery.cfg uses.
    QStringList lines = {QString::fromLatin1(kEntryFileLine1), QString::fromLatin1(kEntryFileLine2), QString()};
    lines << entry;
    QString error;
    if (WriteFileWhole(path, encodeLines(lines, "\r\n"), &error))
        return true;
    Tell(sink, MessageIcon::Error, QString::fromLatin1(kSceneryCfgErrorTitle),
         QStringLiteral("ERROR - Cannot write the Scenery.cfg entry file %1: %2").arg(path, error), path);
    return false;
}

QString joinPath(const QString &folder, const QString &name)
{
    // An empty folder gives the bare name, and a trailing '/' is not doubled. A trailing backslash
    // is not treated as a separator.
    return folder.isEmpty() || folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

} // namespace

QString SceneryCfgNotFoundText(const QString &fsDirectory)
{
    return QStringLiteral("ERROR - Cannot Edit Scenery.CFG file in ") + fsDirectory
           + QStringLiteral(", File Not Found.  Correct Configuration for FS Version or FS Directory in Preferences.");
}

QString LayerMismatchText(int layer, int foundLayer)
{
    return QStringLiteral("ERROR - Layer mismatch - Layer Number in Section General specified as ")
           + QString::number(layer) + QStringLiteral(" but scenery of the same title found in Scenery.cfg as layer ")
           + QString::number(foundLayer)
           + QStringLiteral(".  Possible Duplicate Scenery Names.  Scenery.cfg file editing aborted...");
}

SceneryCfgOptions SceneryCfgOptionsFrom(const Preferences &prefs, const GenerationState &state)
{
    // `files` is left empty, so the apply phase uses the default file operations.
    SceneryCfgOptions o;
    o.fsDirectory = prefs.FSDirectory;
    o.bglDirectory = prefs.BGLDirectory;
    o.autoEdit = prefs.AutoEditScenery;
    o.xclPath = state.xclPath;
    return o;
}

QString FindSceneryCfg(const QString &fsDirectory)
{
    // A blank folder returns empty without searching.
    if (fsDirectory.trimmed().isEmpty())
        return {};
    return FindFileIgnoringCase(fsDirectory, QString::fromLatin1(kSceneryCfgName));
}

bool FindSceneryByTitle(const QString &sceneryCfgPath, const QString &title, int &layer)
{
    QByteArray bytes;
    QString error;
    // A missing or unreadable file reports layer 99, unlike a readable file without the title,
    // which reports its highest layer.
    if (sceneryCfgPath.isEmpty() || !QFileInfo(sceneryCfgPath).isFile() || !readWhole(sceneryCfgPath, bytes, error)) {
        layer = 99;
        return false;
    }
    const TitleSearch found = searchTitle(splitLines(bytes), title);
    layer = found.layer;
    return found.found;
}

QString SceneryAreaHeader(int layer)
{
    // Example: layer 7 gives "[Area.007]".
    return QStringLiteral("[Area.") + PictureNumber(layer, u"000") + u']';
}

QStringList SceneryCfgEntry(const QString &title, int layer, const Fs2000Settings &fs, const QString &bglDirectory)
{
    QString local = ConfigText(bglDirectory);
    // One trailing separator is dropped, so "C:\Scenery\" becomes "C:\Scenery". A text of one
    // character, such as "\", is kept whole.
    if (local.size() > 1 && (local.endsWith(u'\\') || local.endsWith(u'/')))
        local.chop(1);
    QStringList entry = {
        SceneryAreaHeader(layer),
        QStringLiteral("Title=") + ConfigText(title),
        QStringLiteral("Layer=") + QString::number(layer),
        QStringLiteral("Active=TRUE"),
        QStringLiteral("Local=") + local,
    };
    if (fs.excludeFlag) {
        QString line = QStringLiteral("Exclude=") + ConfigText(fs.exclLat1) + u',' + ConfigText(fs.exclLong1) + u','
                       + ConfigText(fs.exclLat2) + u',' + ConfigText(fs.exclLong2);
        // "all" stands in for the three kinds. With no kind set, the line ends after the four
        // coordinates.
        if (fs.exclAll) {
            line += QStringLiteral(",all");
        } else {
            if (fs.exclObject)
                line += QStringLiteral(",objects");
            if (fs.exclVor)
                line += QStringLiteral(",vors");
            if (fs.exclNdb)
                line += QStringLiteral(",ndbs");
        }
        entry << line;
    }
    if (fs.flattenFlag) {
        // Nine values: the elevation, then four latitude/longitude pairs.
        QString line = QStringLiteral("Flatten.0=") + PlainNumber(fs.flatElev);
        for (int k = 0; k < 4; ++k)
            line += u',' + ConfigText(fs.flatLat[k]) + u',' + ConfigText(fs.flatLong[k]);
        entry << line;
    }
    return entry;
}

namespace {

// Why the entry named Scenery.cfg in the folder is no file to edit, when there
// is such an entry that is not a regular file; empty otherwise.
QString notAFileReason(const QString &fsDirectory)
{
    // Only explains an entry that exists but is not a file. It returns empty when the folder
    // itself is missing or when no entry matches the name.
    if (fsDirectory.trimmed().isEmpty() || !QFileInfo(fsDirectory).isDir())
        return {};
    const QString wanted = QString::fromLatin1(kSceneryCfgName);
    const QStringList entries =
        QDir(fsDirectory).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        if (entry.compare(wanted, Qt::CaseInsensitive) != 0)
            continue;
        const QString path = joinPath(fsDirectory, entry);
        const QFileInfo info(path);
        // Tested before isDir and isFile, because QFileInfo follows links and a broken link would
        // otherwise be reported only as "not a regular file".
        if (info.isSymLink() && !info.exists())
            return path + QStringLiteral(" is a link to ") + info.symLinkTarget()
                   + QStringLiteral(", which does not exist.");
        if (info.isDir())
            return path + QStringLiteral(" is a folder, not a file.");
        if (!info.isFile())
            return path + QStringLiteral(" is not a regular file (a FIFO, a device or a socket).");
    }
    return {};
}

QString cannotReadText(const QString &cfg, const QString &error)
{
    return QStringLiteral("ERROR - Cannot read %1: %2.  Scenery.cfg is left as it was.").arg(cfg, error);
}

// Works the edit out from the bytes of Scenery.cfg.
void planFrom(SceneryCfgPlan &plan, const QByteArray &bytes, int layer)
{
    // Kept so that the apply phase can tell whether the file changed in between.
    plan.original = bytes;
    const std::vector<RawLine> lines = splitLines(bytes);
    const TitleSearch search = searchTitle(lines, plan.title);
    // A mismatch is only possible when the title is found; an unregistered title never mismatches.
    plan.mismatch = search.found && search.layer != layer;
    plan.foundLayer = search.layer;
    // A new scenery takes the next layer: if the highest is 57 it gets 58, and with no layers it
    // gets 1.
    plan.layer = search.found ? search.layer : search.layer + 1;
    plan.entry = SceneryCfgEntry(plan.title, plan.layer, plan.fs, plan.bglDirectory);
    // The header comes from the chosen layer, so a registered title's own area is rewritten in
    // place.
    plan.content = editedContent(lines, SceneryAreaHeader(plan.layer), plan.entry);
}

} // namespace

SceneryCfgPlan PlanSceneryCfgEdit(const QString &title, int layer, const Fs2000Settings &fs,
                                  const SceneryCfgOptions &options, MessageSink &sink)
{
    SceneryCfgPlan plan;
    plan.title = title;
    plan.fs = fs;
    plan.bglDirectory = options.bglDirectory;
    plan.layer = layer;
    const QString errorTitle = QString::fromLatin1(kSceneryCfgErrorTitle);
    const QString cfg = FindSceneryCfg(options.fsDirectory);
    // A missing file is reported with the Information icon, and the message points at the expected
    // path in the folder.
    if (cfg.isEmpty()) {
        // The text says "File Not Found"; a second line says what is there instead.
        QString text = SceneryCfgNotFoundText(options.fsDirectory);
        if (const QString why = notAFileReason(options.fsDirectory); !why.isEmpty())
            text += u'\n' + why;
        Tell(sink, MessageIcon::Information, errorTitle, text,
             joinPath(options.fsDirectory, QString::fromLatin1(kSceneryCfgName)));
        plan.refusal = SceneryCfgResult::NotFound;
        return plan;
    }
    plan.cfg = cfg;
    QByteArray original;
    QString error;
    if (!readWhole(cfg, original, error)) {
        Tell(sink, MessageIcon::Error, errorTitle, cannotReadText(cfg, error), cfg);
        plan.refusal = SceneryCfgResult::Failed;
        return plan;
    }
    planFrom(plan, original, layer);
    if (plan.mismatch) {
        Tell(sink, MessageIcon::Warning, errorTitle, LayerMismatchText(layer, plan.foundLayer), cfg);
        // After a mismatch the caller's layer is put back, and apply reports it for a plan that is
        // not ready.
        plan.layer = layer;
        plan.refusal = SceneryCfgResult::LayerMismatch;
        return plan;
    }
    plan.ready = true;
    return plan;
}

bool WriteSceneryEntryFile(const QString &path, const QStringList &entry, MessageSink &sink)
{
    return writeEntryFile(path, entry, sink);
}

SceneryCfgApplied ApplySceneryCfgEdit(const SceneryCfgPlan &planned, const SceneryCfgOptions &options,
                                      MessageSink &sink)
{
    SceneryCfgApplied applied;
    applied.layer = planned.layer;
    // A plan that is not ready reads and writes nothing; its refusal and layer are passed through.
    if (!planned.ready) {
        applied.result = planned.refusal;
        return applied;
    }
    const QString errorTitle = QString::fromLatin1(kSceneryCfgErrorTitle);
    const QString cfg = planned.cfg;
    QString error;

    // Another program may have changed the file since the plan was made: the
    // edit is then worked out again from what is there now.
    SceneryCfgPlan plan = planned;
    QByteArray now;
    if (!readWhole(cfg, now, error)) {
        Tell(sink, MessageIcon::Error, errorTitle, cannotReadText(cfg, error), cfg);
        applied.result = SceneryCfgResult::Failed;
        return applied;
    }
    if (now != plan.original) {
        // The new plan is checked against the layer the first plan chose. The entry file is
        // written again because the layer and entry may now differ.
        planFrom(plan, now, planned.layer);
        if (plan.mismatch) {
            Tell(sink, MessageIcon::Warning, errorTitle, LayerMismatchText(planned.layer, plan.foundLayer), cfg);
            applied.result = SceneryCfgResult::LayerMismatch;
            return applied;
        }
        applied.layer = plan.layer;
        if (!options.xclPath.isEmpty())
            writeEntryFile(options.xclPath, plan.entry, sink);
    }

    // Empty members of `files` fall back to the defaults in this file.
    const auto write = options.files.write ? options.files.write : defaultWrite;
    const auto replace = options.files.replace ? options.files.replace : defaultReplace;

    // The file that is replaced: the target of a link, so that the link stays.
    const QFileInfo cfgInfo(cfg);
    // For a link the resolved file is replaced, so the link keeps pointing at it. The tmp file
    // goes beside the path that was found.
    const QString target = cfgInfo.isSymLink() ? cfgInfo.canonicalFilePath() : cfg;
    const QString tmp = joinPath(cfgInfo.absolutePath(), QString::fromLatin1(kSceneryTmpName));

    BackupResult backup;
    // The backup is made before scenerytmp.cfg is written, but its result is only checked after
    // the write. So a failed backup still leaves the new content in scenerytmp.cfg.
    if (options.autoEdit)
        backup = BackupToRecycleBin(target, sink, options.files.moveToTrash);

    if (!write(tmp, plan.content, error)) {
        // A failed write removes any partial tmp file.
        QFile::remove(tmp);
        Tell(sink, MessageIcon::Error, errorTitle,
             QStringLiteral("ERROR - Cannot write the new Scenery.cfg content to %1: %2.  Scenery.cfg is left as it "
                            "was.")
                 .arg(tmp, error),
             tmp);
        applied.result = SceneryCfgResult::Failed;
        return applied;
    }
    applied.contentWritten = true;
    // With AutoEditScenery off, scenerytmp.cfg is the result and Scenery.cfg is not touched.
    if (!options.autoEdit) {
        applied.result = SceneryCfgResult::WrittenBeside;
        return applied;
    }

    if (!backup.ok) {
        Tell(sink, MessageIcon::Warning, errorTitle, QString::fromLatin1(kSceneryCfgAccessText), cfg);
        Tell(sink, MessageIcon::Information, errorTitle,
             QStringLiteral("Scenery.cfg is left as it was because no backup of it could be made."), cfg);
        applied.result = SceneryCfgResult::Failed;
        return applied;
    }
    // The tmp file takes the target's permissions, so the replaced Scenery.cfg keeps its mode.
    QFile::setPermissions(tmp, QFile::permissions(target));
    // On failure scenerytmp.cfg stays beside the file, and contentWritten is already true.
    if (!replace(tmp, target, error)) {
        Tell(sink, MessageIcon::Warning, errorTitle, QString::fromLatin1(kSceneryCfgAccessText), cfg);
        Tell(sink, MessageIcon::Information, errorTitle,
             QStringLiteral("%1 could not be replaced by %2: %3.  Scenery.cfg is left as it was.").arg(target, tmp, error),
             cfg);
        applied.result = SceneryCfgResult::Failed;
        return applied;
    }
    applied.result = SceneryCfgResult::Replaced;
    return applied;
}

SceneryCfgResult EditSceneryCfg(const QString &title, int &layer, const Fs2000Settings &fs,
                                const SceneryCfgOptions &options, MessageSink &sink)
{
    // `layer` is set twice: first from the plan, then from apply, which can work out a different
    // layer if the file changed. The entry file is written between the two phases.
    const SceneryCfgPlan plan = PlanSceneryCfgEdit(title, layer, fs, options, sink);
    if (!plan.ready)
        return plan.refusal;
    layer = plan.layer;
    if (!options.xclPath.isEmpty())
        writeEntryFile(options.xclPath, plan.entry, sink);
    const SceneryCfgApplied applied = ApplySceneryCfgEdit(plan, options, sink);
    layer = applied.layer;
    return applied.result;
}

BackupResult BackupToRecycleBin(const QString &path, MessageSink &sink,
                                const std::function<bool(const QString &)> &moveToTrash)
{
    BackupResult result;
    // A path that is not a regular file, including one that does not exist, needs no backup and
    // counts as ok.
    if (!QFileInfo(path).isFile()) {
        result.ok = true;
        return result;
    }
    const TrashBackup backup = BackupIntoTrash(path, moveToTrash);
    result.ok = backup.made;
    // Three outcomes. A backup in the trash is silent. No backup at all gives one warning and ok
    // false. A copy kept beside the file gives the warning plus a message naming the copy, and ok
    // stays true.
    if (backup.made && backup.keptCopy.isEmpty())
        return result;
    Tell(sink, MessageIcon::Information, ErrorTitle(), QString::fromLatin1(kSceneryCfgBackupFailedText), path);
    if (!backup.made)
        return result;
    result.keptCopy = backup.keptCopy;
    Tell(sink, MessageIcon::Information, ErrorTitle(), BackupKeptText(backup.keptCopy), backup.keptCopy);
    return result;
}

} // namespace veldrin
