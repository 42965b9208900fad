/*
 * Lists the problems a ProblemTracker finds in the session's design, in a dock with a three-column
 * tree. follow runs on every session change. It rebuilds the check context when the design's
 * folder differs from the context's (or the context has no fileExists rule), then resets or
 * updates the tracker and refills the list. fill sorts errors ahead of warnings and tags each row
 * with its index in m_shown. problemOf uses that tag to turn a click into a selection, or an
 * activation into an editor request.
 */
#include "ProblemsPanel.h"

#include "mapview/session/DesignSession.h"

#include "model/DesignSnapshot.h"
#include "model/SceneryDocument.h"
#include "settings/MainWindowTexts.h"
#include "settings/Preferences.h"

#include <QHeaderView>
#include <algorithm>

#include <QStyle>
#include <QTreeWidget>

namespace veldrin {

ProblemsPanel::ProblemsPanel(DesignSession &session, QWidget *parent)
    : QDockWidget(parent), m_session(session)
{
    setObjectName(QStringLiteral("ProblemsPanel"));
    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("ProblemsList"));
    m_list->setColumnCount(3);
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setAlternatingRowColors(true);
    m_list->header()->setStretchLastSection(true);
    // Severity and object columns size to their contents, and the message column takes the rest of
    // the width.
    m_list->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    m_list->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    setWidget(m_list);
    // The language must be known before setCaptions words the title and headers.
    m_french = IsFrench(m_session.preferences().Language);
    setCaptions();

    // A click only selects; activation also asks for an editor.
    connect(m_list, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) { choose(item, false); });
    connect(m_list, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem *item) { choose(item, true); });
    connect(&m_session, &DesignSession::changed, this, &ProblemsPanel::follow);
    // The first fill checks the whole design.
    follow(ChangeScope::everything());
}

void ProblemsPanel::setFrench(bool french)
{
    // An unchanged language returns at once, which avoids a full re-check.
    if (french == m_french)
        return;
    m_french = french;
    setCaptions();
    // The check words its own texts in the language: the design is checked again.
    m_context.french = french;
    follow(ChangeScope::everything());
}

void ProblemsPanel::setCaptions()
{
    setWindowTitle(m_french ? QStringLiteral("Problèmes") : QStringLiteral("Problems"));
    m_list->setHeaderLabels(m_french ? QStringList{QStringLiteral("Gravité"), QStringLiteral("Objet"),
                                                   QStringLiteral("Problème")}
                                     : QStringList{QStringLiteral("Severity"), QStringLiteral("Object"),
                                                   QStringLiteral("Problem")});
}

void ProblemsPanel::recheck()
{
    // follow replaces the context from the session's preferences when its rules lack fileExists or
    // name another folder, and then checks everything.
    m_context = CheckContext();   // made again from the preferences as they are now
    follow(ChangeScope::everything());
}

void ProblemsPanel::follow(const ChangeScope &scope)
{
    if (!m_session.isOpen()) {
        // With no design open, the tracker is emptied and fill shows an empty list and "No
        // problems".
        m_tracker = ProblemTracker();
        fill();
        return;
    }
    const QString &folder = m_session.location().folder;
    ChangeScope what = scope;
    // Save As may move the design: its files are then looked for elsewhere.
    if (!m_context.rules.fileExists || folder != m_context.rules.designFolder) {
        m_context = CheckContextFor(m_session.preferences(), folder);
        m_context.french = m_french;
        // A new context can change any result, so the whole design is checked rather than the
        // changed part.
        what = ChangeScope::everything();
    }
    if (what.area == ChangeArea::Everything)
        m_tracker.reset(m_session.document(), m_context);
    else
        m_tracker.update(m_session.document(), m_context, what);
    fill();
}

QString ProblemsPanel::countText() const
{
    // Example: 1 error and 3 warnings give "1 error, 3 warnings". A count of 0 also takes the
    // plural, as in "0 errors, 2 warnings".
    const int e = m_tracker.errors(), w = m_tracker.warnings();
    if (e == 0 && w == 0)
        return m_french ? QStringLiteral("Aucun problème") : QStringLiteral("No problems");
    auto count = [this](int n, const char *en, const char *fr) {
        return QString::number(n) + u' ' + QString::fromUtf8(m_french ? fr : en) + (n == 1 ? QString() : QStringLiteral("s"));
    };
    return count(e, "error", "erreur") + QStringLiteral(", ") + count(w, "warning", "avertissement");
}

void ProblemsPanel::fill()
{
    m_shown = m_session.isOpen() ? m_tracker.problems() : ProblemList();
    // Errors first, each group in the order of the design.
    std::stable_partition(m_shown.begin(), m_shown.end(),
                          [](const Problem &p) { return p.severity == Severity::Error; });
    // Painting is paused while the whole list is rebuilt.
    m_list->setUpdatesEnabled(false);
    m_list->clear();
    QList<QTreeWidgetItem *> items;
    items.reserve(m_shown.size());
    const QIcon errorIcon = style()->standardIcon(QStyle::SP_MessageBoxCritical);
    const QIcon warningIcon = style()->standardIcon(QStyle::SP_MessageBoxWarning);
    for (size_t i = 0; i < m_shown.size(); ++i) {
        const Problem &p = m_shown[i];
        const bool error = p.severity == Severity::Error;
        auto *item = new QTreeWidgetItem(
            {error ? (m_french ? QStringLiteral("erreur") : QStringLiteral("error"))
                   : (m_french ? QStringLiteral("avertissement") : QStringLiteral("warning")),
             ProblemSubject(p), p.message});
        item->setIcon(0, error ? errorIcon : warningIcon);
        item->setToolTip(2, p.message);
        // The stored index points into m_shown, so m_shown must only change through fill, which
        // rebuilds the rows with it.
        item->setData(0, Qt::UserRole, qulonglong(i));
        items.push_back(item);
    }
    m_list->addTopLevelItems(items);
    m_list->setUpdatesEnabled(true);
    Q_EMIT countChanged(countText());
}

const Problem *ProblemsPanel::problemOf(QTreeWidgetItem *item) const
{
    if (!item)
        return nullptr;
    const size_t i = size_t(item->data(0, Qt::UserRole).toULongLong());
    // A stale or foreign index gives nullptr rather than reading past m_shown.
    return i < m_shown.size() ? &m_shown[i] : nullptr;
}

void ProblemsPanel::choose(QTreeWidgetItem *item, bool edit)
{
    const Problem *chosen = problemOf(item);
    if (!chosen || !m_session.isOpen())
        return;
    const Problem p = *chosen;   // the list may be filled again by what follows
    if (p.place == Problem::Place::Object) {
        // Object numbers are 1-based; a number past the current count of that kind is ignored.
        if (p.number < 1 || p.number > m_session.document().count(p.kind))
            return;
        m_session.selectFromList(p.kind, p.number);
        if (edit && m_session.editorOpener)
            m_session.editorOpener(p.kind, p.number);
    } else if (edit && openSectionEditor) {
        openSectionEditor(p);
    }
}

} // namespace veldrin
