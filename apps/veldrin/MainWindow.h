/*
 * Declares the program's main window, a subclass of QMainWindow.
 */
#pragma once

#include <QMainWindow>

namespace veldrin {

class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit MainWindow(QWidget *parent = nullptr);
};

} // namespace veldrin
