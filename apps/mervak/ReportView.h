#pragma once

#include "analyser/ReportBuffer.h"

#include <QAbstractScrollArea>

namespace mervak {

// Shows the completed lines of a ReportBuffer in a fixed font, blue on white,
// with the scrolling rules and keys of the analyser window.
class ReportView : public QAbstractScrollArea
{
    Q_OBJECT
public:
    explicit ReportView(ReportBuffer &report, QWidget *parent = nullptr);

    int lineHeight() const;
    int charWidth() const;
    int visibleLines() const;   // V
    int visibleColumns() const; // W

    // Vertical requests (top line t, completed lines n).
    void lineUp();
    void lineDown();
    void pageUp();
    void pageDown();
    void top();
    void bottom();
    // Horizontal requests (first column f, longest width m).
    void columnLeft();
    void columnRight();
    void pageLeft();
    void pageRight();
    void leftEdge();
    void rightEdge();

public Q_SLOTS:
    // Takes over the buffer's state (line count, widths, position) and repaints.
    void refresh();

Q_SIGNALS:
    void toggleSignatureCheck();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void setTop(int line);
    void setFirst(int column);
    void onVerticalAction(int action);
    void onHorizontalAction(int action);

    ReportBuffer &m_report;
    bool m_updating = false;
};

} // namespace mervak
