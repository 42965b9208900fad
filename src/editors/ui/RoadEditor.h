#pragma once

// The road and line editor: one route drawn in one of four styles (a coloured
// line, a road, a taxiway with edge lights, a line of 3D objects), with the
// visual ranges, layer, density and comment common to all. The style is
// recognised from the rows on opening; OK tests the fields of the chosen
// style and writes the rows that style owns (a table: style x row).

#include "EditorDialog.h"

#include "editors/RoadEditorTables.h"

#include <array>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace veldrin {

class CatalogueParameterBoxes;
class ColourBox;
class DesignSession;
struct RoadCellSource;

class RoadEditor final : public EditorDialog
{
    Q_OBJECT

public:
    using Style = RoadStyle;
    enum class RoadSurface { None, Colour, Standard, Texture };

    // `designFolder`: where a user macro file of a line of objects must lie.
    RoadEditor(const DialogServices &services, int fsVersion, const QString &designFolder, EditCopy working,
               Commit commit, QWidget *parent = nullptr);

    // The style the rows of a route stand for (none when they stand for none).
    static Style styleOf(const PropertyTable &rows);
    // The window title for route `number` whose LARGEUR c1 is `width`.
    static QString titleFor(int number, double width, bool french);

    Style style() const;
    RoadSurface roadSurface() const;
    // Whether the line of objects names a user macro file (else a catalogue entry).
    bool userMacro() const;
    // The catalogue entry of the line of objects (8 to 159).
    int catalogueEntry() const { return m_entry; }

    // Chooses a style or a sub-option as a click on its option does.
    void chooseStyle(Style style);
    void chooseRoadSurface(RoadSurface surface);
    void chooseUserMacro(bool user);

protected:
    bool checkMore() override;
    void writeMore(EditCopy &copy) override;

private:
    const PropertyTable &stored() const;
    QString storedText(int row, int column) const;

    void clearStyleFields();
    void setUpStyle(Style style);
    void setUpLine();
    void setUpRoad();
    void setUpTaxiway();
    void setUpObjects();
    void colourExtendedToggled(bool on);
    void spacingExtendedToggled(bool on);
    void showCatalogueParameters();
    void showUserParameters();
    void entryChosen(int item);
    void viewTextures();
    void madeChange();

    // What OK writes into a cell of the table.
    QString written(const RoadCellSource &source) const;

    int m_fsVersion;
    QString m_designFolder;
    int m_entry = 9;
    bool m_building = true;

    QButtonGroup *m_styles = nullptr;
    QButtonGroup *m_surfaces = nullptr;
    QButtonGroup *m_macros = nullptr;

    std::array<QRadioButton *, 4> m_styleOptions{};
    std::array<ColourBox *, 3> m_lineColours{};
    QCheckBox *m_colourExtended = nullptr;
    std::array<QLineEdit *, 3> m_spacings{};
    std::array<QComboBox *, 3> m_spacingUnits{};
    QCheckBox *m_spacingExtended = nullptr;

    QLineEdit *m_width = nullptr;
    QComboBox *m_widthUnit = nullptr;
    QRadioButton *m_optColour = nullptr;
    QRadioButton *m_optStandard = nullptr;
    QRadioButton *m_optTexture = nullptr;
    ColourBox *m_roadColour = nullptr;
    QComboBox *m_standard = nullptr;
    QLineEdit *m_texture = nullptr;
    QPushButton *m_viewer = nullptr;

    ColourBox *m_taxiColour = nullptr;
    QLineEdit *m_taxiWidth = nullptr;
    QComboBox *m_taxiWidthUnit = nullptr;
    QLineEdit *m_taxiSpacing = nullptr;
    QComboBox *m_taxiSpacingUnit = nullptr;

    QRadioButton *m_optCatalogue = nullptr;
    QRadioButton *m_optUser = nullptr;
    QComboBox *m_entries = nullptr;
    QLineEdit *m_userMacro = nullptr;
    QLineEdit *m_scale = nullptr;
    QLineEdit *m_heading = nullptr;
    CatalogueParameterBoxes *m_parameters = nullptr;
    QLineEdit *m_objectSpacing = nullptr;
    QComboBox *m_objectSpacingUnit = nullptr;

    QLineEdit *m_range = nullptr;
    QComboBox *m_rangeUnit = nullptr;
    QLineEdit *m_verticalRange = nullptr;
    QComboBox *m_verticalRangeUnit = nullptr;
    QLineEdit *m_layer = nullptr;
};

// The registry's opener of the road editor.
bool OpenRoadEditor(const DialogServices &services, DesignSession &session, int number, QWidget *parent);

} // namespace veldrin
