/*
 * Builds the main window, titled with the program version, at 1024x768.
 */
#include "MainWindow.h"

#include "model/Version.h"

namespace veldrin {

MainWindow::MainWindow(QWidget *parent) : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Veldrin ") + VersionText());
    resize(1024, 768);
}

} // namespace veldrin
