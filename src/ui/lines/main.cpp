// ostrimar-lines: the game as plain lines for screen readers, braille
// displays and ssh. Plays the scenario of the current folder.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>
#include <iostream>

#include "engine/engine.h"
#include "session/window_model.h"
#include "ui/lines/line_session.h"
#include "ui/lines/lines_host.h"

int main(int argc, char** argv) {
    using namespace ostrimar;
    if (argc > 1) {
        const bool help = std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0;
        std::fprintf(help ? stdout : stderr,
                     "usage: %s\n"
                     "Plays the scenario of the current folder (ostrimar.vmr, else hra.vmr) as "
                     "plain lines,\nfor screen readers and braille displays: type a row's number "
                     "and Enter.\n",
                     argv[0]);
        return help ? 0 : 2;
    }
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
