/*
 * Implements --render. It parses an optional WIDTHxHEIGHT size, loads the design, draws it with
 * RenderDesign and writes the PNG bytes to the target in one call, then prints the path and size.
 * ParseRenderSize is also used by the window's screenshot command.
 */
#include "CmdRender.h"

#include "CliSupport.h"
#include "CommandLine.h"

#include "designfile/DesignReader.h"
#include "mapview/RenderDesign.h"
#include "model/FileAccess.h"
#include "model/SceneryDocument.h"
#include "settings/Preferences.h"

#include <QRegularExpression>
#include <QBuffer>
#include <QSettings>
#include <QTextStream>

namespace veldrin {

namespace {

// Upper bound for each side of an image; the five-digit pattern alone would allow sides up to
// 99999.
constexpr int MaximumSide = 16384;
const QSize DefaultSize(1280, 960);

int usage()
{
    QTextStream(stderr) << "usage: veldrin --render FILE.vdn OUT.png [--size WIDTHxHEIGHT]\n";
    return 2;
}

} // namespace

std::optional<QSize> ParseRenderSize(const QString &text)
{
    // At most five digits per side keeps toInt far from overflow. " 800x600 " matches after
    // trimming, but "800X600" and "+800x600" do not.
    static const QRegularExpression form(QStringLiteral("^([0-9]{1,5})x([0-9]{1,5})$"));
    const QRegularExpressionMatch m = form.match(text.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    const int w = m.captured(1).toInt();
    const int h = m.captured(2).toInt();
    // Zero or oversized sides are refused; for example, "0x10" and "20000x10" both give none.
    if (w < 1 || h < 1 || w > MaximumSide || h > MaximumSide)
        return std::nullopt;
    return QSize(w, h);
}

int RunRenderCommand(const ParsedCommandLine &command)
{
    const QStringList &files = command.positionals;
    if (files.size() != 2)
        return usage();
    QSize size = DefaultSize;
    if (command.has("--size")) {
        const std::optional<QSize> s = ParseRenderSize(command.value("--size"));
        if (!s) {
            QTextStream(stderr) << "veldrin: the size must be WIDTHxHEIGHT, each from 1 to " << MaximumSide
                                << " pixels\n";
            return 2;
        }
        size = *s;
    }
    const QString &file = files[0];
    const QString &target = files[1];

    if (RefuseOutputOnInput(target, file))
        return 1;
    Preferences prefs = UserPreferences();
    const DesignLocation design = DesignLocation::ofFile(file);
    StderrSink sink(file, design.path);
    SceneryDocument doc;
    const LoadResult result = ReadDesignForCommand(doc, file, prefs, sink);
    // Rendering goes ahead whenever the file was read, even if some parts were lost while loading.
    if (!result.fileRead) {
        QTextStream(stderr) << file << ": the design could not be read\n";
        return 1;
    }

    const QImage image = RenderDesign(doc, size);
    // The PNG is encoded in memory first, so a failed encoding leaves no partial file at the
    // target.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (image.isNull() || !image.save(&buffer, "PNG")) {
        QTextStream(stderr) << target << ": the image could not be made\n";
        return 1;
    }
    QString error;
    if (!WriteFileWhole(target, png, &error)) {
        QTextStream(stderr) << error << '\n';
        return 1;
    }
    QTextStream(stdout) << target << ' ' << size.width() << 'x' << size.height() << '\n';
    return 0;
}

} // namespace veldrin
