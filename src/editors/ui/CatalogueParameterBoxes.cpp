/*
 * Builds a grid of four rows, each holding a label, a text box and a colour box, and switches each
 * row between hidden, text and colour through setMode. setMode keeps m_modes in step with which
 * widget is visible. showEntry fills the rows from catalogue labels and showUser from the caller's
 * labels. text and texts read back whichever widget the row's mode makes live, so a hidden row
 * reads empty. Typing in a text box or picking a colour re-emits the shared edited signal.
 */
#include "CatalogueParameterBoxes.h"

#include "ColourBox.h"
#include "editors/SimColours.h"
#include "model/Catalogue.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace veldrin {

CatalogueParameterBoxes::CatalogueParameterBoxes(const DialogServices &services, int fsVersion,
                                                 QWidget *parent)
    : QWidget(parent)
{
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setColumnStretch(2, 1);
    for (int i = 0; i < kCount; ++i) {
        const QString n = QString::number(i);
        auto *label = new QLabel(this);
        label->setObjectName(QStringLiteral("LabelCouleur") + n);
        auto *value = new QLineEdit(this);
        value->setObjectName(QStringLiteral("TextCouleur") + n);
        value->setMinimumWidth(120);
        auto *colour = new ColourBox(services, fsVersion, this);
        colour->setObjectName(QStringLiteral("ColourCouleur") + n);
        // Colour boxes are picked with the mouse only: they stay out of the tab order.
        colour->setFocusPolicy(Qt::ClickFocus);
        // The label's mnemonic focuses the text box; the colour box is never a buddy, since it is
        // reached by the mouse.
        label->setBuddy(value);
        grid->addWidget(label, i, 0);
        // The text box spans columns 1 and 2 while the colour box sits left-aligned in column 1 of
        // the same row; setMode shows only one of them, so they share the cell without clashing,
        // and the stretch on column 2 widens only the text box.
        grid->addWidget(value, i, 1, 1, 2);
        grid->addWidget(colour, i, 1, Qt::AlignLeft);
        connect(value, &QLineEdit::textEdited, this, &CatalogueParameterBoxes::edited);
        connect(colour, &ColourBox::colourChanged, this, &CatalogueParameterBoxes::edited);
        m_labels[i] = label;
        m_values[i] = value;
        m_colours[i] = colour;
    }
    // Until this runs every widget of every row is visible, while m_modes, value-initialised to
    // Hidden, says otherwise; clear() makes the widgets match the modes.
    clear();
}

void CatalogueParameterBoxes::setMode(int i, ParameterMode mode)
{
    m_modes[i] = mode;
    m_values[i]->setVisible(mode == ParameterMode::Value);
    m_colours[i]->setVisible(mode == ParameterMode::Colour);
    m_labels[i]->setEnabled(mode != ParameterMode::Hidden);
    // Emptying the text box on leaving Value mode keeps an old entry's text from reappearing when
    // a later entry shows the row as text again.
    if (mode != ParameterMode::Value)
        m_values[i]->clear();
    if (mode == ParameterMode::Hidden)
        m_labels[i]->clear();
}

void CatalogueParameterBoxes::clear()
{
    for (int i = 0; i < kCount; ++i)
        setMode(i, ParameterMode::Hidden);
}

QList<int> CatalogueParameterBoxes::showEntry(int entry, int language,
                                              const std::array<QString, kCount> &cells,
                                              bool resetAbove254)
{
    QList<int> reset;
    for (int i = 0; i < kCount; ++i) {
        const QString label = CatalogueParameterLabel(entry, i + 1, language);
        // An entry with no label for this parameter hides the row and ignores its stored cell.
        if (label.isEmpty()) {
            setMode(i, ParameterMode::Hidden);
            continue;
        }
        m_labels[i]->setText(ParameterLabelCaption(label));
        if (!IsColourParameterLabel(label)) {
            setMode(i, ParameterMode::Value);
            m_values[i]->setText(cells[i]);
            continue;
        }
        setMode(i, ParameterMode::Colour);
        // The cell is shown padded rather than as stored, e.g. "5" shows as "05".
        QString shown = PaddedColourCell(cells[i]);
        if (resetAbove254) {
            const std::optional<int> code = ParseColourCode(shown);
            // With reset on, "FF" (255) or "1FF" (511) is above 254, and an unparsable cell has no
            // code; each shows ColourCodeText(0) and its index is reported.
            if (!code || *code > 254) {
                shown = ColourCodeText(0);
                reset.append(i);
            }
        }
        m_colours[i]->setText(shown);
    }
    return reset;
}

void CatalogueParameterBoxes::showUser(const QStringList &labels, const std::array<QString, kCount> &cells)
{
    for (int i = 0; i < kCount; ++i) {
        // Every row becomes a text box whatever the number of labels; labels.value(i) gives an
        // empty caption for a missing one.
        setMode(i, ParameterMode::Value);
        m_labels[i]->setText(labels.value(i));
        m_values[i]->setText(cells[i]);
    }
}

QString CatalogueParameterBoxes::text(int i) const
{
    // A hidden row reads as an empty string, even if its text box still held text, because the
    // mode decides which widget is read.
    switch (m_modes.at(i)) {
    case ParameterMode::Value: return m_values.at(i)->text();
    case ParameterMode::Colour: return m_colours.at(i)->text();
    case ParameterMode::Hidden: break;
    }
    return {};
}

std::array<QString, CatalogueParameterBoxes::kCount> CatalogueParameterBoxes::texts() const
{
    std::array<QString, kCount> result;
    for (int i = 0; i < kCount; ++i)
        result[i] = text(i);
    return result;
}

} // namespace veldrin
