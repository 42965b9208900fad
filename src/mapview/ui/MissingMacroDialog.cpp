#include "MissingMacroDialog.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace veldrin {

namespace {

// The folder a file chooser starts in: the missing file's folder when it still
// exists, else the home folder.
QString startFolder(const QString &missing)
{
    const QString folder = QFileInfo(missing).absolutePath();
    return !missing.isEmpty() && QFileInfo(folder).isDir() ? folder : QDir::homePath();
}

} // namespace

MissingMacroDialog::MissingMacroDialog(QWidget *parent, std::function<QString(const QString &)> chooser)
    : QDialog(parent), m_chooser(std::move(chooser))
{
    if (!m_chooser) {
        m_chooser = [this](const QString &start) {
            return QFileDialog::getOpenFileName(this, QString::fromLatin1(MissingMacroTitle), start,
                                                QStringLiteral("API (*.api *.API);;All files (*)"));
        };
    }
    setWindowTitle(QString::fromLatin1(MissingMacroTitle));

    auto *heading = new QLabel(QString::fromLatin1(MissingMacroText), this);
    m_path = new QLabel(this);
    m_path->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_path->setTextFormat(Qt::PlainText);
    auto *hint = new QLabel(QString::fromLatin1(MissingMacroHint), this);
    m_ok = new QPushButton(QStringLiteral("&Ok"), this);
    m_browse = new QPushButton(QStringLiteral("&Browse"), this);
    m_ok->setDefault(true);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_browse);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(m_path);
    layout->addSpacing(6);
    layout->addWidget(hint);
    layout->addLayout(buttons);

    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_browse, &QPushButton::clicked, this, &MissingMacroDialog::browse);
}

void MissingMacroDialog::setPath(const QString &path)
{
    m_missing = path;
    m_picked.clear();
    m_path->setText(path);
    adjustSize();
}

QString MissingMacroDialog::locateMissingMacro(const QString &path)
{
    setPath(path);
    // The reader runs under the busy pointer; the question gets the normal one.
    const bool busy = QApplication::overrideCursor() != nullptr;
    if (busy)
        QApplication::setOverrideCursor(Qt::ArrowCursor);
    exec();
    if (busy)
        QApplication::restoreOverrideCursor();
    return m_picked;
}

// A file picked ends the dialog; a chooser left without a file comes back to
// the question.
void MissingMacroDialog::browse()
{
    const QString picked = m_chooser(startFolder(m_missing));
    if (picked.isEmpty())
        return;
    m_picked = QDir::cleanPath(QFileInfo(picked).absoluteFilePath());
    accept();
}

} // namespace veldrin
