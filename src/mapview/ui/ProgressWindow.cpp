#include "ProgressWindow.h"

#include "model/Version.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace veldrin {

namespace {

// The full width of the bar while a design loads.
constexpr int kLoadScale = 3000;

} // namespace

ProgressWindow::ProgressWindow(QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle(QStringLiteral("Veldrin ") + VersionText());
    setWindowModality(Qt::WindowModal);

    m_upper = new QLabel(this);
    m_lower = new QLabel(this);
    m_bar = new QProgressBar(this);
    m_bar->setTextVisible(false);
    m_bar->setRange(0, kLoadScale);
    m_cancel = new QPushButton(tr("Cancel"), this);
    m_cancel->setAutoDefault(false);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_cancel);
    buttons->addStretch(1);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_upper);
    layout->addWidget(m_bar);
    layout->addWidget(m_lower);
    layout->addLayout(buttons);
    setMinimumWidth(360);

    connect(m_cancel, &QPushButton::clicked, this, [this] { m_cancelled = true; });
}

void ProgressWindow::open(const ProgressWindowTexts &texts)
{
    m_cancelled = false;
    m_upper->setText(texts.upper);
    m_lower->setText(texts.lower);
    m_lower->setVisible(!texts.lower.isEmpty());
    m_bar->setVisible(texts.barVisible);
    m_cancel->setText(texts.cancelCaption.isEmpty() ? QStringLiteral("Cancel") : texts.cancelCaption);
    m_bar->setRange(0, kLoadScale);
    m_bar->setValue(0);
    adjustSize();
    show();
    raise();
    letEventsThrough(true);
}

void ProgressWindow::close()
{
    hide();
}

void ProgressWindow::setRange(int minimum, int maximum)
{
    m_bar->setRange(minimum, maximum);
    letEventsThrough(false);
}

void ProgressWindow::setValue(int value)
{
    m_bar->setValue(value);
    letEventsThrough(false);
}

void ProgressWindow::setText(const QString &text)
{
    m_upper->setText(text);
    letEventsThrough(false);
}

void ProgressWindow::letEventsThrough(bool now)
{
    if (!now && m_sinceEvents.isValid() && m_sinceEvents.elapsed() < EventIntervalMs)
        return;
    if (isVisible())
        repaint();
    QCoreApplication::processEvents();
    m_sinceEvents.start();
}

// Escape asks the work to stop, as Cancel does; the work closes the window.
void ProgressWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape)
        m_cancelled = true;
    else
        QWidget::keyPressEvent(event);
}

void ProgressWindow::closeEvent(QCloseEvent *event)
{
    m_cancelled = true;
    event->ignore();
}

} // namespace veldrin
