/*
 * Builds the distribution list dialog: its title and captions come from the language, the lines
 * fill a fixed-pitch list, and the Help button and F1 both call the showHelp callback with the
 * list's topic.
 */
#include "DistributionListDialog.h"

#include "generator/BuildPipeline.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace veldrin {

DistributionListDialog::DistributionListDialog(const QStringList &lines, int language, QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(DistributionListTitle(language));
    const std::array<QString, 2> captions = DistributionListButtons(language);

    m_list = new QListWidget(this);
    m_list->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_list->addItems(lines);
    m_ok = new QPushButton(captions[0], this);
    m_help = new QPushButton(captions[1], this);
    // Ok is the default, so Enter closes the dialog as accepted.
    m_ok->setDefault(true);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_help);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);

    // Wide enough for the longest line.
    const QFontMetrics metrics(m_list->font());
    int width = 0;
    for (const QString &line : lines)
        width = std::max(width, metrics.horizontalAdvance(line));
    resize(std::clamp(width + 60, 480, 1000), 360);

    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_help, &QPushButton::clicked, this, &DistributionListDialog::help);
    auto *f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(f1, &QShortcut::activated, this, &DistributionListDialog::help);
}

void DistributionListDialog::help()
{
    // With no callback set, Help and F1 do nothing.
    if (showHelp)
        showHelp(HelpTopic);
}

} // namespace veldrin
