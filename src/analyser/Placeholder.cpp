// The analyser library; its sources are added beside this file.
namespace mervak {
int analyserLibraryMarker = 0;
}
