#pragma once

// The texture preview of the editors: a texture's picture fitted into the
// widget with its proportions kept, or nothing.

#include <QImage>
#include <QWidget>

namespace veldrin {

struct TextureInfo;

class TexturePreview final : public QWidget
{
    Q_OBJECT

public:
    explicit TexturePreview(QWidget *parent = nullptr);

    void setImage(const QImage &image);
    // Shows the preview of a look-up (nothing when it has none).
    void showTexture(const TextureInfo &info);
    void clear() { setImage(QImage()); }
    const QImage &image() const { return m_image; }

    QSize sizeHint() const override { return QSize(128, 128); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_image;
};

} // namespace veldrin
