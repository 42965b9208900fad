#pragma once

// The general and scene section editor: map scale, author, comment, Europe
// compatibility and range; the reference point; the scenery's name, its
// Scenery.cfg id, group and layer, the airport elevation, the magnetic
// variation and the synthetic scenery (with the picker of its texture).

#include "EditorDialog.h"
#include "SectionEditors.h"


class QButtonGroup;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace veldrin {

// The picker of the synthetic scenery texture: one option per texture code.
class SyntheticTexturePicker final : public DialogBase
{
    Q_OBJECT

public:
    // Opens with the option of `code` (any case) chosen, none when unknown.
    SyntheticTexturePicker(const DialogServices &services, const QString &code, QWidget *parent = nullptr);

    // The code of the chosen option, empty when none is chosen.
    QString code() const;
    QRadioButton *option(const QString &code) const;

private:
    QButtonGroup *m_options = nullptr;
};

class GeneralEditor final : public EditorDialog
{
    Q_OBJECT

public:
    GeneralEditor(const DialogServices &services, EditCopy working, const SectionContext &context, Commit commit,
                  QWidget *parent = nullptr);

    static QString captionFor(bool french);
    // " 1 : " + scale x 10000, digits grouped.
    static QString mapScaleText(double scale);

    // The synthetic texture code the dialog holds now.
    QString syntheticCode() const { return m_code; }
    // Opens the picker (the "Choose" button).
    void chooseTexture();

protected:
    void acceptRequested() override;
    bool checkMore() override;
    void writeMore(EditCopy &copy) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The simulator's variation at the position the fields hold; false when
    // there is no magnetic grid to read it from.
    // The simulator's variation at the reference point typed; false without
    // a grid file.
    bool simulatorVariation(int &variation) const;
    void showSimulatorVariation();
    void blocksChosen(int id);
    void showSynthetic();
    // Tests the fields in their order, the whole degrees included.
    bool testFields();
    // The Scenery.cfg look-ups of the name and layer fields (FS2000).
    void nameLeft();
    void layerEntered();
    void layerLeft();
    bool findScenery(int &layer) const;

    SectionContext m_context;
    QPlainTextEdit *m_comment = nullptr;
    QString m_commentShown;
    QLabel *m_mapScale = nullptr;
    QLabel *m_magDec = nullptr;
    QButtonGroup *m_blocks = nullptr;
    QLineEdit *m_synthType = nullptr;
    QLabel *m_synthTypeLabel = nullptr;
    QPushButton *m_choose = nullptr;
    // The texture code: as stored until the user changes the synthetic
    // scenery (blocks or texture), which alone rewrites PAYSAGE c1 and c2.
    QString m_code;
    bool m_syntheticChanged = false;
    QString m_nameOnEntry;
    QString m_gridFile;   // the simulator's magnetic grid, empty when it has none
};

} // namespace veldrin
