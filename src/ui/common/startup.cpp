/*
 * Does the common start of a game program before any toolkit runs. It reads the arguments and, for
 * --help, --version or a refused argument, ends with the verdict's status. It then chooses the
 * game folder from the current folder, a scenario found relative to the executable, and the
 * environment, prepares that folder and makes it the current folder. Each failure after the
 * arguments is written to standard error after the program's name and gives status 1.
 */
#include "ui/common/startup.h"

#include <filesystem>
#include <iostream>
#include <system_error>

#include "ui/common/game_folder.h"

#ifndef OSTRIMAR_BUNDLED_GAME_RELATIVE
#error "the build sets OSTRIMAR_BUNDLED_GAME_RELATIVE"
#endif

namespace ostrimar::frontend {
namespace fs = std::filesystem;

namespace {

fs::path ThisProgram(const char* argv0) {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) return self;
    // Without /proc: the name it was started by, when that has a folder in it.
    const fs::path typed = argv0 ? argv0 : "";
    // A bare name holds no folder, so no path is returned rather than one guessed from the current
    // folder.
    if (!typed.has_parent_path()) return {};
    self = fs::weakly_canonical(typed, ec);
    return ec ? fs::path() : self;
}

}  // namespace

std::optional<int> StartGameProgram(const GameProgram& program, int argc, char** argv) {
    const ArgsVerdict verdict = ReadGameArgs(program, ArgsOf(argc, argv));
    if (!verdict.run) return Finish(verdict);

    std::error_code ec;
    const fs::path current = fs::current_path(ec);
    if (ec) {
        std::cerr << program.name << ": the current folder: " << ec.message() << "\n";
        return 1;
    }
    const FolderChoice choice = ChooseGameFolder(
        current,
        BundledScenario(ThisProgram(argc > 0 ? argv[0] : nullptr), OSTRIMAR_BUNDLED_GAME_RELATIVE),
        ReadFolderEnv());
    if (!choice.error.empty()) {
        std::cerr << program.name << ": " << choice.error << "\n";
        return 1;
    }
    if (const auto error = PrepareGameFolder(choice)) {
        std::cerr << program.name << ": cannot prepare the game folder: " << *error << "\n";
        return 1;
    }
    if (choice.folder != current) {
        fs::current_path(choice.folder, ec);
        if (ec) {
            std::cerr << program.name << ": " << choice.folder.string() << ": " << ec.message()
                      << "\n";
            return 1;
        }
    }
    return std::nullopt;
}

}  // namespace ostrimar::frontend
