/*
 * Hands out footprint slots numbered from 1, at most MaxSlots, and finds a slot by number.
 */
#include "MacroDescription.h"

namespace veldrin {

int FootprintTables::takeSlot()
{
    if (int(m_slots.size()) >= MaxSlots)
        return 0;
    // Growing may move slots, invalidating earlier slot() pointers.
    m_slots.emplace_back();
    return int(m_slots.size());
}

FootprintSlot *FootprintTables::slot(int number)
{
    if (number < 1 || number > int(m_slots.size()))
        return nullptr;
    return &m_slots[size_t(number - 1)];
}

const FootprintSlot *FootprintTables::slot(int number) const
{
    return const_cast<FootprintTables *>(this)->slot(number);
}

} // namespace veldrin
