#pragma once

#include "model/ObjectKind.h"

#include <QDialog>
#include <QStringList>

#include <functional>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace veldrin {

// The object list of a kind (Sections menu): one line per object, Select
// (or a double click) and Edit Object choose the line's object, Cancel closes
// the list. The caller selects the object, centres the view on it, opens its
// editor after Edit Object and redraws the map; the dialog leaves the design
// alone.
class ObjectListDialog : public QDialog
{
    Q_OBJECT
public:
    enum class Action { Cancelled, Select, Edit };

    // lines: ObjectListLines of the kind; current: the line chosen at the start
    // (the object number, from 1; 0 for none).
    ObjectListDialog(ObjectKind kind, const QStringList &lines, int language, int current = 0,
                     QWidget *parent = nullptr);

    Action action() const { return m_action; }
    // The chosen object's number, from 1; 0 after Cancel.
    int objectNumber() const { return m_number; }

    // Opens help at a topic (the dialog's topic is 350); none: Help does nothing.
    std::function<void(int topic)> showHelp;

    QListWidget *list() const { return m_list; }
    QLabel *header() const { return m_header; }
    QPushButton *selectButton() const { return m_select; }
    QPushButton *editButton() const { return m_edit; }
    QPushButton *cancelButton() const { return m_cancel; }
    QPushButton *helpButton() const { return m_help; }

private:
    void choose(Action action);
    void help();

    Action m_action = Action::Cancelled;
    int m_number = 0;
    QLabel *m_header;
    QListWidget *m_list;
    QPushButton *m_select;
    QPushButton *m_edit;
    QPushButton *m_cancel;
    QPushButton *m_help;
};

} // namespace veldrin
