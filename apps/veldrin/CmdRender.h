#pragma once

#include <QSize>
#include <QStringList>
#include <optional>

namespace veldrin {

struct ParsedCommandLine;

// veldrin --render FILE.vdn OUT.png [--size WIDTHxHEIGHT]: loads the design and
// draws it as the map shows it when the design is opened with no stored view
// (fitted, default display switches and colour scheme) into a PNG image, 1280x960
// by default. Load messages go to standard error. Exit code 0 when the image was
// written, 1 when the design could not be read or the image not written, 2 for a
// wrong command line.
int RunRenderCommand(const ParsedCommandLine &command);

// "WIDTHxHEIGHT" with each side from 1 to 16384 pixels; none otherwise.
std::optional<QSize> ParseRenderSize(const QString &text);

} // namespace veldrin
