/*
 * Turns the raw tables of CatalogueData into one ObjectCatalogue, built on the first call of
 * Catalogue(), and answers the lookups on it: names, parameter labels, texture files, macro and
 * preview paths, the real-size line and map footprints. Lookups by entry number go through
 * CatalogueEntryAt, so a number outside 0 to 159 gives an empty result instead of reading past the
 * array. Macro entry numbers are positions after the sort by English name, not rows of kEntries.
 * File paths are matched against the disk without regard to letter case by findFileAnyCase.
 */
#include "model/Catalogue.h"

#include "model/CatalogueData.h"
#include "model/Numbers.h"

#include <QDir>
#include <QFileInfo>

#include <cmath>
#include <utility>

namespace veldrin {

namespace {

// Language numbers as callers pass them. Portuguese gets the French display names but the English
// parameter labels, because only CatalogueDisplayName tests kPortuguese.
constexpr int kFrench = 1;
constexpr int kPortuguese = 5;

// Decodes each text as UTF-8 so accented names such as "Cheminée" survive. raw.labels is
// dereferenced, so every raw row must point at a LabelSet, kNoLabels when it has none.
CatalogueEntry makeEntry(const catalogue_data::RawEntry &raw)
{
    CatalogueEntry e;
    e.objectClass = raw.objectClass;
    e.code = QString::fromUtf8(raw.code);
    e.macroFile = QString::fromUtf8(raw.macroFile);
    e.frenchName = QString::fromUtf8(raw.frenchName);
    e.englishName = QString::fromUtf8(raw.englishName);
    // Four matches the size of the label arrays in both the raw set and CatalogueEntry.
    for (int i = 0; i < 4; ++i) {
        e.englishLabels[i] = QString::fromUtf8(raw.labels->english[i]);
        e.frenchLabels[i] = QString::fromUtf8(raw.labels->french[i]);
    }
    e.textureNumbers = QString::fromUtf8(raw.textureNumbers);
    // The zero sizes are copied even when no size is present; hasNominalSize is what tells the two
    // apart.
    e.hasNominalSize = raw.size.present;
    e.nominalWidth = raw.size.width;
    e.nominalLength = raw.size.length;
    e.nominalHeight = raw.size.height;
    return e;
}

// Joins a folder and a relative path with "/", without doubling a trailing "/".
QString joinPath(const QString &folder, const QString &relative)
{
    // An empty folder leaves the relative path as it is ("", "api/x.api" gives "api/x.api"), and
    // "prog/" plus "api/x.api" gives "prog/api/x.api" with a single slash.
    if (folder.isEmpty() || folder.endsWith(u'/'))
        return folder + relative;
    return folder + u'/' + relative;
}

// The existing file at folder/relative, each part of `relative` matched without
// regard to letter case (the shipped data comes from a case-blind file system).
// Empty when there is none.
QString findFileAnyCase(const QString &folder, const QString &relative)
{
    const QString exact = joinPath(folder, relative);
    // An exact match avoids listing any folder, which is the common case when the letter case
    // already agrees.
    if (QFileInfo(exact).isFile())
        return exact;
    // An empty folder is searched as the current directory, so a path found this way starts with
    // "./".
    QString current = folder.isEmpty() ? QStringLiteral(".") : folder;
    // Skipping empty parts lets a doubled "/" in the relative path pass without looking for an
    // unnamed folder.
    const QStringList parts = relative.split(u'/', Qt::SkipEmptyParts);
    for (int i = 0; i < parts.size(); ++i) {
        const bool last = i + 1 == parts.size();
        const QDir dir(current);
        // Only the last part has to be a file; the parts before it must be folders. Hidden and
        // system entries are listed too, so they can match.
        const QStringList names = dir.entryList(
            (last ? QDir::Files : QDir::Dirs) | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        QString found;
        for (const QString &name : names) {
            // When several names differ only in case, the first one in the listing order wins.
            if (name.compare(parts[i], Qt::CaseInsensitive) == 0) {
                found = name;
                break;
            }
        }
        // One missing part ends the search; callers then fall back to a path they build
        // themselves.
        if (found.isEmpty())
            return {};
        // filePath keeps the spelling found on disk, so "api/co7572.api" can come back as
        // "API/Co7572.api".
        current = dir.filePath(found);
    }
    return current;
}

// The integer part of a size (rounded down), as text.
QString wholeMetres(double value)
{
    // Rounds toward minus infinity before formatting, so 12.9 gives 12 and -0.5 gives -1.
    return FormatNumber(std::floor(value));
}

} // namespace

ObjectCatalogue BuildCatalogue()
{
    ObjectCatalogue catalogue;
    for (int i = 0; i < kCatalogueTextureCount; ++i)
        catalogue.textures[i] = QString::fromUtf8(catalogue_data::kTextures[i]);
    for (int i = 0; i < kCatalogueSize; ++i)
        catalogue.entries[i] = makeEntry(catalogue_data::kEntries[i]);

    // Bubble sort of the macros by English name, comparing character codes; only a
    // strictly greater name swaps, so equal names keep their fill order.
    auto &entries = catalogue.entries;
    // Each pass moves the greatest remaining name to the end; the loop stops after a pass with no
    // swap. Codes compare as numbers, so capitals come first: "MD-88" sorts before "Merchant ship"
    // because 'D' (68) is below 'e' (101).
    bool swapped = true;
    while (swapped) {
        swapped = false;
        // Starting at kFirstCatalogueMacro keeps entries 0 to 7 in place, and stopping one short
        // of the end keeps i + 1 inside the array.
        for (int i = kFirstCatalogueMacro; i < kCatalogueSize - 1; ++i) {
            if (QString::compare(entries[i].englishName, entries[i + 1].englishName, Qt::CaseSensitive) > 0) {
                std::swap(entries[i], entries[i + 1]);
                swapped = true;
            }
        }
    }
    return catalogue;
}

const ObjectCatalogue &Catalogue()
{
    // A function-local static is built once, on the first call, even when several threads call at
    // once.
    static const ObjectCatalogue catalogue = BuildCatalogue();
    return catalogue;
}

const CatalogueEntry *CatalogueEntryAt(int entry)
{
    if (entry < 0 || entry >= kCatalogueSize)
        return nullptr;
    return &Catalogue().entries[entry];
}

std::optional<int> FindCatalogueEntry(QStringView code, int firstEntry)
{
    // The codes are upper-cased once and in sorted order, so a found index is a valid entry
    // number.
    static const std::array<QString, kCatalogueSize> upperCodes = [] {
        std::array<QString, kCatalogueSize> codes;
        for (int i = 0; i < kCatalogueSize; ++i)
            codes[i] = Catalogue().entries[i].code.toUpper();
        return codes;
    }();
    // Both sides are upper-cased, so "&co7572" finds the entry whose code is "&Co7572".
    const QString wanted = code.toString().toUpper();
    // A negative start is read as 0. A start of 160 or more skips the loop and gives none.
    for (int i = qMax(firstEntry, 0); i < kCatalogueSize; ++i) {
        if (upperCodes[i] == wanted)
            return i;
    }
    return std::nullopt;
}

QString CatalogueDisplayName(int entry, int language)
{
    const CatalogueEntry *e = CatalogueEntryAt(entry);
    if (!e)
        return {};
    return (language == kFrench || language == kPortuguese) ? e->frenchName : e->englishName;
}

QString CatalogueParameterLabel(int entry, int i, int language)
{
    const CatalogueEntry *e = CatalogueEntryAt(entry);
    if (!e || i < 1 || i > 4)
        return {};
    // Only language 1 selects French here, unlike CatalogueDisplayName.
    return language == kFrench ? e->frenchLabels[i - 1] : e->englishLabels[i - 1];
}

bool IsColourParameterLabel(QStringView label)
{
    // An empty label (unused parameter) gives false, as does any value label such as "Width
    // (m/2)".
    return label.startsWith(u'&');
}

QString ParameterLabelCaption(QStringView label)
{
    // "&Roof" is shown as "Roof"; labels without "&" are shown unchanged.
    return (IsColourParameterLabel(label) ? label.mid(1) : label).toString();
}

QList<int> ParseTextureNumbers(QStringView text)
{
    QList<int> numbers;
    // Reads pairs from the start and ignores an odd last character: "0616" gives 6 and 16.
    for (qsizetype i = 0; i + 1 < text.size(); i += 2) {
        const char16_t a = text[i].unicode();
        const char16_t b = text[i + 1].unicode();
        // A pair with a non-digit is dropped whole and reading goes on two characters later, so
        // "0a16" gives only 16.
        if (a < u'0' || a > u'9' || b < u'0' || b > u'9')
            continue;
        const int n = (a - u'0') * 10 + (b - u'0');
        // "00" and anything from "21" upward are skipped, which keeps every number a valid texture
        // index.
        if (n >= 1 && n <= kCatalogueTextureCount)
            numbers.append(n);
    }
    return numbers;
}

QList<int> CatalogueTextureNumbers(int entry)
{
    const CatalogueEntry *e = CatalogueEntryAt(entry);
    return e ? ParseTextureNumbers(e->textureNumbers) : QList<int>{};
}

QString CatalogueTextureName(int number)
{
    if (number < 1 || number > kCatalogueTextureCount)
        return {};
    // Texture number n is stored at n - 1, so number 3 returns textures[2].
    return Catalogue().textures[number - 1];
}

QStringList CatalogueTextureFiles(int entry)
{
    QStringList files;
    for (int n : CatalogueTextureNumbers(entry))
        files.append(CatalogueTextureName(n));
    return files;
}

QString CatalogueMacroPath(int entry, const QString &programFolder)
{
    const CatalogueEntry *e = CatalogueEntryAt(entry);
    if (!e || e->macroFile.isEmpty())
        return {};
    const QString relative = QStringLiteral("api/") + e->macroFile;
    const QString existing = findFileAnyCase(programFolder, relative);
    // When no file matches, the path is still built with the stored spelling, so callers always
    // get a path for a macro.
    return existing.isEmpty() ? joinPath(programFolder, relative) : existing;
}

QString CataloguePreviewPath(int entry, const QString &programFolder)
{
    const QString noPicture = QStringLiteral("resource/no_pic.bmp");
    const CatalogueEntry *e = CatalogueEntryAt(entry);
    QString picture;
    // right(7) keeps the last seven characters: "CHATEAU1" becomes "_HATEAU1.bmp", and "EGLISE1",
    // exactly seven long, becomes "_EGLISE1.bmp".
    if (e && e->objectClass == kCatalogueClassShape)
        picture = u'_' + e->code.right(7) + QStringLiteral(".bmp");
    else if (e && e->macroFile.size() > 4)
        picture = e->macroFile.chopped(4) + QStringLiteral(".bmp");
    if (!picture.isEmpty()) {
        const QString found = findFileAnyCase(programFolder, QStringLiteral("resource/") + picture);
        if (!found.isEmpty())
            return found;
    }
    // A missing picture and an entry out of range both end here.
    const QString fallback = findFileAnyCase(programFolder, noPicture);
    return fallback.isEmpty() ? joinPath(programFolder, noPicture) : fallback;
}

QString CatalogueObjectSize(int entry, const ObjectSizeFields &fields, int language)
{
    const CatalogueEntry *e = CatalogueEntryAt(entry);
    if (!e)
        return {};
    double length = 0;
    double width = 0;
    double height = 0;
    if (e->objectClass == kCatalogueClassMacro) {
        if (!IsNumericText(fields.scale))
            return {};
        const double s = ParseNumber(fields.scale);
        // Example: &HANGAR1, nominal 16 x 40 x 10 (width, length, height), at scale 2 gives width
        // 32, length 80 and height 20. The airliners have zero sizes, so they give 0 throughout.
        width = s * e->nominalWidth;
        length = s * e->nominalLength;
        height = s * e->nominalHeight;
        const QString code = e->code.toUpper();
        // Parameters are numbered 1 to 4 as in the labels, so parameter(3) reads the third text.
        auto parameter = [&](int i) { return ParseNumber(fields.parameters[i - 1]); };
        // Parameter 3 of these bridges is a half-width: "6" at scale 1 gives a width of 12.
        if (code == u"&BRIDGE0" || code == u"&BRIDGE1" || code == u"&BRIDGE2" || code == u"&BRIDGE3")
            width = parameter(3) * 2 * s;
        // Every selvedge code starts with "&LIS"; its parameters 1 and 2 are half the length and
        // half the width, so "10" and "5" at scale 1 give length 20 and width 10.
        if (code.startsWith(u"&LIS")) {
            length = parameter(1) * 2 * s;
            width = parameter(2) * 2 * s;
        }
        // Its nominal height is 0, so the height comes from parameter 4 (total height), times the
        // scale.
        if (code == u"&EGLISE3")
            height = parameter(4) * s;
    } else {
        // A map scale of 0 has no real size: the line stays empty rather than
        // dividing by zero.
        if (fields.mapScale == 0 || !std::isfinite(fields.mapScale))
            return {};
        // Built-in shapes give their sizes in map units: a width of "100" with a map scale of 2
        // gives 50.
        width = ParseNumber(fields.width) / fields.mapScale;
        length = ParseNumber(fields.length) / fields.mapScale;
        const double total = ParseNumber(fields.totalHeight);
        // A total height of 0 means none was given, so the floor height is used instead.
        height = total != 0 ? total : ParseNumber(fields.floorHeight);
    }
    const QString widthKey = language == kFrench ? QStringLiteral("m, l=") : QStringLiteral("m, W=");
    return QStringLiteral("L=") + wholeMetres(length) + widthKey + wholeMetres(width) + QStringLiteral("m, H=")
           + wholeMetres(height) + QStringLiteral("m");
}

std::optional<CatalogueFootprintSize> CatalogueFootprint(QStringView type)
{
    // Upper-casing lets "&tennis2" match the prefix row "&TENNIS"; rows are tried in table order
    // and the first match wins.
    const QString upper = type.toString().toUpper();
    for (const FootprintRow &row : CatalogueFootprintRows()) {
        const QLatin1StringView match(row.match);
        const bool matches = row.startsWith ? upper.startsWith(match) : upper == match;
        if (matches)
            return CatalogueFootprintSize{row.length, row.width, row.rule};
    }
    return std::nullopt;
}

const QList<FootprintRow> &CatalogueFootprintRows()
{
    // The rows are copied once into a function-local static list, which later calls return by
    // reference.
    static const QList<FootprintRow> rows(catalogue_data::kFootprintRows,
                                          catalogue_data::kFootprintRows + catalogue_data::kFootprintRowCount);
    return rows;
}

} // namespace veldrin
