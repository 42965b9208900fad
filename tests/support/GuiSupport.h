#pragma once

// Helpers of the GUI tests.

#include "TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QWidget>

namespace testsupport {

// Saves a picture of a window into build/bin/screenshots/NAME.png for a person
// to look at.
inline void saveScreenshot(QWidget *window, const QString &name)
{
    // Layouts catch up with the last changes first.
    QApplication::processEvents();
    const QString folder = binaryDir() + QStringLiteral("/screenshots");
    QDir().mkpath(folder);
    window->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

} // namespace testsupport
