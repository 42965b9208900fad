#pragma once

// The dynamic aircraft and vehicle types: the word stored in TYPE, the item
// shown for it, and the colour boxes the type uses with their part names. The
// dynamic object dialog offers all five; the design's dynamic plane the first
// four after "None".

#include <QString>

#include <array>
#include <span>

namespace veldrin {

struct DynamicType
{
    const char *code;                   // the TYPE word
    const char *name;                   // the item text (same in every language)
    int colourBoxes;                    // boxes 1..n are shown
    std::array<const char *, 5> parts;  // the part each shown box paints
};

std::span<const DynamicType> DynamicTypes();
// The type of a stored word (compared in upper case), -1 when none.
int DynamicTypeIndex(const QString &stored);

} // namespace veldrin
