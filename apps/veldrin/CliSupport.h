#pragma once

#include "designfile/DesignReader.h"
#include "model/Interaction.h"
#include "settings/Preferences.h"

#include <QString>

namespace veldrin {

// Line breaks of a message become blanks, so that each message is one line.
QString OneLine(QString text);

// Writes each message to standard error as "FILE:LINE: message" ("FILE: message"
// without a line). Messages about no file, or about `path`, name `shown` (the
// file as the user typed it).
class StderrSink final : public MessageSink
{
public:
    explicit StderrSink(const QString &shown, const QString &path = QString())
        : m_shown(shown), m_path(path)
    {
    }
    void message(const Message &m) override;

private:
    QString m_shown;
    QString m_path;
};

// True, after saying so on standard error, when writing `output` would
// overwrite the command's `input`.
bool RefuseOutputOnInput(const QString &output, const QString &input);

// The user's preferences as the designer reads them at start-up.
Preferences UserPreferences();

// Reads a design file as Open does, but without the auto-backup: headless commands
// leave the design's folder as it is. Messages go to the sink.
LoadResult ReadDesignForCommand(SceneryDocument &doc, const QString &file, const Preferences &prefs,
                                MessageSink &sink);

} // namespace veldrin
