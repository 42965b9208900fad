/*
 * Starts mervak in one of two ways: as a command-line analysis with only a core application, when
 * IsHeadlessCommand finds --report or --help, or else as the analyser window.
 */
#include "AnalyserWindow.h"
#include "CommandLine.h"

#include <QApplication>
#include <QCoreApplication>

int main(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);

    // The report on standard output needs no display.
    if (mervak::IsHeadlessCommand(arguments)) {
        QCoreApplication app(argc, argv);
        return mervak::RunHeadlessCommand(QCoreApplication::arguments());
    }

    QApplication app(argc, argv);
    mervak::AnalyserWindow window;
    window.show();
    return app.exec();
}
