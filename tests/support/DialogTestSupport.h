#pragma once

// Driving modal dialogs from GUI tests: the dialog's exec() runs the event
// loop, so the test acts on it from a timer.

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace testsupport {

// Runs `act` on the modal window once the event loop runs (a dialog opened
// with exec()); the window is null when none is open.
inline void whenModalOpens(std::function<void(QWidget *)> act)
{
    QTimer::singleShot(0, qApp, [act = std::move(act)] { act(QApplication::activeModalWidget()); });
}

} // namespace testsupport
