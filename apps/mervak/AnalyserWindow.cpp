#include "AnalyserWindow.h"

namespace mervak {

AnalyserWindow::AnalyserWindow(QWidget *parent) : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Mervak"));
    resize(800, 600);
}

} // namespace mervak
