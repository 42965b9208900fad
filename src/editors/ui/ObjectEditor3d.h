#pragma once

// The 3D object editor. A 3D object is one of three classes, and the dialog
// changes its layout with the class: a built-in shape sized by length, width
// and heights; a catalogue macro sized by a scale; or a user macro file with a
// scale and the twenty parameters of its macro call. Everything the dialog
// does before OK (class switches, a corrected colour code, a macro file chosen
// or edited) changes the working copy only.

#include "EditorDialog.h"

#include "model/Cell.h"
#include "model/Geo.h"
#include "model/MacroDescription.h"
#include "settings/Preferences.h"

#include <array>
#include <functional>

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace veldrin {

class CatalogueParameterBoxes;
class DesignSession;

// What the editor needs of the design and of the program besides the object.
struct Object3dContext
{
    ReferencePoint reference;
    QString airportElevation = QStringLiteral("0");   // metres, as text
    Cell generalRange;                 // GENERAL RANGE c1 and its unit c2
    Cell generalRangeUnit;
    double mapScale = 1;               // GENERAL ECHELLE
    QString designFolder;              // relative macro paths start here
    QString macroFolder;               // where choosing a macro file starts
    QString programFolder;             // holds api/ and resource/
    int fsVersion = int(FsVersion::FS2000);
    // Shows a file in the configured text editor and returns once the editor
    // has ended; false when it could not be started (the user was told why).
    std::function<bool(const QString &path)> editFile;
};

// The context of the session's design: its reference point, elevation, range,
// scale and folders; files are edited with the configured text editor, run
// with an argument list.
Object3dContext Object3dContextOf(DesignSession &session, MessageSink &sink);

class ObjectEditor3d final : public EditorDialog
{
    Q_OBJECT

public:
    static constexpr int kUserParameters = 20;

    ObjectEditor3d(const DialogServices &services, EditCopy working, Object3dContext context, Commit commit,
                   QWidget *parent = nullptr);
    ~ObjectEditor3d() override;

    // "Veldrin <version> Objet 3D <n>" in every language.
    static QString captionFor(int number);

    // The type class shown (1 built-in shape, 2 catalogue macro, 3 macro file)
    // and the catalogue entry (-1 for a macro file).
    int typeClass() const { return m_class; }
    int entry() const { return m_entry; }
    // The macro file's description as the dialog holds it.
    const MacroDescription &description() const { return m_description; }

protected:
    bool checkMore() override;
    void writeMore(EditCopy &copy) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString text(const char *english, const char *french, const char *portuguese) const;
    void buildTypeArea(QLayout *layout);
    void buildParameters(QLayout *layout);
    void buildUserPanel(QLayout *layout);
    void buildCommonFields(QLayout *layout);
    void loadCommonFields();

    void switchClass(int typeClass);
    void setUpClass(int typeClass);
    void setUpShape();
    void setUpMacro();
    void setUpUserMacro();
    void selectType(int entry);
    void updateRealSize();
    void showPicture(const QString &file);
    void showUserPreview();
    void setMacroPath(const QString &path);
    void setSizeFieldsEnabled(bool enabled);

    // The user panel.
    void setParameter(int index, const QString &value);   // index 0 for %1
    QString parameter(int index) const;
    void runDefaults();
    void fillFromDescription();
    void updateRangeBoxes();
    void updateAltitudeBox();
    void normaliseUserScale();
    void keepDescription();
    void showShape();

    void chooseMacroFile();
    void editUserMacro();
    void editCatalogueMacro();
    bool editExistingFile(const QString &path);

    Object3dContext m_context;
    int m_language = 0;
    int m_class = 0;
    int m_entry = -1;
    bool m_settingUp = false;
    QString m_macroName;
    MacroDescription m_description;

    std::array<QRadioButton *, 3> m_classOptions{};
    QComboBox *m_shapes = nullptr;
    QComboBox *m_macros = nullptr;
    QLineEdit *m_path = nullptr;
    QPushButton *m_editCatalogue = nullptr;
    QPushButton *m_editUser = nullptr;
    QPushButton *m_select = nullptr;
    QLabel *m_picture = nullptr;

    QGroupBox *m_parameters = nullptr;
    QLabel *m_lengthLabel = nullptr;
    QLabel *m_widthLabel = nullptr;
    QLabel *m_floorLabel = nullptr;
    QLabel *m_totalLabel = nullptr;
    QLabel *m_floorUnit = nullptr;
    QLabel *m_totalUnit = nullptr;
    QLineEdit *m_length = nullptr;
    QLineEdit *m_width = nullptr;
    QLineEdit *m_floor = nullptr;
    QLineEdit *m_total = nullptr;
    QLabel *m_scaleLabel = nullptr;
    QLineEdit *m_scale = nullptr;
    CatalogueParameterBoxes *m_boxes = nullptr;
    QLabel *m_realSize = nullptr;

    QGroupBox *m_user = nullptr;
    QLabel *m_macroTitle = nullptr;
    QLineEdit *m_userScale = nullptr;
    std::array<QLineEdit *, kUserParameters> m_userParams{};
    std::array<QLabel *, kUserParameters> m_userLabels{};
    QPushButton *m_defaults = nullptr;
    QPushButton *m_display = nullptr;
    QFrame *m_shape = nullptr;
    std::array<QLabel *, 12> m_shapeCells{};

    QLineEdit *m_heading = nullptr;
    QLineEdit *m_range = nullptr;
    QComboBox *m_rangeUnit = nullptr;
    QLineEdit *m_altitude = nullptr;
    QComboBox *m_altitudeUnit = nullptr;
    QRadioButton *m_agl = nullptr;
    QRadioButton *m_msl = nullptr;
    std::array<QRadioButton *, 5> m_density{};
};

// The commit of the editor on the session's design, one change: the rows of
// the copy; the footprint of a catalogue macro rebuilt; a macro file read again
// when its TYPE or its description changed in the dialog.
EditorDialog::Commit Object3dCommit(DesignSession &session, MessageSink &sink, const QString &text = QString());

// The registry's opener of the 3D object editor.
bool OpenObjectEditor3d(const DialogServices &services, DesignSession &session, int number, QWidget *parent);

} // namespace veldrin
