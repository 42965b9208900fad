/*
 * Draws the report buffer's lines in a scroll area while the scroll position itself lives in the
 * buffer as topLine and firstColumn. Every move goes through setTop or setFirst, which write the
 * buffer and call refresh. refresh copies the buffer's counts into the scroll bars under
 * m_updating, so the bars' valueChanged handlers do not feed those values back. Keys and the bars'
 * step actions share one set of movement methods, so both keep the same limits.
 */
#include "ReportView.h"

#include <QFontDatabase>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace mervak {

ReportView::ReportView(ReportBuffer &report, QWidget *parent) : QAbstractScrollArea(parent), m_report(report)
{
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    setFrameShape(QFrame::StyledPanel);
    setFocusPolicy(Qt::StrongFocus);
    // Both bars are always there, shown disabled when nothing can scroll.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette p = viewport()->palette();
    p.setColor(QPalette::Base, Qt::white);
    viewport()->setPalette(p);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);

    connect(verticalScrollBar(), &QScrollBar::actionTriggered, this, &ReportView::onVerticalAction);
    connect(horizontalScrollBar(), &QScrollBar::actionTriggered, this, &ReportView::onHorizontalAction);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (!m_updating)
            setTop(value);
    });
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (!m_updating)
            setFirst(value);
    });
    refresh();
}

int ReportView::lineHeight() const
{
    // At least 1, so visibleLines never divides by zero.
    return std::max(1, fontMetrics().height() + fontMetrics().leading());
}

int ReportView::charWidth() const
{
    // The extra pixel per character spaces columns apart, and the floor of 1 keeps visibleColumns'
    // division defined.
    return std::max(1, fontMetrics().averageCharWidth() + 1);
}

int ReportView::visibleLines() const
{
    // Only whole lines count; a partly visible last line is left out here, though paintEvent still
    // draws it.
    return viewport()->height() / lineHeight();
}

int ReportView::visibleColumns() const
{
    return viewport()->width() / charWidth();
}

void ReportView::refresh()
{
    const int V = visibleLines();
    const int W = visibleColumns();
    m_report.setVisibleLines(V);
    const int n = m_report.lineCount();
    const int m = m_report.longestWidth();
    // While set, the valueChanged handlers ignore the bars, since setRange and setValue below can
    // emit valueChanged with clamped values.
    m_updating = true;
    QScrollBar *v = verticalScrollBar();
    // With n = 100 lines and V = 30 the range is 0 to 70; when n is below V the maximum is 0 and
    // the bar is disabled below.
    v->setRange(0, std::max(n, V) - V);
    v->setPageStep(V + 1);
    v->setValue(m_report.topLine());
    QScrollBar *h = horizontalScrollBar();
    h->setRange(0, std::max(m, W) - W);
    h->setPageStep(W + 1);
    h->setValue(m_report.firstColumn());
    v->setEnabled(v->maximum() > 0);
    h->setEnabled(h->maximum() > 0);
    m_updating = false;
    viewport()->update();
}

void ReportView::setTop(int line)
{
    if (line == m_report.topLine())
        return;
    m_report.setTopLine(line);
    refresh();
}

void ReportView::setFirst(int column)
{
    if (column == m_report.firstColumn())
        return;
    m_report.setFirstColumn(column);
    refresh();
}

void ReportView::lineUp()
{
    const int t = m_report.topLine();
    if (t >= 1)
        setTop(t - 1);
}

void ReportView::lineDown()
{
    const int t = m_report.topLine();
    // Moves down only while lines remain below the window: with t = 70, V = 30 and n = 100 the
    // last line is already showing and nothing happens.
    if (t + visibleLines() < m_report.lineCount())
        setTop(t + 1);
}

void ReportView::pageUp()
{
    const int t = m_report.topLine();
    // With t = 10 and V = 30 this goes to 0, not to a negative line.
    if (t >= 1)
        setTop(std::max(0, t - visibleLines()));
}

void ReportView::pageDown()
{
    const int V = visibleLines();
    const int n = m_report.lineCount();
    // With t = 50, V = 30 and n = 100 this gives 80, clamped to 70 so the last page ends at the
    // last line; with n below V the result is negative and becomes 0.
    int t = m_report.topLine() + V;
    if (t + V > n)
        t = n - V;
    setTop(std::max(0, t));
}

void ReportView::top()
{
    if (m_report.topLine() >= 1)
        setTop(0);
}

void ReportView::bottom()
{
    setTop(std::max(0, m_report.lineCount() - visibleLines()));
}

void ReportView::columnLeft()
{
    const int f = m_report.firstColumn();
    if (f >= 1)
        setFirst(f - 1);
}

void ReportView::columnRight()
{
    const int f = m_report.firstColumn();
    if (f + visibleColumns() < m_report.longestWidth())
        setFirst(f + 1);
}

void ReportView::pageLeft()
{
    setFirst(std::max(0, m_report.firstColumn() - visibleColumns()));
}

void ReportView::pageRight()
{
    const int W = visibleColumns();
    const int m = m_report.longestWidth();
    int f = m_report.firstColumn() + W;
    // Same clamp as pageDown, on columns: f = 40, W = 50 and m = 120 give 90, clamped to 70.
    if (f + W > m)
        f = m - W;
    setFirst(std::max(0, f));
}

void ReportView::leftEdge()
{
    if (m_report.firstColumn() != 0)
        setFirst(0);
}

void ReportView::rightEdge()
{
    // When the longest line is narrower than the window, this is 0.
    setFirst(std::max(0, m_report.longestWidth() - visibleColumns()));
}

// The bars' own requests follow the same rules as the keys.
void ReportView::onVerticalAction(int action)
{
    QScrollBar *v = verticalScrollBar();
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub:
        lineUp();
        break;
    case QAbstractSlider::SliderSingleStepAdd:
        lineDown();
        break;
    case QAbstractSlider::SliderPageStepSub:
        pageUp();
        break;
    case QAbstractSlider::SliderPageStepAdd:
        pageDown();
        break;
    case QAbstractSlider::SliderToMinimum:
        top();
        break;
    case QAbstractSlider::SliderToMaximum:
        bottom();
        break;
    case QAbstractSlider::SliderMove:
        return; // thumb tracking: the value itself is taken
    default:
        return;
    }
    // actionTriggered comes before the bar applies its action, so setting the slider position here
    // replaces the bar's own step with the line chosen above.
    v->setSliderPosition(m_report.topLine());
}

void ReportView::onHorizontalAction(int action)
{
    QScrollBar *h = horizontalScrollBar();
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub:
        columnLeft();
        break;
    case QAbstractSlider::SliderSingleStepAdd:
        columnRight();
        break;
    case QAbstractSlider::SliderPageStepSub:
        pageLeft();
        break;
    case QAbstractSlider::SliderPageStepAdd:
        pageRight();
        break;
    case QAbstractSlider::SliderToMinimum:
        leftEdge();
        break;
    case QAbstractSlider::SliderToMaximum:
        rightEdge();
        break;
    default:
        return;
    }
    h->setSliderPosition(m_report.firstColumn());
}

void ReportView::keyPressEvent(QKeyEvent *event)
{
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    switch (event->key()) {
    case Qt::Key_PageUp:
        pageUp();
        break;
    case Qt::Key_PageDown:
        pageDown();
        break;
    case Qt::Key_Home:
        ctrl ? top() : leftEdge();
        break;
    case Qt::Key_End:
        ctrl ? bottom() : rightEdge();
        break;
    case Qt::Key_Left:
        ctrl ? pageLeft() : columnLeft();
        break;
    case Qt::Key_Right:
        ctrl ? pageRight() : columnRight();
        break;
    case Qt::Key_Up:
        lineUp();
        break;
    case Qt::Key_Down:
        lineDown();
        break;
    case Qt::Key_F11:
        // The view only emits the signal; the window that owns the options flips the flag.
        Q_EMIT toggleSignatureCheck();
        break;
    default:
        // Unhandled keys go to the base class and are not accepted here.
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    event->accept();
}

void ReportView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    // A new size changes V and W, so the ranges and the position are worked out again.
    refresh();
}

void ReportView::paintEvent(QPaintEvent *)
{
    QPainter painter(viewport());
    painter.setFont(font());
    painter.setPen(QColor(0, 0, 255));
    painter.setBackgroundMode(Qt::TransparentMode);
    const int h = lineHeight();
    const int ascent = fontMetrics().ascent();
    const int first = m_report.firstColumn();
    const int n = m_report.lineCount();
    // One row more than visibleLines, so a partly shown last row is drawn too.
    const int rows = viewport()->height() / h + 1;
    for (int row = 0, line = m_report.topLine(); row < rows && line < n; ++row, ++line) {
        const QByteArray text = m_report.line(line);
        // Lines no longer than the first column show nothing; others are drawn from that column,
        // decoded as Latin-1, at x = 1 with the baseline at row * h + ascent.
        if (text.size() > first)
            painter.drawText(1, row * h + ascent, QString::fromLatin1(text.mid(first)));
    }
}

} // namespace mervak
