/*
 * Loads a design file into a SceneryDocument line by line. ChargerFileVdn may first back up the
 * file, LectureFileVdn reads its bytes, and ReadDesignBytes clears the document and passes each
 * line from VdnLineReader to MemoLigneVdn. MemoLigneVdn keeps its position in VdnReadState: a
 * non-key line opens a section (and, for object sections, appends an object). Each key line is
 * matched to a row format, its value words are converted per column by readValue, stored, then
 * adjusted by applyRule. Afterwards defaults and derived fields are completed; a file with no
 * recognised section is discarded.
 */
#include "DesignReader.h"

#include "Cp1252.h"
#include "MacroFile.h"
#include "MacroPath.h"

#include "model/Catalogue.h"
#include "model/FileAccess.h"
#include "model/Numbers.h"
#include "model/SceneryDocument.h"
#include "model/Trash.h"
#include "model/Version.h"
#include "settings/Preferences.h"

#include <QFile>
#include <QVarLengthArray>
#include <QFileInfo>

#include <charconv>
#include <cmath>
#include <cstring>
#include <vector>
#include <optional>

namespace veldrin {

namespace {

// A list of blank-separated words (parameters) read word by word: an escaped
// blank ("%20") inside a word separates two words, as it will once the list
// is written again, so the list reads back the same.
template <typename Add>
void forEachListWord(QStringView encoded, Add add)
{
    // Decoding first turns escaped blanks into real ones, so the split then separates them. Runs
    // of blanks produce no empty parts.
    const QString word = DecodeWord(encoded);
    for (QStringView part : QStringView(word).split(u' ', Qt::SkipEmptyParts))
        add(part);
}


// Whole numbers beyond this cannot be held exactly; such a value "does not fit".
constexpr double LargestWholeNumber = 9007199254740992.0;  // 2^53

Message lineMessage(const VdnReadState &state, int line, const QString &description)
{
    Message m;
    m.icon = MessageIcon::Warning;
    m.title = QString::fromLatin1(LineErrorTitle);
    m.text = QString::fromLatin1(LineErrorText) + description;
    m.file = state.file;
    m.line = line;
    return m;
}

// Without a sink the warning is simply dropped.
void report(const VdnReadState &state, int line, const QString &description)
{
    if (state.sink)
        state.sink->message(lineMessage(state, line, description));
}

// Adds the design file's name to messages that have none.
class FileMessages final : public MessageSink
{
public:
    FileMessages(MessageSink &to, const QString &file) : m_to(to), m_file(file) {}
    void message(const Message &m) override
    {
        Message copy = m;
        // Only messages without a file get the design's file; messages that already name a file
        // pass through unchanged.
        if (copy.file.isEmpty())
            copy.file = m_file;
        m_to.message(copy);
    }

private:
    MessageSink &m_to;
    QString m_file;
};

// Files messages under the design file and a line.
class LineMessages final : public MessageSink
{
public:
    LineMessages(MessageSink &to, const QString &file, int line) : m_to(to), m_file(file), m_line(line) {}
    void message(const Message &m) override
    {
        Message copy = m;
        // The line is set only together with the file, so a message already tied to another file
        // keeps its own line.
        if (copy.file.isEmpty()) {
            copy.file = m_file;
            copy.line = m_line;
        }
        m_to.message(copy);
    }

private:
    MessageSink &m_to;
    QString m_file;
    int m_line;
};

Message errorMessage(const QString &text, const QString &file)
{
    Message m;
    m.icon = MessageIcon::Error;
    m.title = ErrorTitle();
    m.text = text;
    m.file = file;
    return m;
}

// ParseNumber, taking a short way for the plain decimal words that design files
// are made of.
double fileNumber(QStringView word)
{
    // Fast path: a word of 1 to 31 characters made only of digits, at most one point and a leading
    // minus is copied to a byte buffer and parsed with from_chars. For example "-12.5" gives
    // -12.5, while "1e3" or "+4" fall back to ParseNumber.
    char buf[32];
    const qsizetype n = word.size();
    if (n > 0 && n < qsizetype(sizeof buf)) {
        bool plain = true;
        bool point = false;
        bool digit = false;
        for (qsizetype i = 0; i < n && plain; ++i) {
            const char16_t c = word[i].unicode();
            if (c >= u'0' && c <= u'9')
                digit = true;
            else if (c == u'.' && !point)
                point = true;
            else if (!(c == u'-' && i == 0))
                plain = false;
            buf[i] = char(c);
        }
        double v = 0;
        // Needs at least one digit, the whole buffer consumed and a finite result; a lone "-"
        // therefore goes to ParseNumber. Adding 0.0 turns the -0 of "-0" into +0.
        if (plain && digit && std::from_chars(buf, buf + n, v).ptr == buf + n && std::isfinite(v))
            return v + 0.0;  // no negative zero
    }
    return ParseNumber(word);
}

bool isEmptyWord(QStringView word)
{
    return word.isEmpty() || IsEmptyValueWord(word);
}

// The cell a value word becomes in a column read with `op`; false with a reason
// when the value does not fit.
bool readValue(char op, QStringView word, Cell &out, QString &error)
{
    // Text columns ('w', 'd', 'a') keep the word even when it means an empty value; numeric
    // columns turn such a word into an empty cell.
    switch (op) {
    case 'w': out = Cell(DecodeWord(word)); return true;
    case 'd': out = Cell(DecodeText(word)); return true;
    case 'a': out = Cell(StripAtisAccents(DecodeText(word))); return true;
    default: break;
    }
    if (isEmptyWord(word)) {
        out = Cell();
        return true;
    }
    double v = fileNumber(word);
    // 'n' keeps the double and 'z' treats 0 as empty. 'f' floors and 'r' rounds to nearest before
    // the value becomes an integer, so "2.7" stores 2 under 'f' and 3 under 'r'. Any other letter,
    // such as '-', yields an empty cell.
    switch (op) {
    case 'n': out = Cell(v); return true;
    case 'z': out = v == 0.0 ? Cell() : Cell(v); return true;
    case 'f': v = std::floor(v); break;
    case 'r': v = std::nearbyint(v); break;
    default: out = Cell(); return true;
    }
    // Beyond 2^53 a double no longer holds every whole number, so the line is refused with a
    // reason instead of converting to qint64.
    if (std::fabs(v) > LargestWholeNumber) {
        error = QStringLiteral("the value %1 does not fit").arg(word);
        return false;
    }
    out = Cell(qint64(v));
    return true;
}

const RowFormat *findRow(const SectionFormat &section, QStringView key, int &row)
{
    // The keys of every section, with their lengths, made once.
    static const std::vector<std::vector<QLatin1String>> keys = [] {
        std::vector<std::vector<QLatin1String>> all;
        for (const SectionFormat &s : DesignSections()) {
            all.emplace_back();
            for (const RowFormat &r : s.rows)
                all.back().emplace_back(r.key);
        }
        return all;
    }();
    // The section's index is its offset in DesignSections(), so `section` must be an element of
    // that array. The matching position gives a 1-based row: the third key is row 3.
    const std::vector<QLatin1String> &list = keys[size_t(&section - DesignSections().data())];
    for (size_t i = 0; i < list.size(); ++i)
        if (key == list[i]) {
            row = int(i) + 1;
            return &section.rows[i];
        }
    return nullptr;
}

// A whole number from `low` to `high`, or nothing.
std::optional<int> wholeNumber(QStringView word, int low, int high)
{
    // A single character must be a digit, and a longer word must pass IsNumericText. The value
    // must then be whole and within low..high, so with low 0 both "2.5" and "-1" give nothing.
    if (word.isEmpty() || !(word.size() == 1 ? word[0].isDigit() : IsNumericText(word)))
        return std::nullopt;
    const double v = fileNumber(word);
    if (v != std::floor(v) || v < low || v > high)
        return std::nullopt;
    return int(v);
}

void completeAltitudeUnit(PropertyTable &t, int row, bool building)
{
    // An empty unit becomes "M" and then "MAGL". For buildings a three-letter unit gets a leading
    // "M" ("AGL" gives "MAGL"). Any unit still shorter than four letters gets "AGL" appended, e.g.
    // "FT" gives "FTAGL".
    QString unit = t.text(row, 2);
    if (unit.isEmpty())
        unit = QStringLiteral("M");
    else if (building && unit.size() == 3)
        unit.prepend(u'M');
    if (unit.size() < 4)
        unit += QLatin1String("AGL");
    t.set(row, 2, Cell(unit));
}

void applyRule(SceneryDocument &doc, PropertyTable &t, int row, const RowFormat &f, const VdnWords &words,
               VdnReadState &state)
{
    switch (f.rule) {
    case RowRule::None:
        break;
    case RowRule::PointCount:
        // Kept as the number it is ("02" is 2), as the point lines set it.
        if (const std::optional<int> count = wholeNumber(words.value(3), 0, MaxPoints))
            t.set(row, 1, Cell(qint64(*count)));
        break;
    case RowRule::Scale:
    case RowRule::MagneticVariation:
        RefreshDerivedValues(doc);
        break;
    case RowRule::JoinSeconds: {
        // Seconds in column 6 fold into the minutes of column 4, and column 6 is then zeroed. For
        // example, 59 minutes and 90 seconds make 60.5 minutes; fmod leaves 0.5, so one degree is
        // added to column 2. Exactly 120 minutes keeps 60 minutes and carries one degree.
        double minutes = t.number(row, 4) + t.number(row, 6) / 60.0;
        if (minutes > 60.0) {
            // Whole degrees carry out of the minutes, which end at most 60.
            double rest = std::fmod(minutes, 60.0);
            if (rest == 0.0)
                rest = 60.0;
            t.set(row, 2, Cell(t.number(row, 2) + std::nearbyint((minutes - rest) / 60.0)));
            minutes = rest;
        }
        t.set(row, 4, Cell(minutes));
        t.set(row, 6, Cell(qint64(0)));
        break;
    }
    case RowRule::Surface: {
        static const char *const words[] = {"TERRE", "BETON", "GOUDRON", "HERBE"};
        // After trimming and upper-casing, a word matching one of the four names becomes its index
        // 0 to 3 ("herbe" gives 3). Any other text stays as read.
        const QString w = t.text(row, 1).trimmed().toUpper();
        for (int i = 0; i < 4; ++i)
            if (w == QLatin1String(words[i]))
                t.set(row, 1, Cell(qint64(i)));
        break;
    }
    case RowRule::Threshold: {
        const QString c1 = t.text(row, 1);
        // Any value other than exactly "0", "1", "2" or "3" clears the whole row.
        if (c1 != QLatin1String("0") && c1 != QLatin1String("1") && c1 != QLatin1String("2")
            && c1 != QLatin1String("3"))
            t.clearRow(row);
        break;
    }
    case RowRule::Signal:
        if (t.text(row, 2) == QLatin1String("NONE"))
            t.set(row, 2, Cell("NON"));
        break;
    case RowRule::Vasi:
        if (t.text(row, 1) == QLatin1String("0") && t.text(row, 2) == QLatin1String("0"))
            t.clearRow(row);
        break;
    case RowRule::BuildingAltitude:
        completeAltitudeUnit(t, row, true);
        break;
    case RowRule::ObjectAltitude:
        completeAltitudeUnit(t, row, false);
        break;
    case RowRule::ObjectType: {
        // A code missing from the catalogue names a macro file; it is converted
        // here (with the warning) so that it reads the same at every load.
        const QString read = t.text(row, 1);
        // Runs only for codes without '@' that the catalogue lacks. Its messages get the design
        // file and this line when they carry no file of their own.
        if (!read.startsWith(u'@') && !FindCatalogueEntry(read)) {
            NullMessageSink quiet;
            LineMessages tagged(state.sink ? *state.sink : quiet, state.file, words.lineNumber());
            ClassifyObjectType(doc, state.object, tagged);
        }
        QString elsewhere;
        const QString written = t.text(row, 1);
        // The type is read again because ClassifyObjectType may have changed it. A non-empty
        // `elsewhere` is reported as information, naming the written type without its first
        // character.
        const QString type = ResolveMacroType(written, state.designFolder, state.macroFolder, &elsewhere);
        t.set(row, 1, Cell(type));
        if (!elsewhere.isEmpty() && state.sink) {
            Message m;
            m.icon = MessageIcon::Information;
            m.title = ErrorTitle();
            m.text = MacroFoundElsewhereText(written.mid(1), elsewhere);
            m.file = state.file;
            m.line = words.lineNumber();
            state.sink->message(m);
        }
        // Macro files are read only for '@' types and only when the options ask for it; without a
        // sink, their messages are discarded.
        if (type.startsWith(u'@') && state.readMacroFiles) {
            NullMessageSink quiet;
            ReadMacroFile(doc, state.object, state.sink ? *state.sink : quiet, state.missingMacro,
                          {state.file, words.lineNumber()});
        }
        break;
    }
    case RowRule::Parameters: {
        // Each non-empty word from the third on is split into list words, and each part is
        // prefixed by a blank. Words "A%20B" and "C" therefore give " A B C".
        QString all;
        for (int i = 3; i <= words.count(); ++i)
            if (!IsEmptyValueWord(words.value(i)))
                forEachListWord(words.value(i), [&](QStringView part) {
                    all += QLatin1Char(' ');
                    all += part;
                });
        t.set(row, 1, Cell(all));
        break;
    }
    }
}

void readPoint(DesignObject &o, ObjectKind kind, const VdnWords &words, VdnReadState &state)
{
    // Point numbers are 1-based up to MaxPoints and index points[i - 1]. The MAX row is set to
    // this point's number, so the last point line read decides it.
    const std::optional<int> i = wholeNumber(words.value(3), 1, MaxPoints);
    if (!i) {
        report(state, words.lineNumber(),
               QStringLiteral("the point number %1 is not a number from 1 to %2").arg(words.value(3)).arg(MaxPoints));
        return;
    }
    LocalPoint p{fileNumber(words.value(4)), fileNumber(words.value(5)), 0.0};
    if (kind == ObjectKind::Pol) {
        const QStringView flag = words.value(6);
        // Only for Pol: a sixth word of "T" (any case) or "1" stores z = 1; anything else stores
        // 0.
        p.z = (flag.compare(u"T", Qt::CaseInsensitive) == 0 || flag == u"1") ? 1.0 : 0.0;
    }
    o.points[size_t(*i - 1)] = p;
    o.rows.set(kind == ObjectKind::Pol ? rows::pol::MAX : rows::rte::MAX, 1, Cell(qint64(*i)));
}

void readMacroLine(SceneryDocument &doc, const VdnWords &words, VdnReadState &state)
{
    // The counter indexes doc.macroLines, so lines past MaxMacroLines are reported and dropped to
    // keep that index in range.
    if (state.macroLines >= MaxMacroLines) {
        report(state, words.lineNumber(),
               QStringLiteral("more than %1 VISUEL lines; this one is left out").arg(MaxMacroLines));
        return;
    }
    PropertyTable &line = doc.macroLines[size_t(state.macroLines)];
    line.clear();
    line.set(1, 0, Cell(KeyText(u"VISUEL")));
    // Older files repeat the key text before the values (once or more).
    int t = 3;
    // Each "-VISUEL =" pair before the value moves the start two words on; one repeat puts the
    // macro name at word 5.
    while (words.value(t) == u"-VISUEL" && words.value(t + 1) == u"=")
        t += 2;
    line.set(1, 1, Cell(DecodeWord(words.value(t))));
    QString parameters;
    // Up to 39 words after the name are parameters, and each list word is followed by three
    // blanks.
    for (int i = t + 1; i <= t + 39 && i <= words.count(); ++i)
        if (!IsEmptyValueWord(words.value(i)))
            forEachListWord(words.value(i), [&](QStringView part) {
                parameters += part;
                parameters += QLatin1String("   ");
            });
    line.set(1, 2, Cell(parameters));
    ++state.macroLines;
    // The MAX row is updated after each line, so it always equals the number of VISUEL lines read
    // so far.
    doc.inclure().set(rows::inclure::MAX, 1, Cell(qint64(state.macroLines)));
}

void readFs2000(SceneryDocument &doc, QStringView key, const VdnWords &words)
{
    // The index of the matching key selects both the value kind and the field, through
    // Fs2000TextField or Fs2000FlagField. Unknown keys are ignored.
    const std::span<const Fs2000Key> keys = Fs2000Keys();
    for (size_t i = 0; i < keys.size(); ++i) {
        if (key != QLatin1String(keys[i].key))
            continue;
        Fs2000Settings &s = doc.fs2000;
        switch (keys[i].kind) {
        case Fs2000Value::Text:
            *Fs2000TextField(s, int(i)) = DecodeWord(words.value(3));
            break;
        case Fs2000Value::Coordinate: {
            const QString a = DecodeWord(words.value(3));
            const QString b = DecodeWord(words.value(4));
            *Fs2000TextField(s, int(i)) = b.isEmpty() ? a : a + QLatin1Char(' ') + b;
            break;
        }
        case Fs2000Value::Flag: {
            const double v = std::nearbyint(ParseNumber(words.value(3)));
            *Fs2000FlagField(s, int(i)) = std::fabs(v) <= 2147483647.0 ? int(v) : 0;
            break;
        }
        case Fs2000Value::Real:
            s.flatElev = ParseNumber(words.value(3));
            break;
        }
        return;
    }
}

void startSection(SceneryDocument &doc, const VdnWords &words, VdnReadState &state)
{
    // Any non-key line resets the current object. Only recognised sections and the FS2000 header
    // count toward sectionsRead, which decides whether the file is a design.
    const QStringView word = words.first();
    state.section = FindSectionFormat(word);
    state.fs2000 = word == QLatin1String(Fs2000Word);
    state.fs2000Read = state.fs2000Read || state.fs2000;
    if (state.section || state.fs2000)
        ++state.sectionsRead;
    state.object = 0;
    if (!state.section || !state.section->object)
        return;
    const ObjectKind kind = state.section->kind;
    if (kind == ObjectKind::Fue) {
        state.object = 1;  // the fuel area exists once one of its key lines is read
        return;
    }
    // A 0 from appendObject is taken as a refusal. It is reported once per kind, and the first
    // refusal text is kept so the load fails at the end.
    state.object = doc.appendObject(kind);
    if (state.object == 0 && !state.refused[size_t(KindIndex(kind))]) {
        state.refused[size_t(KindIndex(kind))] = true;
        const QString refusal = QString::fromLatin1(KindTableOf(kind).refusal);
        if (state.refusal.isEmpty())
            state.refusal = refusal;
        if (state.sink) {
            Message m = errorMessage(refusal, state.file);
            m.line = words.lineNumber();
            state.sink->message(m);
        }
    }
}

} // namespace

// ---------------------------------------------------------------------------

LoadOptions LoadOptionsFrom(const Preferences &prefs)
{
    // Only these four preferences are carried over; the other LoadOptions fields keep their
    // initial values.
    LoadOptions o;
    o.fsVersion = prefs.FSVersion;
    o.autoBackup = prefs.AutoBackupFlag;
    o.fsDirectory = prefs.FSDirectory;
    o.macroDirectory = prefs.MACRODirectory;
    return o;
}

bool LectureLigneVdn(VdnLineReader &reader, VdnWords &words)
{
    return reader.next(words);
}

void MemoLigneVdn(SceneryDocument &doc, const VdnWords &words, VdnReadState &state)
{
    // Blank lines are skipped, and a line that is not a key line opens a section. Key lines
    // outside a recognised section or the FS2000 part are ignored.
    if (words.isEmpty())
        return;
    if (!words.isKeyLine()) {
        startSection(doc, words, state);
        return;
    }
    if (!state.section && !state.fs2000)
        return;
    const QStringView first = words.first();
    // A key word containing '=', or one not followed by a separate '=' word, is reported and
    // dropped, e.g. "-NOM=X".
    if (first.contains(u'=') || words.word(1) != u"=") {
        report(state, words.lineNumber(),
               QStringLiteral("the key line %1 needs a blank before and after \"=\"; it is left out").arg(first));
        return;
    }
    // Drops the key word's first character, so "-VISUEL" gives "VISUEL".
    const QStringView key = first.mid(1);
    if (state.fs2000) {
        readFs2000(doc, key, words);
        return;
    }

    const SectionFormat &section = *state.section;
    PropertyTable *table = nullptr;
    DesignObject *object = nullptr;
    if (section.object) {
        // The fuel area is created on its first key line, so a fuel header on its own adds no
        // object.
        if (section.kind == ObjectKind::Fue && doc.count(ObjectKind::Fue) == 0)
            doc.appendObject(ObjectKind::Fue);
        object = doc.object(section.kind, state.object);
        if (!object)
            return;  // an object beyond the table's capacity
        table = &object->rows;
    } else {
        // Dyn2 and Inclure are marked present only once a key line is read inside them.
        if (section.section == Section::Dyn2)
            doc.dyn2Present = true;
        else if (section.section == Section::Inclure)
            doc.inclurePresent = true;
        table = &doc.section(section.section);
    }

    int row = 0;
    const RowFormat *format = findRow(section, key, row);
    // Keys without a row format are used only as POINT lines of objects with points, or as VISUEL
    // lines of the includes; any other key is dropped silently.
    if (!format) {
        if (key == u"POINT" && object && HasPoints(section.kind))
            readPoint(*object, section.kind, words, state);
        else if (key == u"VISUEL" && !section.object && section.section == Section::Inclure)
            readMacroLine(doc, words, state);
        return;
    }

    // Every value is checked before any is stored, so a refused line changes nothing.
    const int columns = int(std::strlen(format->read));
    // One cell per letter of the format's read string; the value words start at word 3, one per
    // column.
    QVarLengthArray<Cell, 16> values(columns);
    for (int c = 0; c < columns; ++c) {
        QString error;
        if (!readValue(format->read[c], words.value(3 + c), values[c], error)) {
            report(state, words.lineNumber(), error);
            return;
        }
    }
    // A point count must also be a whole number in range. It is checked before anything is stored,
    // so a bad count leaves the row untouched; an empty word passes.
    if (format->rule == RowRule::PointCount && !isEmptyWord(words.value(3))
        && !wholeNumber(words.value(3), 0, MaxPoints)) {
        report(state, words.lineNumber(),
               QStringLiteral("the point count %1 is not a number from 0 to %2").arg(words.value(3)).arg(MaxPoints));
        return;
    }
    for (int c = 0; c < columns; ++c)
        if (format->read[c] != '-')
            table->set(row, c + 1, values[c]);
    applyRule(doc, *table, row, *format, words, state);
}

int SceneryCfgLayer(const QString &sceneryCfgPath, const QString &sceneryName)
{
    // Returns 0 when the path is empty, the file cannot be read, or no area matches.
    QByteArray bytes;
    if (sceneryCfgPath.isEmpty() || !ReadRegularFile(sceneryCfgPath, FileLimit::SceneryCfg, bytes).ok())
        return 0;
    const QString text = DecodeCp1252(bytes);
    const QString wanted = sceneryName.toUpper();
    QString title;
    bool hasTitle = false;
    std::optional<int> layer;
    // An area matches when it has both a TITLE and a LAYER and its title equals the scenery name,
    // both in upper case. A section with Title=Mine and Layer=12 returns 12 for "mine".
    auto areaMatches = [&] { return hasTitle && layer && title == wanted; };
    for (QStringView raw : QStringView(text).split(u'\n')) {
        if (raw.endsWith(u'\r'))
            raw.chop(1);
        const QString line = raw.toString().toUpper();
        // A '[' header closes the previous area: a match returns at once; otherwise title and
        // layer are forgotten, so values never mix between areas.
        if (line.startsWith(u'[')) {
            if (areaMatches())
                return *layer;
            hasTitle = false;
            layer.reset();
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        if (eq < 0)
            continue;
        const QString name = line.left(eq).trimmed();
        const QString value = line.mid(eq + 1).trimmed();
        if (name == QLatin1String("TITLE")) {
            title = value;
            hasTitle = true;
        } else if (name == QLatin1String("LAYER")) {
            const double v = ParseNumber(value);
            // Layers whose size reaches the int limit become 0; other values truncate toward zero,
            // so 12.9 gives 12.
            layer = std::fabs(v) < 2147483647.0 ? int(v) : 0;
        }
    }
    // The last area has no header after it, so it is checked once the loop ends.
    return areaMatches() ? *layer : 0;
}

QString AutoBackupDesign(const DesignLocation &design, const LoadOptions &options, MessageSink &sink)
{
    // Nothing is backed up when the design path is not a regular file.
    if (!IsRegularFile(design.path))
        return {};
    const TrashBackup backup = BackupIntoTrash(design.path, options.moveToTrash);
    // A backup made with no kept copy needs no message. Otherwise the failure warning is sent, and
    // when a copy was kept a second message names it and its path is returned.
    if (backup.made && backup.keptCopy.isEmpty())
        return {};
    Message warning;
    warning.icon = MessageIcon::Information;
    warning.title = ErrorTitle();
    warning.text = QString::fromLatin1(AutoBackupFailedText);
    warning.file = design.path;
    sink.message(warning);
    if (!backup.made)
        return {};
    Message kept = warning;
    kept.text = BackupKeptText(backup.keptCopy);
    sink.message(kept);
    return backup.keptCopy;
}

LoadResult ReadDesignBytes(SceneryDocument &doc, QByteArrayView bytes, const DesignLocation &design,
                           const LoadOptions &options, MessageSink &sink)
{
    LoadResult result;
    // Cleared first, so nothing from an earlier design remains, even when this file turns out not
    // to be a design.
    ClearDocument(doc);
    if (options.progress)
        options.progress->setText(QStringLiteral("Loading VDN : ") + design.title);

    VdnReadState state;
    state.sink = &sink;
    state.file = design.path;
    state.designFolder = design.folder;
    state.macroFolder = options.macroDirectory;
    state.readMacroFiles = options.readMacroFiles;
    state.missingMacro = options.missingMacro;

    VdnLineReader reader(bytes, options.progress);
    VdnWords words;
    while (LectureLigneVdn(reader, words))
        MemoLigneVdn(doc, words, state);
    result.lines = reader.source().lineNumber();
    if (state.sectionsRead == 0) {
        // Not a design (a source, a text, an empty file): nothing of it is kept,
        // so that saving cannot replace the file with an empty design.
        ClearDocument(doc);
        doc.modified = false;
        sink.message(errorMessage(QString::fromLatin1(NotADesignText).arg(design.path), design.path));
        return LoadResult();
    }
    result.fileRead = true;
    result.fs2000Read = state.fs2000Read;

    // The MAX row of the includes counts the VISUEL lines read.
    doc.inclure().set(rows::inclure::MAX, 1, Cell(qint64(state.macroLines)));

    // Only FS2000 looks up the layer in Scenery.cfg, found in the FS directory ignoring case and
    // matched by the scenery's NOM. Other versions mark group and id as not used.
    if (options.fsVersion == FsVersionFs2000) {
        const QString cfg = FindFileIgnoringCase(options.fsDirectory, QStringLiteral("Scenery.cfg"));
        doc.fs2000.layer = cfg.isEmpty() ? 0 : SceneryCfgLayer(cfg, doc.scene().text(rows::scene::NOM, 1));
    } else {
        doc.fs2000.layer = 0;
        doc.fs2000.group = QStringLiteral("NotUsed");
        doc.fs2000.id = QStringLiteral("NotUsed");
    }

    // Messages from CompleteDefaults that carry no file are tagged with the design path.
    FileMessages tagged(sink, design.path);
    CompleteDefaults(doc, tagged);
    // A 3D object read without a TYPE row gets a macro name from CompleteDefaults:
    // a macro file beside the design, as it would be when the design is read again.
    for (int n = 1; n <= doc.count(ObjectKind::P3d); ++n) {
        DesignObject *o = doc.object(ObjectKind::P3d, n);
        const QString type = o->rows.text(rows::p3d::TYPE, 1);
        if (type.startsWith(u'@') && !type.startsWith(QLatin1String("@/")) && !design.folder.isEmpty())
            o->rows.set(rows::p3d::TYPE, 1, Cell(ResolveMacroType(type, design.folder, options.macroDirectory)));
    }

    // Altitude units that CompleteDefaults filled in get the completion of units
    // read from the file, so that the design reads back as it was loaded.
    for (int n = 1; n <= doc.count(ObjectKind::Bat); ++n)
        completeAltitudeUnit(doc.object(ObjectKind::Bat, n)->rows, rows::bat::ALTITUDE, true);
    for (int n = 1; n <= doc.count(ObjectKind::P3d); ++n)
        completeAltitudeUnit(doc.object(ObjectKind::P3d, n)->rows, rows::p3d::ALTITUDE, false);

    // The document is left unmodified with a redraw pending even when a kind was refused. Success
    // holds only when no refusal text was kept.
    doc.modified = false;
    doc.redrawPending = true;
    result.success = state.refusal.isEmpty();
    if (!result.success)
        sink.message(errorMessage(QString::fromLatin1(LoadFailedText) + state.refusal, design.path));
    return result;
}

LoadResult LectureFileVdn(SceneryDocument &doc, const DesignLocation &design, const LoadOptions &options,
                          MessageSink &sink)
{
    // Every read failure clears the document and returns an empty result, so a failed load leaves
    // no partial design.
    auto fail = [&](const QString &text) {
        ClearDocument(doc);
        doc.modified = false;
        sink.message(errorMessage(text, design.path));
        return LoadResult();
    };
    QByteArray bytes;
    const ReadResult read = ReadRegularFile(design.path, FileLimit::Design, bytes);
    switch (read.failure) {
    case ReadFailure::None:
        break;
    case ReadFailure::Missing:
        return fail(QStringLiteral("The file ") + design.path + QStringLiteral(" doesn't exist."));
    case ReadFailure::NotRegular:
        return fail(QString::fromLatin1(LoadFailedText) + QStringLiteral("The path names a folder or a special file, "
                                                                         "not a design file."));
    case ReadFailure::TooLarge:
        return fail(QString::fromLatin1(LoadFailedText) + QStringLiteral("The file is too large to be a design."));
    case ReadFailure::Unreadable:
        return fail(QString::fromLatin1(LoadFailedText) + read.error);
    }
    return ReadDesignBytes(doc, bytes, design, options, sink);
}

LoadResult ChargerFileVdn(SceneryDocument &doc, const DesignLocation &design, const LoadOptions &options,
                          MessageSink &sink)
{
    // The backup is taken before reading, and its kept path is added to whatever result the load
    // returns.
    doc.modified = false;
    QString kept;
    if (options.autoBackup)
        kept = AutoBackupDesign(design, options, sink);
    LoadResult result = LectureFileVdn(doc, design, options, sink);
    result.backupKept = kept;
    return result;
}

} // namespace veldrin
