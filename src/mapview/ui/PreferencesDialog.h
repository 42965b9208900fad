#pragma once

// The Preferences dialog (frmOptions): program options, simulator and display,
// directories. It edits a copy of the record; OK checks the fields and keeps
// the confirmed record for the caller to store, Cancel keeps nothing.

#include "DialogKit.h"

#include "settings/PreferencesForm.h"

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace veldrin {

// The question of the Defaults button.
QString ResetPreferencesQuestion();
QString ResetPreferencesTitle();   // "Reset Confirmation Dialog"

// The file filter of the program browse buttons.
inline constexpr char ProgramFileFilter[] = "Programs|*.exe;*.com|All files|*";

class PreferencesDialog final : public DialogBase
{
    Q_OBJECT

public:
    static constexpr int kHelpTopic = 402;
    enum Page { ProgramPage = 0, DisplayPage = 1, DirectoryPage = 2 };

    PreferencesDialog(const DialogServices &services, const Preferences &prefs, QWidget *parent = nullptr);

    // The fields as they stand.
    PreferencesForm form() const;
    void setForm(const PreferencesForm &form);
    // The record: as given until OK confirms the fields, then as confirmed.
    const Preferences &preferences() const { return m_prefs; }

    QTabWidget *tabs() const { return m_tabs; }
    QPushButton *defaultsButton() const { return m_defaults; }
    QCheckBox *gridCheck() const { return m_showGrid; }
    QLineEdit *gridField() const { return m_gridSpace; }
    QLabel *gridUnit() const { return m_gridUnit; }
    QCheckBox *polygonsCheck() const { return m_showPolygons; }
    QCheckBox *pointsCheck() const { return m_showPoints; }
    // The field a refusal names.
    QLineEdit *field(PreferencesField which) const;

protected:
    void acceptRequested() override;

private:
    QWidget *buildProgramPage();
    QWidget *buildDisplayPage();
    QWidget *buildDirectoryPage();
    QCheckBox *check(const char *name, const QString &english, const QString &inFrench);
    QLineEdit *edit(const char *name);
    QString text(const QString &english, const QString &inFrench) const;
    void gridToggled(bool on);
    void polygonsToggled(bool on);
    void browseProgram(QLineEdit *field, const QString &title);
    void browseFolder(QLineEdit *field, const QString &title);
    void resetToDefaults();

    Preferences m_prefs;
    int m_storedGridSpace = 0;   // shown again when the grid is checked
    QTabWidget *m_tabs = nullptr;
    QPushButton *m_defaults = nullptr;

    QCheckBox *m_autoSave = nullptr;
    QCheckBox *m_autoReload = nullptr;
    QCheckBox *m_autoBackup = nullptr;
    QCheckBox *m_autoEditScenery = nullptr;
    QCheckBox *m_panArrows = nullptr;
    QCheckBox *m_showTexture = nullptr;
    QLineEdit *m_shiftIncr = nullptr;
    QLineEdit *m_ctrlIncr = nullptr;
    QLineEdit *m_altIncr = nullptr;

    std::array<QRadioButton *, 5> m_fsVersion{};
    std::array<QRadioButton *, 3> m_colorScheme{};
    QCheckBox *m_showGrid = nullptr;
    QLineEdit *m_gridSpace = nullptr;
    QLabel *m_gridUnit = nullptr;
    QCheckBox *m_showPolygons = nullptr;
    QCheckBox *m_showPoints = nullptr;
    QCheckBox *m_showRoads = nullptr;
    QCheckBox *m_showNav = nullptr;
    QCheckBox *m_showExclude = nullptr;
    QCheckBox *m_showFlatten = nullptr;
    QCheckBox *m_showColor = nullptr;
    QCheckBox *m_showScrollBars = nullptr;
    QCheckBox *m_showLatLong = nullptr;

    QLineEdit *m_fsDirectory = nullptr;
    QLineEdit *m_bglDirectory = nullptr;
    QLineEdit *m_compiler = nullptr;
    QLineEdit *m_linker = nullptr;
    QLineEdit *m_disassembler = nullptr;
    QLineEdit *m_macroDirectory = nullptr;
    QLineEdit *m_textEditor = nullptr;
    QLineEdit *m_runner = nullptr;
    QLineEdit *m_toolTimeLimit = nullptr;
    std::array<QLineEdit *, 3> m_torvexSwitch{};
    std::array<QLineEdit *, 3> m_torvlinkSwitch{};
};

} // namespace veldrin
