// The headless runner: the engine driven by a command script instead of a
// keyboard, for end-to-end tests and for authors' automated playtests.
#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <string>

namespace ostrimar {

class Engine;
class HeadlessHost;

class HeadlessRunner {
  public:
    // Starts the program in `workingFolder` as the desktop program does.
    // Output lines go to `out` (UTF-8); errors to `err`.
    HeadlessRunner(const std::filesystem::path& workingFolder, std::uint32_t seed, std::ostream& out,
                   std::ostream& err);
    ~HeadlessRunner();

    // Runs the commands of `script` (UTF-8 lines). Returns the exit status:
    // 0 at the end of the script or when the main window closed, 2 on a
    // malformed command (nothing after it runs).
    int Run(std::istream& script);

    Engine& GetEngine() { return *engine_; }
    // The author's mistakes met while playing go to the error stream, one
    // "warning: ..." line each.
    void EnableWarnings();
    HeadlessHost& Host() { return *host_; }

  private:
    // One command; false with `error` set when it is malformed.
    bool Execute(const std::string& line, std::string& error);
    void Print(const std::string& word, const std::string& cp1250Text);

    std::ostream& out_;
    std::ostream& err_;
    std::unique_ptr<HeadlessHost> host_;
    std::unique_ptr<Engine> engine_;
    bool closed_ = false;
};

}  // namespace ostrimar
