/*
 * Paints the colour box and handles its input. The stored text is its whole state: it is painted
 * through PaintColourSwatch on the colour of its parsed code, and the user replaces it only
 * through pick(). pick() is reached by a left click released inside the box or by Space. It opens
 * PickSimColour at the current code and emits colourChanged only when the picked text differs.
 * setText from the program repaints but emits nothing.
 */
#include "ColourBox.h"

#include "PaletteDialog.h"

#include "editors/SimColours.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace veldrin {

void PaintColourSwatch(QPainter &painter, const QRect &rect, const QColor &fill, const QColor &ink,
                       const QString &text, bool focus)
{
    painter.fillRect(rect, fill);
    painter.setPen(QPen(QColor(Qt::gray), 1));
    // Shrinking by one pixel keeps the right and bottom edges of the frame inside the widget.
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
    if (focus) {
        painter.setPen(QPen(ink, 1, Qt::DotLine));
        painter.drawRect(rect.adjusted(2, 2, -3, -3));
    }
    painter.setPen(ink);
    painter.drawText(rect, Qt::AlignCenter, text);
}

ColourBox::ColourBox(const DialogServices &services, int fsVersion, QWidget *parent)
    : QWidget(parent), m_services(services), m_fsVersion(fsVersion), m_text(ColourCodeText(0))
{
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void ColourBox::setText(const QString &text)
{
    // Equal text skips the repaint; no signal is sent here, so loading a value never counts as a
    // user change.
    if (text == m_text)
        return;
    m_text = text;
    update();
}

std::optional<int> ColourBox::code() const
{
    return ParseColourCode(m_text);
}

void ColourBox::pick()
{
    if (!isEnabled())
        return;
    // A text that is no colour code opens the palette at code 0.
    const std::optional<int> picked = PickSimColour(m_services, m_fsVersion, code().value_or(0), this);
    if (!picked)
        return;
    const QString text = ColourCodeText(*picked);
    if (text == m_text)
        return;
    setText(text);
    Q_EMIT colourChanged(text);
}

QSize ColourBox::sizeHint() const
{
    const QFontMetrics fm(font());
    // The box is at least 44 pixels wide, or as wide as "WWW" plus 12 in the current font; its
    // height is the font height plus 10, fixed by the size policy.
    return QSize(std::max(44, fm.horizontalAdvance(QStringLiteral("WWW")) + 12), fm.height() + 10);
}

QSize ColourBox::minimumSizeHint() const
{
    return sizeHint();
}

void ColourBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // An empty box (a field cleared by its dialog) is white.
    const QColor fill = m_text.isEmpty() ? QColor(Qt::white) : QColor::fromRgb(SimColour(code().value_or(0)));
    QColor ink = ContrastColour(m_text);
    if (!isEnabled())
        ink = QColor(Qt::gray);
    PaintColourSwatch(painter, rect(), fill, ink, m_text, hasFocus());
}

void ColourBox::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void ColourBox::mouseReleaseEvent(QMouseEvent *event)
{
    // A click needs both press and release with the left button and the release inside the box;
    // dragging out before releasing cancels it.
    const bool click = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    event->accept();
    if (click)
        pick();
}

void ColourBox::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier) {
        event->accept();
        pick();
        return;
    }
    // Other keys, including Space with a modifier, go to QWidget so Tab and the dialog's keys keep
    // working.
    QWidget::keyPressEvent(event);
}

} // namespace veldrin
