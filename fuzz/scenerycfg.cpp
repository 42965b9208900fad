// libFuzzer target: the Scenery.cfg look-up and edit on arbitrary file bytes.
//
// Input: byte 0 holds flags (bit 0 an Exclude line, bit 1 a Flatten line, bit 2
// keep the layer the look-up found, bit 3 the file named in upper case, bit 4
// "all" excluded), byte 1 the design's layer; then the scenery title up to the
// first line feed, then the bytes of Scenery.cfg.
//
// The file lives in a private folder made once. The edit writes nowhere: its
// write is caught in memory. Checked: the look-up finds the file; a title
// registered with another layer is refused; otherwise the edited content holds
// the entry (the look-up finds the title with the edit's layer) and every line
// outside the rewritten area keeps its bytes, in order.

#include "designfile/Cp1252.h"
#include "designfile/DesignReader.h"
#include "generator/SceneryCfg.h"

#include "TempFolder.h"

#include <QByteArray>
#include <QFile>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using namespace veldrin;

[[noreturn]] void fail(const char *what, const QByteArray &a = {}, const QByteArray &b = {})
{
    std::fprintf(stderr, "scenerycfg: %s\n--- original\n%s\n--- edited\n%s\n", what, a.constData(), b.constData());
    std::abort();
}


void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        fail("cannot write the temporary file");
}

// Lines with their ends ("\n", "\r\n" or none for a last line without one).
struct Line
{
    QByteArray text, end;
};

std::vector<Line> linesOf(const QByteArray &bytes)
{
    std::vector<Line> out;
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype nl = bytes.indexOf('\n', start);
        if (nl < 0) {
            out.push_back({bytes.mid(start), {}});
            break;
        }
        qsizetype textEnd = nl;
        if (textEnd > start && bytes[textEnd - 1] == '\r')
            --textEnd;
        out.push_back({bytes.mid(start, textEnd - start), bytes.mid(textEnd, nl + 1 - textEnd)});
        start = nl + 1;
    }
    return out;
}

bool isAreaHeader(const QByteArray &text, const QByteArray &header)
{
    return text.startsWith('[')
           && DecodeCp1252(text).trimmed().compare(QLatin1String(header), Qt::CaseInsensitive) == 0;
}

// Every line of `original` outside the areas headed `header` appears in
// `edited` in the same order with the same bytes (a last line without a line
// end may have gained one, and a carriage return at its end then reads as part
// of the line end).
bool untouchedLinesKept(const QByteArray &original, const QByteArray &edited, const QByteArray &header)
{
    const std::vector<Line> before = linesOf(original), after = linesOf(edited);
    size_t j = 0;
    bool inOwn = false;
    for (const Line &l : before) {
        if (l.text.startsWith('['))
            inOwn = isAreaHeader(l.text, header);
        if (inOwn)
            continue;
        const auto kept = [&l](const Line &a) {
            return l.end.isEmpty() ? (a.text + a.end).startsWith(l.text) : a.text == l.text && a.end == l.end;
        };
        while (j < after.size() && !kept(after[j]))
            ++j;
        if (j == after.size())
            return false;
        ++j;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    const uint8_t flags = data[0];
    int layer = data[1];
    const QByteArray rest(reinterpret_cast<const char *>(data + 2), qsizetype(size - 2));
    qsizetype nl = rest.indexOf('\n');
    if (nl < 0)
        nl = rest.size();
    const QString title = DecodeCp1252(rest.left(nl));  // as a design holds it
    const QByteArray original = rest.mid(nl + 1);

    const QString dir = FuzzTempFolder();
    const QString path = dir + (flags & 8 ? QStringLiteral("/SCENERY.CFG") : QStringLiteral("/Scenery.cfg"));
    writeFile(path, original);

    const QString found = FindSceneryCfg(dir);
    if (found.isEmpty())
        fail("the look-up does not find Scenery.cfg", original);
    int registered = 0;
    const bool isRegistered = FindSceneryByTitle(found, title, registered);
    SceneryCfgLayer(found, title);
    if ((flags & 4) && isRegistered)
        layer = registered;

    Fs2000Settings fs;
    fs.excludeFlag = flags & 1;
    fs.exclAll = (flags >> 4) & 1;
    fs.exclVor = fs.exclNdb = 1;
    fs.exclLat1 = QStringLiteral("N48 00.000");
    fs.exclLong2 = QStringLiteral("E002 00.000");
    fs.flattenFlag = (flags >> 1) & 1;
    fs.flatElev = 123.5;
    fs.flatLat[0] = QStringLiteral("N48 01.000");

    QByteArray edited;
    bool written = false;
    SceneryCfgOptions options;
    options.fsDirectory = dir;
    options.bglDirectory = QStringLiteral("C:\\FS2000\\Scenery\\Fuzz\\");
    options.autoEdit = false;
    options.files.write = [&](const QString &, const QByteArray &bytes, QString &) {
        edited = bytes;
        written = true;
        return true;
    };
    options.files.replace = [](const QString &, const QString &, QString &) { return false; };
    options.files.moveToTrash = [](const QString &) { return false; };
    NullMessageSink sink;
    const int asked = layer;
    const SceneryCfgResult result = EditSceneryCfg(title, layer, fs, options, sink);

    if (isRegistered && registered != asked) {
        if (result != SceneryCfgResult::LayerMismatch || written)
            fail("a title registered with another layer is not refused", original);
    } else {
        if (result != SceneryCfgResult::WrittenBeside || !written)
            fail("the edit did not write the new content", original);
        if (isRegistered && layer != registered)
            fail("the edit changed the layer of a registered title", original, edited);
        const QByteArray header = SceneryAreaHeader(layer).toLatin1();
        if (!untouchedLinesKept(original, edited, header))
            fail("a line outside the scenery's own area lost its bytes", original, edited);
        writeFile(path, edited);
        int again = 0;
        if (!FindSceneryByTitle(path, title, again) || again != layer)
            fail("the edited file does not register the title with its layer", original, edited);
    }
    QFile::remove(path);
    return 0;
}
