// Writes the texture header file resource/r8bmp.dat that the designer reads at
// start-up: the bitmap headers and the simulator's palette, 1078 bytes.
//
//   make_texture_header OUT

#include "editors/TextureHeader.h"
#include "model/FileAccess.h"

#include <QTextStream>

int main(int argc, char **argv)
{
    if (argc != 2) {
        QTextStream(stderr) << "usage: make_texture_header OUT\n";
        return 2;
    }
    QString error;
    if (!veldrin::WriteFileWhole(veldrin::PathFromBytes(argv[1]), veldrin::MakeTextureHeader(), &error)) {
        QTextStream(stderr) << error << '\n';
        return 1;
    }
    return 0;
}
