#pragma once

#include <QStringList>

namespace veldrin {

struct ParsedCommandLine;

// veldrin --build FILE.vdn: "Generate, Compile and Copy Scenery" with the
// preferences: writes the design's TORVEX source, runs the assembler and
// installs the BGL files (and for FS2000 the Scenery.cfg entry) in the scenery
// folder, then reports textures the simulator lacks. The design file is saved
// when the registration gave the design a new layer. Messages go to standard
// error as "FILE: message"; each installed file's path goes to standard
// output. Exit code 0 only when the assembler reported success and every file
// was installed; 1 otherwise; 2 for a wrong command line.
int RunBuildCommand(const ParsedCommandLine &command);

// veldrin --import-bgl FILE.bgl --save-as OUT.vdn: runs the disassembler of the
// preferences on the BGL file, reads every source it writes into one new
// design and saves it as OUT.vdn. Exit code 0 when the disassembler wrote
// sources, all of them were read whole and the design was saved; 1 otherwise
// (the design is still saved when some source was read); 2 for a wrong
// command line.
int RunImportBglCommand(const ParsedCommandLine &command);

} // namespace veldrin
