#pragma once

// The desktop's own dialogs and browser behind the window's interfaces.

#include "MainWindow.h"

#include <QPointer>

namespace veldrin {

// "Veldrin (*.vdn)|*.vdn|All files (*.*)|*.*" in the form of Qt's file dialogs:
// "Veldrin (*.vdn);;All files (*)".
QString QtFileFilter(const QString &filter);

class FileDialogs final : public PathChooser
{
public:
    explicit FileDialogs(QWidget *parent = nullptr) : m_parent(parent) {}
    void setParentWidget(QWidget *parent) { m_parent = parent; }
    QString chooseOpenFile(const FileRequest &request) override;
    QString chooseFolder(const FileRequest &request) override;
    QString chooseSavePath(const DesignLocation &current) override;

private:
    QPointer<QWidget> m_parent;
};

class PrintDialogs final : public PrintChooser
{
public:
    bool choosePrinter(QPrinter &printer, QWidget *parent) override;
    // The system's page set-up dialog on a native printer, PageSetupDialog on
    // any other.
    void setupPrinter(QPrinter &printer, QWidget *parent) override;

    // The language the page set-up opens in.
    std::function<int()> language;
};

// Shows a page in the desktop's browser.
bool OpenWithDesktop(const QUrl &url);

} // namespace veldrin
