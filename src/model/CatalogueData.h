#pragma once

// The catalogue's fixed tables as plain constant data (UTF-8 texts), turned into
// CatalogueEntry values by BuildCatalogue. Private to Catalogue.cpp and its tests.

#include "model/Catalogue.h"

#include <cstddef>

namespace veldrin::catalogue_data {

struct LabelSet
{
    const char *english[4];
    const char *french[4];
};

struct NominalSize
{
    bool present;
    double width;
    double length;
    double height;
};

struct RawEntry
{
    int objectClass;
    const char *code;
    const char *macroFile;
    const char *frenchName;
    const char *englishName;
    const LabelSet *labels;
    const char *textureNumbers;
    NominalSize size;
};

extern const RawEntry kEntries[kCatalogueSize];
extern const char *const kTextures[kCatalogueTextureCount];
extern const FootprintRow kFootprintRows[];
extern const std::size_t kFootprintRowCount;

} // namespace veldrin::catalogue_data
