/*
 * A small widget that paints a dark background and, when an image is set, the image scaled to fit
 * inside and centred, with its aspect ratio kept.
 */
#include "TexturePreview.h"

#include "editors/TextureLookup.h"

#include <QPainter>

namespace veldrin {

TexturePreview::TexturePreview(QWidget *parent) : QWidget(parent)
{
    setMinimumSize(32, 32);
}

void TexturePreview::setImage(const QImage &image)
{
    m_image = image;
    update();
}

void TexturePreview::showTexture(const TextureInfo &info)
{
    setImage(info.preview);
}

void TexturePreview::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Dark));
    if (m_image.isNull())
        return;
    // E.g. a 64×32 image in a 128×128 widget becomes 128×64, centred vertically.
    QSize fitted = m_image.size().scaled(size(), Qt::KeepAspectRatio);
    QRect target(QPoint(0, 0), fitted);
    target.moveCenter(rect().center());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, m_image);
}

} // namespace veldrin
