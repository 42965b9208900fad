#pragma once

// The simulator's colour palette: 128 boxes of the colour codes 00 to 7F, the
// colours lit at night in a row of their own. A click on a box picks its
// code and closes the dialog; Cancel and Escape close without a pick.

#include "DialogKit.h"

#include <QAbstractButton>

#include <array>
#include <optional>

class QLabel;

namespace veldrin {

class PaletteDialog final : public DialogBase
{
    Q_OBJECT

public:
    static constexpr int HelpTopic = 830;
    static constexpr int BoxCount = 128;

    // `fsVersion`: the target simulator (FS2000 and later get a note on the
    // colours above 34); `currentCode`: the box that gets the focus.
    PaletteDialog(const DialogServices &services, int fsVersion, int currentCode = 0, QWidget *parent = nullptr);

    // The code picked, none when the dialog was cancelled.
    std::optional<int> picked() const { return m_picked; }

    QAbstractButton *colourButton(int index) const;
    // The note shown for FS2000 and later, null otherwise.
    QLabel *fs2000Note() const { return m_note; }

private:
    void pickBox(int index);

    std::array<QAbstractButton *, BoxCount> m_boxes{};
    QLabel *m_note = nullptr;
    std::optional<int> m_picked;
};

// Opens the palette dialog modally; the code picked, or none when cancelled.
std::optional<int> PickSimColour(const DialogServices &services, int fsVersion, int currentCode,
                                 QWidget *parent = nullptr);

// The note of FS2000 and later.
QString Fs2000ColourNote();

} // namespace veldrin
