#include "CommandLine.h"
#include "MainWindow.h"

#include <QApplication>
#include <QCoreApplication>

int main(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);

    if (veldrin::IsHeadlessCommand(arguments)) {
        QCoreApplication app(argc, argv);
        return veldrin::RunHeadlessCommand(QCoreApplication::arguments());
    }

    QApplication app(argc, argv);
    veldrin::MainWindow window;
    window.show();
    return app.exec();
}
