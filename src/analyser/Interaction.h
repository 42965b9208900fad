#pragma once

#include <QString>
#include <QStringList>

namespace mervak {

// What mervak's window tells and asks the user, kept apart from the widgets so
// that tests can answer in place of the user.

enum class MessageIcon { None, Information, Error };

struct Message
{
    MessageIcon icon = MessageIcon::None;
    QString title; // empty: the program's default title
    QString text;
};

struct FileRequest
{
    QString title;
    QString initialName;
    QStringList filters; // "BGL files (*.bgl)", ...
};

class Dialogs
{
public:
    virtual ~Dialogs() = default;
    // The chosen file, or an empty text when the user cancelled.
    virtual QString openFileName(const FileRequest &request) = 0;
    virtual QString saveFileName(const FileRequest &request) = 0;
    virtual void message(const Message &message) = 0;
};

} // namespace mervak
