#include "DesktopServices.h"

#include "designfile/DesignWriter.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>

namespace veldrin {

QString QtFileFilter(const QString &filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString label = parts[i];
        const qsizetype open = label.indexOf(QLatin1Char('('));
        if (open >= 0)
            label = label.left(open).trimmed();
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        if (patterns == QLatin1String("*.*"))
            patterns = QStringLiteral("*");
        out << label + QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
    return out.join(QStringLiteral(";;"));
}

QString FileDialogs::chooseOpenFile(const FileRequest &request)
{
    return QFileDialog::getOpenFileName(m_parent, request.title, request.folder, QtFileFilter(request.filter));
}

QString FileDialogs::chooseFolder(const FileRequest &request)
{
    return QFileDialog::getExistingDirectory(m_parent, request.title, request.folder);
}

QString FileDialogs::chooseSavePath(const DesignLocation &current)
{
    // The untitled design suggests "New.vdn"; Qt's dialog asks before replacing a file.
    const QString suggested = current.folder + QLatin1Char('/') + current.title;
    return QFileDialog::getSaveFileName(m_parent, QStringLiteral("Save As"), suggested,
                                        QtFileFilter(QString::fromLatin1(DesignFileFilter)));
}

bool PrintDialogs::choosePrinter(QPrinter &printer, QWidget *parent)
{
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

void PrintDialogs::setupPrinter(QPrinter &printer, QWidget *parent)
{
    QPageSetupDialog dialog(&printer, parent);
    dialog.exec();
}

bool OpenWithDesktop(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}

} // namespace veldrin
