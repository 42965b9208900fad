#pragma once

#include <QImage>
#include <QWidget>

namespace veldrin {

// The start-up window: a frameless picture of an airfield with the product
// name, the version and a caption naming the airfield.
class SplashWindow : public QWidget
{
    Q_OBJECT
public:
    explicit SplashWindow(QWidget *parent = nullptr);

    // Reads the picture; false, with the reason in `error` and the number of
    // that reason in `errorNumber`, when it is missing or cannot be read.
    bool load(const QString &picturePath, QString *error = nullptr, int *errorNumber = nullptr);

    const QImage &picture() const { return m_picture; }
    QString product() const { return m_product; }
    QString version() const { return m_version; }
    QString caption() const { return m_caption; }

    QSize sizeHint() const override;

    // Shows the picture, on top of the main window, until it is closed or any
    // other window (a message box, a dialog, the progress window) is shown:
    // the picture never hides a question.
    void showUntilADialog();

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QImage m_picture;
    QString m_product;
    QString m_version;
    QString m_caption;
};

} // namespace veldrin
