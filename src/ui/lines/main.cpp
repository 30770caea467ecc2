// ostrimar-lines: the game as plain lines for screen readers, braille
// displays and ssh. Plays in the folder the shared start-up chooses, as the
// other programs do.
#include <unistd.h>

#include <chrono>
#include <clocale>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "session/window_model.h"
#include "ui/common/program_args.h"
#include "ui/common/startup.h"
#include "ui/common/warnings.h"
#include "ui/lines/editline_input.h"
#include "ui/lines/line_session.h"
#include "ui/lines/lines_host.h"

namespace {

// Printed on its own line under --help, and after the error for any unknown argument.
constexpr const char* kUsage = "usage: ostrimar-lines [--transcript FILE] [--help | --version]\n";

void PrintHelp() {
    std::cout << kUsage
              << "Plays the Czech text adventure \"Ostrimar\" as plain lines, for screen readers,\n"
                 "braille displays and ssh: each new text is printed once, then the menu as a\n"
                 "numbered list. Type a row's number or name and Enter.\n"
                 "\n"
                 "Started in a folder that holds a scenario (ostrimar.vmr, else hra.vmr), it\n"
                 "plays that one there; started anywhere else, the bundled game in the\n"
                 "player's own folder, as ostrimar and ostrimar-tui do.\n"
                 "\n"
                 "  --transcript FILE  also write all that is printed, and what is typed, to\n"
                 "                     FILE (appended to)\n"
                 "  --help             show this help and end\n"
                 "  --version          show the version and end\n"
                 "\n"
                 "Commands in the game:\n"
              << ostrimar::lines::LineSession::CommandHelp();
}

}  // namespace

int main(int argc, char** argv) {
    using namespace ostrimar;
    const std::vector<std::string> args = frontend::ArgsOf(argc, argv);
    std::string transcript;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // --help and --version count only as the sole argument: in "--help --transcript x" the
        // first argument falls through to the unknown-argument error and the program exits with 2.
        if (args[i] == "--help" && args.size() == 1) {
            PrintHelp();
            return 0;
        }
        if (args[i] == "--version" && args.size() == 1) {
            std::cout << "ostrimar-lines " << frontend::ProgramVersion() << "\n";
            return 0;
        }
        // --transcript takes the next argument as FILE. A second --transcript, or one with nothing
        // after it, is reported as an unknown argument.
        if (args[i] == "--transcript" && i + 1 < args.size() && transcript.empty()) {
            transcript = args[++i];
            continue;
        }
        // Worded as the other programs word it.
        std::cerr << "ostrimar-lines: unknown argument '" << args[i] << "'\n" << kUsage;
        return 2;
    }
    // The transcript is named from where the player started the program.
    std::error_code ec;
    // Made absolute here, before StartGameProgram may move to another folder, so a relative FILE
    // still names a file beside where the player started.
    if (!transcript.empty()) transcript = std::filesystem::absolute(transcript, ec).string();
    // The start-up sees only the program name, because the arguments were already handled above; a
    // returned status ends the program with that status.
    char* bare[] = {argv[0], nullptr};
    if (const auto status = frontend::StartGameProgram(
            {"ostrimar-lines", "Plays the Czech text adventure \"Ostrimar\" as plain lines."}, 1,
            bare))
        return *status;
    // Adopts the locale of the player's environment instead of the default "C" locale.
    std::setlocale(LC_ALL, "");
    // The clock's tick count, cut to 32 bits, seeds the game, so each start differs.
    const auto seed =
        static_cast<std::uint32_t>(std::chrono::system_clock::now().time_since_epoch().count());
    try {
        // "." is whatever folder the start-up left current, so the game's files are read and
        // written there.
        lines::LinesHost host(".", seed);
        Engine engine(host);
        // Playtest warnings, between the game's lines or to a file (2>warnings.txt).
        if (frontend::WarningsAsked()) frontend::SendWarnings(engine, std::cerr);
        // Options are loaded from the folder's files before the model takes their switches as
        // option boxes.
        engine.Options().Load(host);
        engine.Model().SetOptionBoxes(engine.Options().Switches());
        // Line editing and the history where a player types; plain lines from a pipe.
        std::unique_ptr<lines::LineInput> input;
        // Both ends must be terminals: with output redirected to a file, FdInput is used even when
        // the player types at a terminal.
        if (isatty(STDIN_FILENO) && isatty(STDOUT_FILENO))
            input = std::make_unique<lines::EditlineInput>();
        else
            input = std::make_unique<lines::FdInput>(STDIN_FILENO);
        lines::LineSession session(engine, host, *input, std::cout);
        if (!transcript.empty()) {
            std::string error;
            // A transcript that cannot be opened ends the program with 1 before any play starts.
            if (!session.OpenTranscript(transcript, error)) {
                std::cerr << "ostrimar-lines: " << error << "\n";
                return 1;
            }
        }
        // Dialogs are attached only while Run plays. Since session is destroyed before host,
        // setting them back to null keeps the host from holding a pointer to a session that no
        // longer exists.
        host.SetDialogs(&session);
        session.Run();
        host.SetDialogs(nullptr);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", argv[0], e.what());
        return 1;
    }
    return 0;
}
