/*
 * Builds a modal list of one kind's objects, one line per object, with Select, Edit, Cancel and
 * Help buttons. Select, Edit and a double click on a line all go through choose, which records the
 * action and the line's object number and accepts the dialog. Cancel rejects and leaves the action
 * Cancelled and the number 0. Help and F1 pass a fixed topic to showHelp.
 */
#include "ObjectListDialog.h"

#include "mapview/session/ObjectLists.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace veldrin {

ObjectListDialog::ObjectListDialog(ObjectKind kind, const QStringList &lines, int language, int current,
                                   QWidget *parent)
    : QDialog(parent)
{
    const ObjectListCaptions texts = ObjectListTexts(language);
    setWindowTitle(ObjectListTitle(kind));

    m_header = new QLabel(texts.header, this);
    m_list = new QListWidget(this);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->addItems(lines);
    m_header->setBuddy(m_list);
    // The current number counts from 1, so 3 picks row 2; 0 or a number past the last line leaves
    // no line chosen.
    if (current >= 1 && current <= m_list->count())
        m_list->setCurrentRow(current - 1);

    m_select = new QPushButton(texts.select, this);
    m_edit = new QPushButton(texts.edit, this);
    m_cancel = new QPushButton(texts.cancel, this);
    m_help = new QPushButton(texts.help, this);
    m_select->setDefault(true);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_select);
    buttons->addWidget(m_edit);
    buttons->addStretch(1);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_help);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_header);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);

    // Wide enough for the usual lines.
    const QFontMetrics metrics(m_list->font());
    // With an 'M' 10 pixels wide, 36 of them give 360, which is less than 420, so the dialog opens
    // 420 wide.
    resize(std::max(420, metrics.horizontalAdvance(QLatin1Char('M')) * 36), 360);

    connect(m_select, &QPushButton::clicked, this, [this] { choose(Action::Select); });
    connect(m_edit, &QPushButton::clicked, this, [this] { choose(Action::Edit); });
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_help, &QPushButton::clicked, this, &ObjectListDialog::help);
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this] { choose(Action::Select); });
    auto *f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(f1, &QShortcut::activated, this, &ObjectListDialog::help);
}

void ObjectListDialog::choose(Action action)
{
    // A list can have a current row that is not selected, so the item's selection is checked as
    // well as the row.
    const int row = m_list->currentRow();
    // Without a chosen line the buttons do nothing.
    if (row < 0 || !m_list->currentItem() || !m_list->currentItem()->isSelected())
        return;
    m_action = action;
    // Rows count from 0 and object numbers from 1: row 4 gives object 5.
    m_number = row + 1;
    accept();
}

void ObjectListDialog::help()
{
    // Without a showHelp hook, both the Help button and F1 do nothing.
    if (showHelp)
        showHelp(ObjectListHelpTopic);
}

} // namespace veldrin
