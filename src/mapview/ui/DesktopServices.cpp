#include "DesktopServices.h"

#include "PageSetupDialog.h"

#include "designfile/DesignWriter.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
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
    // The untitled design suggests "New.vdn". The design is saved under the
    // name with ".vdn" added when another ending was typed, so the question
    // before replacing a file is asked here about that name, not by the dialog
    // about the typed one.
    QString start = current.folder + QLatin1Char('/') + current.title;
    for (;;) {
        const QString typed = QFileDialog::getSaveFileName(m_parent, QStringLiteral("Save As"), start,
                                                           QtFileFilter(QString::fromLatin1(DesignFileFilter)),
                                                           nullptr, QFileDialog::DontConfirmOverwrite);
        if (typed.isEmpty())
            return {};
        const QString path = WithDesignExtension(typed);
        if (!QFileInfo::exists(path))
            return path;
        const QMessageBox::StandardButton answer = QMessageBox::question(
            m_parent, QStringLiteral("Save As"),
            QStringLiteral("%1 already exists.\nDo you want to replace it?").arg(QFileInfo(path).fileName()));
        if (answer == QMessageBox::Yes)
            return path;
        start = path;
    }
}

bool PrintDialogs::choosePrinter(QPrinter &printer, QWidget *parent)
{
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

void PrintDialogs::setupPrinter(QPrinter &printer, QWidget *parent)
{
    // Qt's page set-up dialog shows nothing for a printer that is not one of
    // the system's (printing to a PDF file, a machine without printers).
    if (printer.outputFormat() == QPrinter::NativeFormat && printer.isValid()) {
        QPageSetupDialog dialog(&printer, parent);
        dialog.exec();
        return;
    }
    PageSetupDialog dialog(printer, language && language() == 1, parent);
    dialog.exec();
}

bool OpenWithDesktop(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}

} // namespace veldrin
