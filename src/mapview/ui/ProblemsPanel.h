#pragma once

// The "Problems" panel: every problem of the open design, kept up to date
// change by change through the session's change notice. A click selects the
// object and centres the map on it; a double click opens its editor.

#include "editors/DesignCheck.h"

#include <QDockWidget>

#include <functional>

class QTreeWidget;
class QTreeWidgetItem;

namespace veldrin {

class DesignSession;

class ProblemsPanel : public QDockWidget
{
    Q_OBJECT

public:
    ProblemsPanel(DesignSession &session, QWidget *parent = nullptr);

    // Opens the editor of a section a problem is about.
    std::function<void(const Problem &)> openSectionEditor;

    const ProblemTracker &tracker() const { return m_tracker; }
    QTreeWidget *list() const { return m_list; }
    // Checks the whole design again with the preferences as they are now
    // (files may have come or gone, folders may have changed).
    void recheck();
    // "3 errors, 1 warning", or "No problems".
    QString countText() const;
    // The panel's captions and the texts the check words itself in French
    // (else English); the design is checked again when the language changes.
    // The panel starts in the language of the preferences.
    void setFrench(bool french);
    bool french() const { return m_french; }

Q_SIGNALS:
    void countChanged(const QString &text);

private:
    void setCaptions();
    void follow(const ChangeScope &scope);
    void fill();
    void choose(QTreeWidgetItem *item, bool edit);
    const Problem *problemOf(QTreeWidgetItem *item) const;

    DesignSession &m_session;
    QTreeWidget *m_list = nullptr;
    CheckContext m_context;   // made from the preferences for the design's folder
    ProblemTracker m_tracker;
    ProblemList m_shown;
    bool m_french = false;
};

} // namespace veldrin
