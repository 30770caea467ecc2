// ostrimar-tui: the game in a terminal. Like the desktop program it takes
// only --help and --version and plays in the folder the shared start-up chose.
#include <unistd.h>

#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "scenario/cp1250.h"
#include "session/window_model.h"
#include "ui/common/startup.h"
#include "ui/common/warnings.h"
#include "ui/tty/controller.h"
#include "ui/tty/screen.h"
#include "ui/tty/tty_host.h"

int main(int argc, char** argv) {
    using namespace ostrimar;
    // The screen-reader layout: --screen-reader, or OSTRIMAR_SCREEN_READER=1
    // set once in the player's environment.
    bool screenReader = false;
    if (const char* env = std::getenv("OSTRIMAR_SCREEN_READER"); env && std::string(env) == "1")
        screenReader = true;
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        if (i > 0 && std::string(argv[i]) == "--screen-reader")
            screenReader = true;
        else
            args.push_back(argv[i]);
    }
    if (const auto status = frontend::StartGameProgram(
            {"ostrimar-tui", "Plays the Czech text adventure \"Ostrimar\" in a terminal."},
            static_cast<int>(args.size()), args.data())) {
        if (argc == 2 && std::string(argv[1]) == "--help")
            std::printf(
                "  --screen-reader  the panes one below another and the cursor on each\n"
                "             new text, for a screen reader (or OSTRIMAR_SCREEN_READER=1)\n");
        return *status;
    }
    std::setlocale(LC_ALL, "");
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
        std::fprintf(stderr, "%s: needs a terminal\n", argv[0]);
        return 1;
    }
    const auto seed =
        static_cast<std::uint32_t>(std::chrono::system_clock::now().time_since_epoch().count());
    try {
        tty::TtyHost host(".", seed);
        tty::CursesSession session;
        if (!session.Ok()) {
            std::fprintf(stderr, "%s: cannot use this terminal\n", argv[0]);
            return 1;
        }
        tty::InstallSignalHandlers();
        {
            Engine engine(host);
            // Playtest warnings: on the terminal they would break the screen,
            // so authors send standard error to a file (2>warnings.txt).
            if (frontend::WarningsAsked()) frontend::SendWarnings(engine, std::cerr);
            tty::Controller controller(engine, host);
            // The options dialog reads the options file when it is created.
            controller.Options().LoadOptions();
            tty::Screen screen(engine, host, controller, screenReader);
            host.SetUi(&screen);
            engine.Model().SetFocus(Pane::Menu);
            screen.Run();
            host.SetUi(nullptr);
        }
    } catch (const std::exception& e) {
        // The session's destructor has restored the terminal by now.
        std::fprintf(stderr, "%s: %s\n", argv[0], e.what());
        return 1;
    }
    return 0;
}
