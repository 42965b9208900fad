#pragma once

// The building editor: the sizes, heading and altitude of one building, its
// wall texture (with a preview), its inclined walls and roof, density and
// comment.

#include "EditorDialog.h"

#include "model/Geo.h"

class QButtonGroup;
class QComboBox;
class QLabel;
class QRadioButton;

namespace veldrin {

class DesignSession;

class BuildingEditor final : public EditorDialog
{
    Q_OBJECT

public:
    // `reference`: the design's reference point, for the position shown in
    // latitude and longitude.
    BuildingEditor(const DialogServices &services, EditCopy working, const ReferencePoint &reference,
                   Commit commit, QWidget *parent = nullptr);

    // The dialog's caption for building `number`.
    static QString captionFor(int number, bool french);

    // The wall texture item (0..7) of a TYPE text: characters 3 to 5 as binary
    // digits, a missing or non-digit character counting as 0; 0 when the
    // number is not a texture.
    static int textureOf(const QString &typeText);

    // The preview picture file of a texture: the program's
    // "resource/bat<N>.bmp", else "resource/no_pic.bmp"; empty when neither
    // exists.
    static QString previewFile(int texture);

protected:
    void writeMore(EditCopy &copy) override;

private:
    void showPreview(int texture);

    QComboBox *m_texture = nullptr;
    QLabel *m_picture = nullptr;
    QComboBox *m_altitudeUnit = nullptr;
    QRadioButton *m_agl = nullptr;
    QRadioButton *m_msl = nullptr;
};

// The registry's opener of the building editor.
bool OpenBuildingEditor(const DialogServices &services, DesignSession &session, int number, QWidget *parent);

} // namespace veldrin
