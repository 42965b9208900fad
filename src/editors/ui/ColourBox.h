#pragma once

// The colour box of the editors: a simulator colour code shown as its text on
// its display colour. A click opens the palette dialog and takes the colour
// picked there.

#include "DialogKit.h"

#include <QWidget>

#include <optional>

class QPainter;

namespace veldrin {

// Paints one colour swatch: `text` centred on `fill` in `ink`, with a thin
// frame (a thicker one when `focus`).
void PaintColourSwatch(QPainter &painter, const QRect &rect, const QColor &fill, const QColor &ink,
                       const QString &text, bool focus);

class ColourBox final : public QWidget
{
    Q_OBJECT

public:
    // `fsVersion`: the target simulator, for the palette dialog's note.
    ColourBox(const DialogServices &services, int fsVersion, QWidget *parent = nullptr);

    // The box's text as loaded or as picked. A text that is no colour code
    // ("1FF") is shown on code 0's colour and kept as it is until the user
    // picks a colour.
    QString text() const { return m_text; }
    void setText(const QString &text);
    // The code of the text, none when it is no colour code.
    std::optional<int> code() const;

    void setSimulatorVersion(int fsVersion) { m_fsVersion = fsVersion; }

    // Opens the palette dialog as a click does (nothing when disabled).
    void pick();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    // The user picked a colour that changed the text.
    void colourChanged(const QString &text);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    DialogServices m_services;
    int m_fsVersion;
    QString m_text;
    bool m_pressed = false;
};

} // namespace veldrin
