#pragma once

// The polygon editor: the look of one polygon (a day, dawn and night colour, or
// a texture with its resolution and preview), its taxiway edge marks, density,
// visibility range, layer, mountain top and comment. The points are edited on
// the map, never here.

#include "EditorDialog.h"

#include "editors/TextureLookup.h"

#include <QByteArray>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace veldrin {

class ColourBox;
class DesignSession;
class TexturePreview;

// What the polygon editor needs of the design and the preferences besides the
// polygon itself.
struct PolygonEditorContext
{
    TextureFolders textureFolders;   // where textures are looked for
    QByteArray textureHeader;        // turns raw textures into pictures
    bool checkTexture = true;        // OK refuses a texture file that is not found
    int fsVersion = 3;               // the target simulator, for the palette dialog
    int polygonCount = 0;            // the design's polygons, for the base polygon test
};

class PolygonEditor final : public EditorDialog
{
    Q_OBJECT

public:
    PolygonEditor(const DialogServices &services, EditCopy working, const PolygonEditorContext &context,
                  Commit commit, QWidget *parent = nullptr);
    ~PolygonEditor() override;

    // The dialog's caption for polygon `number`: the number follows with the
    // blank a number's text keeps for its sign ("Polygon  12"); the French
    // dialog keeps its built-in caption.
    static QString captionFor(int number, bool french);

    bool textureLook() const;

protected:
    void acceptRequested() override;
    bool checkMore() override;
    void writeMore(EditCopy &copy) override;

private:
    void showColourLook();
    void showTextureLook();
    void showExtended(bool extended);
    void showMountain(bool raised);
    void lookUpTexture();
    void chooseTexture();
    void setColour(ColourBox *box, const QString &code, bool enabled);
    QString storedText(int row, int column) const;

    PolygonEditorContext m_context;
    QRadioButton *m_colourLook = nullptr;
    QRadioButton *m_textureLook = nullptr;
    ColourBox *m_colours[3] = {};
    QCheckBox *m_extended = nullptr;
    QLineEdit *m_texture = nullptr;
    QLineEdit *m_resolution = nullptr;
    QPushButton *m_viewer = nullptr;
    TexturePreview *m_preview = nullptr;
    QLabel *m_location = nullptr;
    QLabel *m_notFound = nullptr;
    QLineEdit *m_range = nullptr;
    QLineEdit *m_layer = nullptr;
    QCheckBox *m_mountain = nullptr;
    QLineEdit *m_altitude = nullptr;
    QComboBox *m_altitudeUnit = nullptr;
    QLineEdit *m_basePolygon = nullptr;
    QLabel *m_basePolygonLabel = nullptr;
};

// The registry's opener of the polygon editor.
bool OpenPolygonEditor(const DialogServices &services, DesignSession &session, int number, QWidget *parent);

} // namespace veldrin
