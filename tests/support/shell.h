// Running the project's programs as a user runs them: a shell command, its
// standard output (redirect standard error in the command to see it) and
// its exit status.
#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

namespace ostrimar::test {

struct ShellRun {
    int status;  // exit status; -1 when the program did not exit (a crash)
    std::string out;
};

inline ShellRun RunShell(const std::string& command) {
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return {-1, {}};
    std::string out;
    std::array<char, 4096> buf;
    while (std::size_t n = fread(buf.data(), 1, buf.size(), pipe)) out.append(buf.data(), n);
    const int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

// A path in single quotes, for a shell command.
inline std::string Q(const std::filesystem::path& p) {
    return "'" + p.string() + "'";
}

}  // namespace ostrimar::test
