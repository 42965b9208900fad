// The preferences library; its sources are added beside this file.
namespace veldrin {
int settingsLibraryMarker = 0;
}
