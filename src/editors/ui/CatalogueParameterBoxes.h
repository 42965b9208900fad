#pragma once

// The four parameter boxes of a catalogue object, shared by the 3D object editor
// and the road editor's line of 3D objects. Each parameter follows its catalogue
// label: no label hides the box, a label beginning with "&" makes a narrow colour
// box (a simulator colour code, picked from the palette), any other label a wide
// text box. A user macro file has four text boxes with labels of the caller's.

#include "DialogKit.h"

#include <QList>
#include <QWidget>

#include <array>

class QLabel;
class QLineEdit;

namespace veldrin {

class ColourBox;

enum class ParameterMode { Hidden, Value, Colour };

class CatalogueParameterBoxes final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kCount = 4;

    // Child names: "LabelCouleur<i>" for the labels, "TextCouleur<i>" for the text
    // boxes and "ColourCouleur<i>" for the colour boxes, i from 0 to 3.
    CatalogueParameterBoxes(const DialogServices &services, int fsVersion, QWidget *parent = nullptr);

    // Every box hidden and empty, every label blank and disabled.
    void clear();

    // Sets the boxes up for catalogue entry `entry` with the labels of `language`,
    // showing `cells` (the stored parameter texts). A colour cell is shown
    // left-padded with "0" to two characters. With `resetAbove254`, a colour cell
    // whose hexadecimal value is above 254 (or that is no colour code) shows "00"
    // instead; the indexes of such cells are returned, so the caller can store 0.
    QList<int> showEntry(int entry, int language, const std::array<QString, kCount> &cells,
                         bool resetAbove254 = false);

    // Four text boxes labelled `labels` (missing labels are blank) holding `cells`.
    void showUser(const QStringList &labels, const std::array<QString, kCount> &cells);

    ParameterMode mode(int i) const { return m_modes.at(i); }
    // The text of box i as it would be stored (empty for a hidden box).
    QString text(int i) const;
    std::array<QString, kCount> texts() const;

    QLabel *label(int i) const { return m_labels.at(i); }
    QLineEdit *valueBox(int i) const { return m_values.at(i); }
    ColourBox *colourBox(int i) const { return m_colours.at(i); }

Q_SIGNALS:
    // A box's text changed by typing or by a colour picked.
    void edited();

private:
    void setMode(int i, ParameterMode mode);

    std::array<QLabel *, kCount> m_labels{};
    std::array<QLineEdit *, kCount> m_values{};
    std::array<ColourBox *, kCount> m_colours{};
    std::array<ParameterMode, kCount> m_modes{};
};

} // namespace veldrin
