// Which folder a game program plays in: the current one when it holds a
// scenario, else the player's own folder for the bundled game, prepared on
// the first start.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace ostrimar::frontend {

// The two environment variables the choice reads; empty when unset.
struct FolderEnv {
    std::string xdgDataHome;
    std::string home;
};
FolderEnv ReadFolderEnv();

// Whether the folder holds a scenario the engine would read.
bool HoldsScenario(const std::filesystem::path& folder);

// $XDG_DATA_HOME/ostrimar/ostrimar, else ~/.local/share/ostrimar/ostrimar;
// nothing when neither names an absolute folder.
std::optional<std::filesystem::path> PlayerFolder(const FolderEnv& env);

// The bundled game's scenario installed beside the program:
// `relative` is the way from the program's folder to the game's folder.
// Nothing when it is not there (a program run from its build folder).
std::optional<std::filesystem::path> BundledScenario(const std::filesystem::path& program,
                                                     const std::filesystem::path& relative);

struct FolderChoice {
    std::filesystem::path folder;
    // The scenario to copy in when the folder lacks it.
    std::optional<std::filesystem::path> bundled;
    std::string error;  // why no folder could be chosen
};
FolderChoice ChooseGameFolder(const std::filesystem::path& current,
                              const std::optional<std::filesystem::path>& bundled,
                              const FolderEnv& env);

// Creates the folder (private to the player) and copies the bundled scenario
// in as ostrimar.vmr when it is missing; never replaces a file. Returns why
// it failed, or nothing.
std::optional<std::string> PrepareGameFolder(const FolderChoice& choice);

}  // namespace ostrimar::frontend
