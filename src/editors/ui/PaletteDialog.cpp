/*
 * Builds the modal colour palette: one focusable, self-painted box per simulator colour code, laid
 * out in rows of fifteen, with the night-lit codes pushed to the end of the second row behind a
 * label. A click on a box records its code and accepts the dialog, and PickSimColour turns that
 * into an optional result. Targets later than FS98 also get a yellow-on-black note under the grid.
 */
#include "PaletteDialog.h"

#include "ColourBox.h"

#include "editors/SimColours.h"
#include "settings/Preferences.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace veldrin {

namespace {

// Boxes per grid row; gridPlace and the night label's span both derive from it.
constexpr int kColumns = 15;

// One box of the palette.
class PaletteBox final : public QAbstractButton
{
public:
    // The box's text is its code as ColourCodeText gives it, and its object name is "colour" plus
    // that text, so each box can be found by name.
    PaletteBox(int index, QWidget *parent) : QAbstractButton(parent), m_index(index)
    {
        setText(ColourCodeText(index));
        setObjectName(QStringLiteral("colour") + text());
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::PointingHandCursor);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    // At least 30 pixels wide, otherwise two 'W' widths plus 10, so two-character codes fit at any
    // font size.
    QSize sizeHint() const override
    {
        const QFontMetrics fm(font());
        return QSize(std::max(30, fm.horizontalAdvance(QStringLiteral("WW")) + 10), fm.height() + 8);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // The code's text is drawn in black or white as PaletteTextIsBlack says for this code, so
        // it stays readable on its own colour.
        const QColor ink = PaletteTextIsBlack(m_index) ? QColor(Qt::black) : QColor(Qt::white);
        // The focus state goes to the swatch painter, so the box that has keyboard focus can be
        // told apart.
        PaintColourSwatch(painter, rect(), QColor::fromRgb(SimColour(m_index)), ink, text(), hasFocus());
    }

private:
    int m_index;
};

// Grid place of box i: rows of 15, the second row holding the night-lit
// codes 15 to 22 at its end, behind their label.
QPoint gridPlace(int index)
{
    // Codes below fifteen fill the first row in order.
    if (index < kColumns)
        return {index, 0};
    // The night-lit run is right-aligned in row 1. With night codes 15 to 22, that is eight codes
    // starting at column 15 − 8 = 7, so code 15 lands in column 7 and code 22 in column 14.
    if (index <= LastNightColour)
        return {kColumns - (LastNightColour - FirstNightColour + 1) + (index - FirstNightColour), 1};
    // Later codes restart at column 0 of row 2 and wrap every fifteen. With night codes ending at
    // 22, code 23 goes to (0, 2) and code 127 (after = 104) goes to column 104 % 15 = 14 of row 2
    // + 6 = 8.
    const int after = index - (LastNightColour + 1);
    return {after % kColumns, 2 + after / kColumns};
}

} // namespace

QString Fs2000ColourNote()
{
    return QStringLiteral("In FS2000, Colors Over 34 Do Not Display as Shown.  This is being worked on....\"");
}

PaletteDialog::PaletteDialog(const DialogServices &services, int fsVersion, int currentCode, QWidget *parent)
    : DialogBase(services, HelpTopic, parent)
{
    setWindowTitle(french() ? QStringLiteral("Palette de couleurs Flight Simulator")
                            : QStringLiteral("Flight Simulator color palette"));
    // A title but no close box: the dialog ends by a pick or by Cancel.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    auto *layout = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    grid->setSpacing(2);
    // Each lambda captures its own index i, so a click always picks the code of the box that was
    // clicked.
    for (int i = 0; i < BoxCount; ++i) {
        auto *box = new PaletteBox(i, this);
        connect(box, &QAbstractButton::clicked, this, [this, i] { pickBox(i); });
        const QPoint place = gridPlace(i);
        grid->addWidget(box, place.y(), place.x());
        m_boxes[std::size_t(i)] = box;
    }
    // The night label spans exactly the columns left of the night-lit run in row 1, so it never
    // overlaps a box.
    const int labelColumns = kColumns - (LastNightColour - FirstNightColour + 1);
    auto *night = new QLabel(french() ? QStringLiteral("Couleurs éclairées la nuit : ")
                                      : QStringLiteral("Night illuminated colors :"),
                             this);
    night->setObjectName(QStringLiteral("nightLabel"));
    night->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(night, 1, 0, 1, labelColumns);
    layout->addLayout(grid);

    // Only targets later than FS98 get the note; for others m_note stays null, which fs2000Note()
    // reports.
    if (fsVersion > int(FsVersion::FS98)) {
        m_note = new QLabel(Fs2000ColourNote(), this);
        m_note->setObjectName(QStringLiteral("fs2000Note"));
        m_note->setAlignment(Qt::AlignCenter);
        m_note->setWordWrap(true);
        m_note->setAutoFillBackground(true);
        QPalette colours = m_note->palette();
        colours.setColor(QPalette::Window, Qt::black);
        colours.setColor(QPalette::WindowText, Qt::yellow);
        m_note->setPalette(colours);
        QFont bold = m_note->font();
        bold.setBold(true);
        m_note->setFont(bold);
        m_note->setContentsMargins(6, 4, 6, 4);
        layout->addWidget(m_note);
    }

    // The button box has no OK: a pick is made only by clicking a box.
    layout->addWidget(makeButtons(/*withOk=*/false));
    setInitialDefault(helpButton());
    // An out-of-range current code just leaves the focus where Qt puts it.
    if (currentCode >= 0 && currentCode < BoxCount)
        m_boxes[std::size_t(currentCode)]->setFocus();
    // The dialog takes the layout's size and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QAbstractButton *PaletteDialog::colourButton(int index) const
{
    // Null for any index outside 0 to BoxCount − 1.
    return index >= 0 && index < BoxCount ? m_boxes[std::size_t(index)] : nullptr;
}

void PaletteDialog::pickBox(int index)
{
    // The code is stored before accept(), so picked() already holds it when exec() returns.
    m_picked = index;
    accept();
}

std::optional<int> PickSimColour(const DialogServices &services, int fsVersion, int currentCode, QWidget *parent)
{
    PaletteDialog dialog(services, fsVersion, currentCode, parent);
    // A cancelled or Escape-closed dialog gives no value.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.picked();
}

} // namespace veldrin
