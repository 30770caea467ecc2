#include "ui/lines/readline_input.h"

#include <poll.h>
#include <readline/history.h>
#include <readline/readline.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace ostrimar::lines {
namespace {

// What the line handler received: readline calls back a plain function.
struct Received {
    bool got = false;
    std::optional<std::string> line;  // none: Ctrl+D on an empty line
};
Received g_received;
bool g_installed = false;

extern "C" void OnLine(char* line) {
    g_received.got = true;
    if (line) {
        g_received.line = line;
        std::free(line);
    } else {
        g_received.line.reset();
    }
    // Removed at once, so that readline does not draw the prompt again
    // before the game has answered.
    rl_callback_handler_remove();
    g_installed = false;
}

}  // namespace

ReadlineInput::ReadlineInput() {
    rl_readline_name = "ostrimar-lines";
    rl_instream = stdin;
    rl_outstream = stdout;
    // Czech letters typed as they are, whatever the locale says of meta keys.
    rl_variable_bind("input-meta", "on");
    rl_variable_bind("output-meta", "on");
    rl_variable_bind("convert-meta", "off");
    using_history();
}

ReadlineInput::~ReadlineInput() {
    if (g_installed) rl_callback_handler_remove();
    g_installed = false;
}

void ReadlineInput::Prompt(std::ostream& out, const std::string& prompt) {
    out.flush();
    std::fflush(stdout);
    if (g_installed) rl_callback_handler_remove();
    g_received = {};
    rl_callback_handler_install(prompt.c_str(), OnLine);
    g_installed = true;
}

LineInput::Result ReadlineInput::Read(std::string& line, int timeoutMs) {
    pollfd p{STDIN_FILENO, POLLIN, 0};
    const int ready = poll(&p, 1, timeoutMs);
    if (ready <= 0) return Result::Timeout;
    if (p.revents & (POLLHUP | POLLERR | POLLNVAL) && !(p.revents & POLLIN)) {
        hungUp_ = true;
        return Result::End;
    }
    rl_callback_read_char();
    if (!g_received.got) return Result::Timeout;
    g_received.got = false;
    if (!g_received.line) return Result::End;
    line = *g_received.line;
    if (!line.empty()) add_history(line.c_str());
    return Result::Line;
}

void ReadlineInput::Interrupt(std::ostream& out) {
    out.flush();
    if (!g_installed) return;
    // The prompt and the half-typed line leave the screen for the text.
    rl_clear_visible_line();
    std::fflush(stdout);
}

void ReadlineInput::Resume(std::ostream& out, const std::string& prompt) {
    out.flush();
    std::fflush(stdout);
    if (g_installed)
        rl_forced_update_display();
    else
        Prompt(out, prompt);
}

}  // namespace ostrimar::lines
