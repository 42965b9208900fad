#pragma once

#include "generator/BuildPipeline.h"
#include "model/Interaction.h"

#include <QWidget>
#include <QElapsedTimer>

class QLabel;
class QProgressBar;
class QPushButton;

namespace veldrin {

// The progress window of loading, generating, compiling and unpacking: an upper
// and a lower label, a bar and Cancel, modal over its parent while it is open.
// Long work keeps running on the window's thread: setValue and setText repaint
// the window and let events through (at most every 50 ms), so that the window
// stays alive and Cancel can be clicked; the work polls isCancelled().
class ProgressWindow : public QWidget, public Progress
{
    Q_OBJECT
public:
    explicit ProgressWindow(QWidget *parent = nullptr);

    // Shows the window with the texts of a mode; the bar starts empty on the
    // 0 to 3000 scale of loading until setRange says otherwise.
    void open(const ProgressWindowTexts &texts);
    // Hides the window (the work ended).
    void close();

    void setRange(int minimum, int maximum) override;
    void setValue(int value) override;
    void setText(const QString &text) override;
    bool isCancelled() const override { return m_cancelled; }

    QLabel *upperLabel() const { return m_upper; }
    QLabel *lowerLabel() const { return m_lower; }
    QProgressBar *bar() const { return m_bar; }
    QPushButton *cancelButton() const { return m_cancel; }

    // How long the work may run between two passes of the event loop.
    static constexpr int EventIntervalMs = 50;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void letEventsThrough(bool now);

    QLabel *m_upper;
    QLabel *m_lower;
    QProgressBar *m_bar;
    QPushButton *m_cancel;
    QElapsedTimer m_sinceEvents;
    bool m_cancelled = false;
};

} // namespace veldrin
