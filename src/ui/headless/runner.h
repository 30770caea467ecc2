// The headless runner: the engine driven by a command script instead of a
// keyboard, for end-to-end tests and for authors' automated playtests.
#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace ostrimar {

class Engine;
class HeadlessHost;

class HeadlessRunner {
  public:
    // Starts the program in `workingFolder` as the desktop program does.
    // Output lines go to `out` (UTF-8); errors to `err`.
    HeadlessRunner(const std::filesystem::path& workingFolder, std::uint32_t seed,
                   std::ostream& out, std::ostream& err);
    ~HeadlessRunner();

    // Runs the commands of `script` (UTF-8 lines). Returns the exit status:
    // 0 at the end of the script or when the main window closed, 1 when an
    // expectation failed, 2 on a malformed command (nothing after either runs).
    int Run(std::istream& script);

    Engine& GetEngine() { return *engine_; }
    // The author's mistakes met while playing go to the error stream, one
    // "warning: ..." line each.
    void EnableWarnings();
    // A "clear" line wherever the text pane is emptied.
    void ShowClears() { showClears_ = true; }
    HeadlessHost& Host() { return *host_; }

  private:
    enum class Outcome { kDone, kFailed, kMalformed };
    // One command; `message` says why it failed or is malformed.
    Outcome Execute(const std::string& line, std::string& message, bool repeated = false);
    Outcome Repeat(const std::string& arg, std::string& message);
    Outcome ExpectText(const std::string& arg, std::string& message) const;
    Outcome ExpectMenu(const std::string& arg, std::string& message) const;
    bool Choose(const std::string& arg, std::string& message);
    bool PrintPart(const std::string& arg, std::string& message);
    void Print(const std::string& word, const std::string& cp1250Text);
    // What the game wrote since the command that started the block, as the
    // transcript shows it.
    std::string WrittenSince() const;
    // The output lines from the `from`th of the block, indented, as the transcript shows them.
    std::string Listing(std::size_t from) const;
    void WatchText();

    std::ostream& out_;
    std::ostream& err_;
    std::unique_ptr<HeadlessHost> host_;
    std::unique_ptr<Engine> engine_;
    bool closed_ = false;
    bool showClears_ = false;
    int lineNo_ = 0;
    // The output lines (transcript form, cp1250) since the last command that
    // plays, and the script line of that command (0: since the start).
    std::vector<std::string> written_;
    int blockLine_ = 0;
    // What the text pane was when last seen, to tell when it is emptied.
    std::uint64_t seenGeneration_ = 0;
    bool seenText_ = false;
};

}  // namespace ostrimar
