// The start of a game program, before any toolkit: its arguments, then the
// folder it plays in, which becomes the current folder.
#pragma once

#include <optional>

#include "ui/common/program_args.h"

namespace ostrimar::frontend {

// The name of the desktop entry, the icon and the metainfo.
inline constexpr const char* kAppId = "cz.ostrimar.Ostrimar";

// Nothing when the program goes on to play in the current folder; else the
// exit status to end with (after --help, --version, a refused argument or a
// folder that could not be prepared, each already reported).
std::optional<int> StartGameProgram(const GameProgram& program, int argc, char** argv);

}  // namespace ostrimar::frontend
