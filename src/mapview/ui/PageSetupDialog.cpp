/*
 * Shows the printer's current page layout as a paper size, an orientation and four margins in
 * millimetres, and writes nothing back until the dialog is accepted. Each paper item carries its
 * QPageSize id as item data, and apply turns the chosen id back into a page size. apply builds a
 * new layout from the controls, caps each margin at what that page allows, and sets the layout on
 * the printer. Cancel leaves the printer as it was.
 */
#include "PageSetupDialog.h"

#include "DialogKit.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPageLayout>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace veldrin {

namespace {

// The paper sizes offered, the common ones first.
constexpr QPageSize::PageSizeId kPapers[] = {
    QPageSize::A4, QPageSize::Letter, QPageSize::Legal, QPageSize::A3,
    QPageSize::A5, QPageSize::B5,     QPageSize::Executive, QPageSize::Tabloid,
};

} // namespace

PageSetupDialog::PageSetupDialog(QPrinter &printer, bool french, QWidget *parent)
    : QDialog(parent), m_printer(printer)
{
    setObjectName(QStringLiteral("PageSetupDialog"));
    setWindowTitle(EnglishOrFrench(french, "Page Setup", "Mise en page"));
    setModal(true);
    const QPageLayout layout = printer.pageLayout();

    auto *paperBox = new QGroupBox(EnglishOrFrench(french, "Paper", "Papier"), this);
    m_paper = new QComboBox(paperBox);
    m_paper->setObjectName(QStringLiteral("paper"));
    for (QPageSize::PageSizeId id : kPapers)
        m_paper->addItem(QPageSize::name(id), int(id));
    // Looks up the printer's page size by the id stored with each item.
    const int current = m_paper->findData(int(layout.pageSize().id()));
    if (current >= 0) {
        m_paper->setCurrentIndex(current);
    } else {
        // A size set elsewhere stays offered as it is.
        m_paper->addItem(layout.pageSize().name(), int(layout.pageSize().id()));
        // A size that is not in kPapers is added as the last item with its own id, so it can still
        // be chosen.
        m_paper->setCurrentIndex(m_paper->count() - 1);
    }
    auto *paperForm = new QFormLayout(paperBox);
    paperForm->addRow(EnglishOrFrench(french, "Size:", "Format :"), m_paper);

    auto *orientationBox = new QGroupBox(EnglishOrFrench(french, "Orientation", "Orientation"), this);
    m_portrait = new QRadioButton(EnglishOrFrench(french, "P&ortrait", "P&ortrait"), orientationBox);
    m_portrait->setObjectName(QStringLiteral("portrait"));
    m_landscape = new QRadioButton(EnglishOrFrench(french, "&Landscape", "Pa&ysage"), orientationBox);
    m_landscape->setObjectName(QStringLiteral("landscape"));
    (layout.orientation() == QPageLayout::Landscape ? m_landscape : m_portrait)->setChecked(true);
    auto *orientationRow = new QHBoxLayout(orientationBox);
    orientationRow->addWidget(m_portrait);
    orientationRow->addWidget(m_landscape);
    orientationRow->addStretch();

    auto *marginsBox = new QGroupBox(EnglishOrFrench(french, "Margins (millimetres)", "Marges (millimètres)"), this);
    auto *marginsForm = new QFormLayout(marginsBox);
    const QMarginsF margins = layout.margins(QPageLayout::Millimeter);
    // The order left, top, right, bottom matches the m_margins indices that apply passes to
    // QMarginsF.
    const double values[4] = {margins.left(), margins.top(), margins.right(), margins.bottom()};
    const char *names[4] = {"left", "top", "right", "bottom"};
    const QString captions[4] = {EnglishOrFrench(french, "Left:", "Gauche :"), EnglishOrFrench(french, "Top:", "Haut :"),
                                 EnglishOrFrench(french, "Right:", "Droite :"), EnglishOrFrench(french, "Bottom:", "Bas :")};
    for (int i = 0; i < 4; ++i) {
        m_margins[i] = new QDoubleSpinBox(marginsBox);
        m_margins[i]->setObjectName(QString::fromLatin1(names[i]));
        // Margins run from 0 to 100 mm with one decimal; the spin box clamps a printer margin
        // outside that range.
        m_margins[i]->setRange(0, 100);
        m_margins[i]->setDecimals(1);
        m_margins[i]->setValue(values[i]);
        marginsForm->addRow(captions[i], m_margins[i]);
    }

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("&Ok"));
    buttons->button(QDialogButtonBox::Cancel)->setText(EnglishOrFrench(french, "&Cancel", "&Annuler"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *column = new QVBoxLayout(this);
    column->addWidget(paperBox);
    column->addWidget(orientationBox);
    column->addWidget(marginsBox);
    column->addWidget(buttons);
}

void PageSetupDialog::apply()
{
    // The size comes from the item data, not from the shown name.
    const QPageSize size(QPageSize::PageSizeId(m_paper->currentData().toInt()));
    const QPageLayout::Orientation orientation =
        m_landscape->isChecked() ? QPageLayout::Landscape : QPageLayout::Portrait;
    QMarginsF margins(m_margins[0]->value(), m_margins[1]->value(), m_margins[2]->value(), m_margins[3]->value());
    // Margins the page cannot hold become the largest it can.
    QPageLayout layout(size, orientation, QMarginsF(), QPageLayout::Millimeter);
    const QMarginsF most = layout.maximumMargins();
    // Each side is capped on its own: a left margin of 80 against a maximum of 60 becomes 60,
    // while the other sides keep their values if they fit.
    margins = QMarginsF(std::min(margins.left(), most.left()), std::min(margins.top(), most.top()),
                        std::min(margins.right(), most.right()), std::min(margins.bottom(), most.bottom()));
    // setMargins does not take margins beyond the maximum, so without the cap above the entered
    // margins could be lost.
    layout.setMargins(margins);
    m_printer.setPageLayout(layout);
}

void PageSetupDialog::accept()
{
    // apply runs before QDialog::accept, so the printer already has the new layout when exec
    // returns Accepted.
    apply();
    QDialog::accept();
}

} // namespace veldrin
