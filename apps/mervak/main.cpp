#include "AnalyserWindow.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    mervak::AnalyserWindow window;
    window.show();
    return app.exec();
}
