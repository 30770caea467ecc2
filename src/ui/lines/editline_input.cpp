#include "ui/lines/editline_input.h"

#include <editline/readline.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace ostrimar::lines {
namespace {

// What the line handler received: the editor calls back a plain function.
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
    // Removed at once, so that the editor does not draw the prompt again
    // before the game has answered.
    rl_callback_handler_remove();
    g_installed = false;
}

// Screen cells of a UTF-8 text: Czech letters take one cell each.
int Cells(const char* text, int bytes) {
    int cells = 0;
    for (int i = 0; i < bytes && text[i] != '\0'; ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ++cells;
    return cells;
}

int TerminalColumns() {
    winsize size{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
    return 80;
}

}  // namespace

EditlineInput::EditlineInput() {
    rl_readline_name = "ostrimar-lines";
    rl_instream = stdin;
    rl_outstream = stdout;
    using_history();
}

EditlineInput::~EditlineInput() {
    if (g_installed) rl_callback_handler_remove();
    g_installed = false;
}

void EditlineInput::Prompt(std::ostream& out, const std::string& prompt) {
    out.flush();
    std::fflush(stdout);
    if (g_installed) rl_callback_handler_remove();
    g_received = {};
    prompt_ = prompt;
    rl_callback_handler_install(prompt.c_str(), OnLine);
    g_installed = true;
}

LineInput::Result EditlineInput::Read(std::string& line, int timeoutMs) {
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

void EditlineInput::Interrupt(std::ostream& out) {
    out.flush();
    if (!g_installed) return;
    // The prompt and the half-typed line leave the screen for the text:
    // back to the prompt's first row (the line may wrap) and erase from there.
    std::fflush(stdout);
    const int before = Cells(prompt_.c_str(), static_cast<int>(prompt_.size())) +
                       Cells(rl_line_buffer ? rl_line_buffer : "", rl_point);
    const int rowsUp = before / TerminalColumns();
    std::fputs("\r", stdout);
    if (rowsUp > 0) std::fprintf(stdout, "\x1b[%dA", rowsUp);
    std::fputs("\x1b[J", stdout);
    std::fflush(stdout);
}

void EditlineInput::Resume(std::ostream& out, const std::string& prompt) {
    out.flush();
    std::fflush(stdout);
    if (g_installed)
        rl_forced_update_display();
    else
        Prompt(out, prompt);
}

}  // namespace ostrimar::lines
