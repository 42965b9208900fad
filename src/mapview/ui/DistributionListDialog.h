#pragma once

#include <QDialog>
#include <QStringList>

#include <functional>

class QListWidget;
class QPushButton;

namespace veldrin {

// The scenery distribution list: the files an author hands out with the
// scenery, in a fixed-pitch list, with Ok and Help.
class DistributionListDialog : public QDialog
{
    Q_OBJECT
public:
    // lines: DistributionList of the design.
    DistributionListDialog(const QStringList &lines, int language, QWidget *parent = nullptr);

    // Opens help at a topic (the list's topic is 403); none: Help does nothing.
    std::function<void(int topic)> showHelp;

    static constexpr int HelpTopic = 403;

    QListWidget *list() const { return m_list; }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *helpButton() const { return m_help; }

private:
    void help();

    QListWidget *m_list;
    QPushButton *m_ok;
    QPushButton *m_help;
};

} // namespace veldrin
