/*
 * Holds the fixed table of dynamic types and finds a type's index from its stored TYPE word. That
 * index is the type's position in the span DynamicTypes returns.
 */
#include "DynamicTypes.h"

namespace veldrin {

namespace {

const DynamicType kTypes[] = {
    {"CESSNA", "Cessna", 5, {"Nose", "Upper body", "Down body", "Tail", "Wings"}},
    {"MILJET", "Military jet (f18)", 0, {"", "", "", "", ""}},
    {"LEARJET", "Learjet", 4, {"Body", "Wings", "Tail", "Engines", ""}},
    {"BIGJET", "Airliner", 5, {"Nose", "Body", "Wings", "Tail", "Engines"}},
    {"TRUCK", "Yellow truck", 0, {"", "", "", "", ""}},
};

} // namespace

std::span<const DynamicType> DynamicTypes()
{
    return kTypes;
}

int DynamicTypeIndex(const QString &stored)
{
    // Trimming and upper-casing let " cessna " match index 0.
    const QString word = stored.trimmed().toUpper();
    for (size_t i = 0; i < std::size(kTypes); ++i)
        if (word == QLatin1String(kTypes[i].code))
            return int(i);
    return -1;
}

} // namespace veldrin
