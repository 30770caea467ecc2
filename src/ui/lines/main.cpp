// ostrimar-lines: the game as plain lines for screen readers, braille
// displays and ssh. Like the other programs it takes only --help and
// --version and plays in the folder the shared start-up chose.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <exception>
#include <iostream>

#include "engine/engine.h"
#include "session/window_model.h"
#include "ui/common/startup.h"
#include "ui/lines/line_session.h"
#include "ui/lines/lines_host.h"

int main(int argc, char** argv) {
    using namespace ostrimar;
    if (const auto status = frontend::StartGameProgram(
            {"ostrimar-lines",
             "Plays the Czech text adventure \"Ostrimar\" as plain lines, for screen readers "
             "and braille displays: type a row's number and Enter."},
            argc, argv))
        return *status;
    const auto seed =
        static_cast<std::uint32_t>(std::chrono::system_clock::now().time_since_epoch().count());
    try {
        lines::LinesHost host(".", seed);
        Engine engine(host);
        engine.Options().Load(host);
        engine.Model().SetOptionBoxes(engine.Options().Switches());
        lines::FdInput input(STDIN_FILENO);
        lines::LineSession session(engine, host, input, std::cout);
        host.SetDialogs(&session);
        session.Run();
        host.SetDialogs(nullptr);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", argv[0], e.what());
        return 1;
    }
    return 0;
}
