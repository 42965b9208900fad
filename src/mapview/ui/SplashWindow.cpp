#include "SplashWindow.h"

#include "mapview/session/AboutTexts.h"

#include <QApplication>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>

namespace veldrin {

SplashWindow::SplashWindow(QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    const SplashText texts = SplashTexts();
    m_product = texts.product;
    m_version = texts.version;
    m_caption = texts.caption;
    setAttribute(Qt::WA_OpaquePaintEvent);
}

bool SplashWindow::load(const QString &picturePath, QString *error, int *errorNumber)
{
    QImageReader reader(picturePath);
    QImage image;
    if (!QFileInfo(picturePath).isFile()) {
        if (error)
            *error = QStringLiteral("%1: no such file").arg(picturePath);
        if (errorNumber)
            *errorNumber = int(QImageReader::FileNotFoundError);
        return false;
    }
    if (!reader.read(&image) || image.isNull()) {
        if (error)
            *error = picturePath + QStringLiteral(": ") + reader.errorString();
        if (errorNumber)
            *errorNumber = int(reader.error());
        return false;
    }
    m_picture = image;
    resize(m_picture.size());
    update();
    return true;
}

void SplashWindow::showUntilADialog()
{
    qApp->installEventFilter(this);
    show();
}

bool SplashWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show && watched != this && watched->isWidgetType()) {
        auto *w = static_cast<QWidget *>(watched);
        // The main window shows under the picture; a dialog or message box
        // (a window with a parent, or a modal one) would be hidden by it.
        const Qt::WindowType type = w->windowType();
        if (w->isWindow() && type != Qt::ToolTip && type != Qt::Popup
            && (w->parentWidget() != nullptr || w->isModal() || type == Qt::Dialog))
            close();
    }
    return QWidget::eventFilter(watched, event);
}

void SplashWindow::hideEvent(QHideEvent *event)
{
    qApp->removeEventFilter(this);
    QWidget::hideEvent(event);
}

QSize SplashWindow::sizeHint() const
{
    return m_picture.isNull() ? QSize(480, 360) : m_picture.size();
}

void SplashWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_picture.isNull())
        painter.fillRect(rect(), QColor(40, 60, 90));
    else
        painter.drawImage(rect(), m_picture);

    // A dark band at the top for the name and the version, one at the bottom
    // for the caption, so that the texts read over any picture.
    QFont title = font();
    title.setPointSizeF(title.pointSizeF() * 2.6);
    title.setBold(true);
    QFont small = font();
    small.setPointSizeF(small.pointSizeF() * 1.1);
    const int titleHeight = QFontMetrics(title).height();
    const int smallHeight = QFontMetrics(small).height();
    const int margin = 12;

    const QRect top(0, 0, width(), margin * 2 + titleHeight + smallHeight);
    const QRect bottom(0, height() - smallHeight - margin * 2, width(), smallHeight + margin * 2);
    painter.fillRect(top, QColor(0, 0, 0, 150));
    painter.fillRect(bottom, QColor(0, 0, 0, 150));

    painter.setPen(Qt::white);
    painter.setFont(title);
    painter.drawText(QRect(margin, margin, width() - 2 * margin, titleHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     m_product);
    painter.setFont(small);
    painter.drawText(QRect(margin, margin + titleHeight, width() - 2 * margin, smallHeight),
                     Qt::AlignLeft | Qt::AlignVCenter, m_version);
    painter.drawText(bottom.adjusted(margin, 0, -margin, 0), Qt::AlignRight | Qt::AlignVCenter, m_caption);

    painter.setPen(QColor(255, 255, 255, 90));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace veldrin
