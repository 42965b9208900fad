/*
 * Reads TORVEX assembler source text command by command into the open scenery document.
 * ImportContext carries the document, the shared ImportState, the reader and the message sink.
 * ImportTorvexText takes its reference point from the design, then loops over commands: each
 * command first runs the flush rules that write pending road, taxi or dotted lines, then is
 * dispatched, and progress advances by the share of bytes read. The context's number and position
 * helpers throw ImportError on overflow; the first error ends the loop, writes what was pending,
 * reports it and clears the pending state. ImportTorvexFile and RunSourceImport add file reading
 * and the choice between a new design and a merge.
 */
#include "TorvexImport.h"

#include "ImportContext.h"
#include "model/FileAccess.h"
#include "model/Numbers.h"
#include "model/Version.h"

#include <QFile>
#include <QFileInfo>
#include <cmath>
#include <limits>

namespace veldrin {

namespace {

// Progress runs from 0 to this value, as bytesRead * 3000 / totalBytes.
constexpr int kProgressMaximum = 3000;
// Whole design units beyond this cannot be held (the range of a 32-bit integer).
constexpr double kLargestCoordinate = 2147483647.0;

QString importTitle()
{
    return QStringLiteral("Veldrin TORVEX Import");
}

double positiveScale(double s)
{
    // A zero, infinite or NaN scale counts as 1, so multiplying by it never collapses positions to
    // zero or spreads NaN; a negative scale is kept as it is.
    return (s != 0.0 && std::isfinite(s)) ? s : 1.0;
}

// Arc-seconds of longitude from the reference, taken the short way round.
double longitudeSeconds(double seconds)
{
    constexpr double turn = 360.0 * 3600.0;
    constexpr double half = 180.0 * 3600.0;
    // Brings the difference into (-648000, 648000]. For example, 700000 becomes 700000 - 1296000 =
    // -596000, and exactly -648000 becomes +648000.
    if (seconds > half || seconds <= -half) {
        seconds = std::fmod(seconds, turn);
        if (seconds > half)
            seconds -= turn;
        else if (seconds <= -half)
            seconds += turn;
    }
    return seconds;
}

bool fits(double v)
{
    // Rejects NaN and infinities as well as magnitudes beyond the 32-bit range.
    return std::isfinite(v) && std::fabs(v) <= kLargestCoordinate;
}

// The flush rules run before every command word.
void applyFlushRules(ImportContext &ctx, const QString &command)
{
    ImportState &s = ctx.state;
    // Consecutive ROADLINETO or TAXILINETO commands extend the same pending line, and any other
    // command first writes it; dotted lines likewise stay pending only while DOTLINE commands
    // follow.
    if (s.pendingLine
        && ((s.pendingKind == u"ROAD" && command != u"ROADLINETO")
            || (s.pendingKind == u"TAXI" && command != u"TAXILINETO")))
        FlushPendingObject(ctx);
    if (s.dottedPending && command != u"DOTLINE")
        FlushDottedLines(ctx);
}

// What is still pending when the reading ends is written, like an area's end does.
void flushAtEnd(ImportContext &ctx)
{
    // The end-of-file marker matches none of the line commands, so every pending line is written;
    // after that, any collected points become an object.
    applyFlushRules(ctx, SourceReader::endOfFile());
    if (ctx.pointsPending())
        FlushPendingObject(ctx);
}

void startFrom(SceneryDocument &doc, ImportState &state)
{
    // Positions are measured from the design's reference point; a source's HEADER
    // replaces it only for a new design.
    RefreshDerivedValues(doc);
    // Import and reference point both start at the design's reference, with reference scale 1 and
    // the design's magnetic variation.
    state.importLatitude = doc.derived.reference.latitude;
    state.importLongitude = doc.derived.reference.longitude;
    state.referenceLatitude = state.importLatitude;
    state.referenceLongitude = state.importLongitude;
    state.referenceScale = 1;
    state.magneticVariation = doc.derived.magneticVariation;
}

} // namespace

// ---------------------------------------------------------------------------
// ImportContext

double ImportContext::realOf(const QString &token)
{
    // LeadingNumber reads the number at the start of the token; an overflow throws, and
    // ImportTorvexText's catch turns that into a stopped import.
    bool overflow = false;
    const double v = LeadingNumber(token, &overflow);
    if (overflow)
        throw ImportError::overflow();
    return v;
}

int ImportContext::integerOf(const QString &token)
{
    // Rounds half to even before the range check, so "2.5" gives 2 and "3.5" gives 4.
    const double v = RoundHalfEven(realOf(token));
    if (v > double(std::numeric_limits<int>::max()) || v < double(std::numeric_limits<int>::min()))
        throw ImportError::overflow();
    return int(v);
}

qint64 ImportContext::hexOf(const QString &token)
{
    bool overflow = false;
    const qint64 v = LeadingHex(token, &overflow);
    if (overflow)
        throw ImportError::overflow();
    return v;
}

double ImportContext::designScale() const
{
    // A design scale of 0 or non-finite counts as 1.
    return positiveScale(doc.derived.scale);
}

double ImportContext::sourceUnit() const
{
    // Source units per design unit: the reference scale times the design scale, each treated as 1
    // when 0 or non-finite. For example, 0.5 and 2 give 1.0.
    return positiveScale(state.referenceScale) * designScale();
}

LocalPoint ImportContext::offset(const GeoAngle &latitude, const GeoAngle &longitude) const
{
    // A position too far to hold becomes the same overflow error as a bad number.
    const std::optional<LocalPoint> p = ImportOffset(doc, state, latitude, longitude);
    if (!p)
        throw ImportError::overflow();
    return *p;
}

LocalPoint ImportContext::toLocal(double x, double z, const LocalPoint &origin) const
{
    const double u = sourceUnit();
    // The source's z goes into the local y, and the values are not truncated. For example, x=10,
    // z=-4, unit 2 and origin (100,50) give (120,42).
    LocalPoint p{x * u + origin.x, z * u + origin.y, 0};
    if (!fits(p.x) || !fits(p.y))
        throw ImportError::overflow();
    return p;
}

double ImportContext::toLength(double sourceLength) const
{
    const double v = sourceLength * sourceUnit();
    if (!fits(v))
        throw ImportError::overflow();
    return v;
}

void ImportContext::report(MessageIcon icon, const QString &title, const QString &text) const
{
    Message m;
    m.icon = icon;
    m.title = title;
    m.text = text;
    m.file = fileName;
    // Each message carries the reader's current line, so it points at the offending source line.
    m.line = reader.lineNumber();
    sink.message(m);
}

void ImportContext::error(const QString &text) const
{
    report(MessageIcon::Error, ErrorTitle(), text);
}

int ImportContext::create(ObjectKind kind, const QString &refusal, const QString &title)
{
    // When the document has no room for another object of this kind, the refusal is reported
    // (under the error title when none is given) and 0 is returned in place of an object number.
    if (doc.isFull(kind)) {
        report(MessageIcon::Error, title.isEmpty() ? ErrorTitle() : title, refusal);
        return 0;
    }
    return doc.appendObject(kind);
}

void ImportContext::finish(ObjectKind kind, int n)
{
    // The design's own reference point and magnetic variation hold from the first object on.
    state.adoptDesignValues = false;
    // P3d objects are classified with their messages sent to a sink that discards them; the cache
    // is refreshed and the document marked changed for every kind.
    if (kind == ObjectKind::P3d) {
        NullMessageSink quiet;
        ClassifyObjectType(doc, n, quiet);
    }
    RefreshObjectCache(doc, kind, n);
    doc.touch();
}

QString ImportContext::detailWord() const
{
    const QString word = state.areaDensity.trimmed();
    // A blank or whitespace-only density counts as VERYSPARSE.
    return word.isEmpty() ? QStringLiteral("VERYSPARSE") : word;
}

void SetCells(PropertyTable &table, int row, std::initializer_list<Cell> cells)
{
    // Cells fill the row from column 1 in the order given.
    int column = 1;
    for (const Cell &c : cells)
        table.set(row, column++, c);
}

// ---------------------------------------------------------------------------
// Positions

std::optional<LocalPoint> ImportOffset(const SceneryDocument &doc, const ImportState &state,
                                       const GeoAngle &latitude, const GeoAngle &longitude)
{
    const double scale = positiveScale(doc.derived.scale);
    // The latitude difference is taken directly, while the longitude difference is wrapped the
    // short way round by longitudeSeconds.
    const double latSeconds = latitude.signedArcSeconds() - state.importLatitude.signedArcSeconds();
    const double lonSeconds =
        longitudeSeconds(longitude.signedArcSeconds() - state.importLongitude.signedArcSeconds());
    LocalPoint p;
    // Truncation toward zero: 10.7 gives 10 and -10.7 gives -10.
    p.y = std::trunc(latSeconds * kMetresPerLatitudeSecond * scale);
    // Metres per second of longitude at the position's own latitude, as the design's
    // positions are turned into latitude and longitude: a position read back lands
    // where it was written, however far from the reference point.
    const double metresPerSecond = MetresPerLongitudeSecond(latitude.signedArcSeconds() / 3600.0);
    p.x = std::trunc(lonSeconds * metresPerSecond * scale);
    if (!fits(p.x) || !fits(p.y))
        return std::nullopt;
    // Adding +0.0 turns -0.0 into +0.0, so a truncated -0.3 is stored as a plain zero.
    p.x += 0.0;  // no negative zero
    p.y += 0.0;
    return p;
}

// ---------------------------------------------------------------------------
// The import

ImportOutcome ImportTorvexText(SceneryDocument &doc, ImportState &state, const QString &name,
                               const QByteArray &bytes, MessageSink &sink, Progress &progress)
{
    progress.setText(QStringLiteral("Loading TORVEX: ") + name);
    progress.setRange(0, kProgressMaximum);
    progress.setValue(0);

    // The comment row is written and the document marked changed before any command is read.
    doc.general().set(rows::general::COMMENT1, 1, Cell(QStringLiteral("Import of TORVEX file: ") + name));
    doc.touch();
    startFrom(doc, state);

    SourceReader reader(bytes);
    ImportContext ctx(doc, state, reader, sink, name);
    // At least 1, so an empty source never divides by zero.
    const qint64 total = std::max<qint64>(1, reader.totalBytes());
    int shown = 0;
    try {
        for (;;) {
            ctx.command = reader.NextCommand();
            if (ctx.command == SourceReader::endOfFile()) {
                flushAtEnd(ctx);
                break;
            }
            applyFlushRules(ctx, ctx.command);
            DispatchCommand(ctx, ctx.command);
            // For example, 500 of 1000 bytes read gives 1500; the value is capped at 3000, and
            // setValue is called only when the shown value changes.
            const int value = int(std::min<qint64>(kProgressMaximum, reader.bytesRead() * kProgressMaximum / total));
            if (value != shown)
                progress.setValue(shown = value);
        }
    } catch (const ImportError &e) {
        // The report names the command that was being processed when the error was thrown.
        ctx.report(MessageIcon::Error, importTitle(),
                   QStringLiteral("Error in Processing TORVEX File: ") + name + QStringLiteral(" Command: ")
                       + ctx.command + QStringLiteral(" - ") + e.text());
        // Lines and points read before the error are still written.
        try {
            // With the command set to end of file, the flush rules write everything, and a second
            // error report names that marker.
            ctx.command = SourceReader::endOfFile();
            flushAtEnd(ctx);
        } catch (const ImportError &again) {
            ctx.report(MessageIcon::Error, importTitle(),
                       QStringLiteral("Error in Processing TORVEX File: ") + name + QStringLiteral(" Command: ")
                           + ctx.command + QStringLiteral(" - ") + again.text());
        }
        // Pending lines and points are cleared even if the flush failed partway, so a later import
        // starts with nothing pending.
        state.pointCount = 0;
        state.pendingKind.clear();
        state.pendingLine = false;
        state.dotted.clear();
        state.dottedPending = false;
        progress.setValue(kProgressMaximum);
        return ImportOutcome::Stopped;
    }
    progress.setValue(kProgressMaximum);
    return ImportOutcome::Completed;
}

ImportOutcome ImportTorvexFile(SceneryDocument &doc, ImportState &state, const QString &name,
                               MessageSink &sink, Progress &progress)
{
    QByteArray bytes;
    const ReadResult read = ReadRegularFile(name, FileLimit::Source, bytes);
    // A missing file is reported under the error title; any other read failure is reported under
    // the import title with an empty command.
    if (read.failure == ReadFailure::Missing) {
        Message m;
        m.icon = MessageIcon::Error;
        m.title = ErrorTitle();
        m.text = QStringLiteral("The file ") + name + QStringLiteral(" doesn't exist.");
        m.file = name;
        sink.message(m);
        return ImportOutcome::Unreadable;
    }
    if (!read.ok()) {
        Message m;
        m.icon = MessageIcon::Error;
        m.title = importTitle();
        m.text = QStringLiteral("Error in Processing TORVEX File: ") + name + QStringLiteral(" Command:  - ")
                 + read.error;
        m.file = name;
        sink.message(m);
        return ImportOutcome::Unreadable;
    }
    return ImportTorvexText(doc, state, name, bytes, sink, progress);
}

bool ImportTorvexSource(SceneryDocument &doc, ImportState &state, const QString &name, MessageSink &sink,
                        Progress &progress)
{
    // Both Stopped and Unreadable give false.
    return ImportTorvexFile(doc, state, name, sink, progress) == ImportOutcome::Completed;
}

QString ImportTargetQuestion()
{
    return QStringLiteral("Start with New Scenery Model [Yes] or Merge this TORVEX scenery to current scenery [No]?");
}

QString ImportTargetTitle()
{
    return QStringLiteral("Veldrin ") + VersionText() + QStringLiteral(" TORVEX Import");
}

ImportTarget AskImportTarget(Prompter &prompter)
{
    Message q;
    q.icon = MessageIcon::Question;
    q.title = ImportTargetTitle();
    q.text = ImportTargetQuestion();
    // Yes gives a new design; any other answer merges into the open design.
    return prompter.ask(q, Buttons::YesNo) == Answer::Yes ? ImportTarget::NewDesign : ImportTarget::OpenDesign;
}

ImportOutcome RunSourceImport(SceneryDocument &doc, ImportState &state, const QString &name, ImportTarget target,
                              MessageSink &sink, Progress &progress)
{
    // The document is cleared only for a new design whose name is an existing regular file; for a
    // missing file, ImportTorvexFile then reports it with the document untouched.
    if (target == ImportTarget::NewDesign && QFileInfo(name).isFile())
        ClearDocument(doc);
    state.begin(target);
    return ImportTorvexFile(doc, state, name, sink, progress);
}

} // namespace veldrin
