#pragma once

#include <QMainWindow>

namespace mervak {

class AnalyserWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit AnalyserWindow(QWidget *parent = nullptr);
};

} // namespace mervak
