// The game as plain lines, for screen readers, braille displays and ssh: no
// screen drawing. Each new text is printed once, then the menu as a numbered
// list; the player answers with a number or a row's name. Questions and the
// text input are plain prompts. The keys reach the same rules as in the
// windowed front-ends (MainWindow::HandleKey), the panes only being implied.
#pragma once

#include <cstdint>
#include <istream>
#include <ostream>
#include <string>

#include "ui/lines/lines_host.h"

namespace ostrimar {
class Engine;
}

namespace ostrimar::lines {

// Where the player's lines come from.
class LineInput {
  public:
    enum class Result { Line, Timeout, End };
    virtual ~LineInput() = default;
    // One line without its line break, or Timeout after `timeoutMs`.
    virtual Result Read(std::string& line, int timeoutMs) = 0;
};

// Lines of a stream; it never times out, so no timer tick runs in between.
class StreamInput : public LineInput {
  public:
    explicit StreamInput(std::istream& in) : in_(in) {}
    Result Read(std::string& line, int timeoutMs) override;

  private:
    std::istream& in_;
};

// Lines of a file descriptor (the terminal or a pipe), waited for with poll
// so that the game's clock goes on meanwhile.
class FdInput : public LineInput {
  public:
    explicit FdInput(int fd) : fd_(fd) {}
    Result Read(std::string& line, int timeoutMs) override;

  private:
    int fd_;
    std::string buffer_;
    bool ended_ = false;
};

class LineSession : public LineDialogs {
  public:
    LineSession(Engine& engine, LinesHost& host, LineInput& input, std::ostream& out);

    // Plays until the game closes or the input ends.
    void Run();
    // One line of the player's, as Run reads it.
    void Command(const std::string& utf8);

    bool AskYesNo(const std::string& question) override;
    std::string AskText() override;
    void OptionsShown() override;

  private:
    // The next line of the player's; the clock ticks while waiting. False
    // when the input has ended.
    bool ReadLine(std::string& line);
    // Prints the game text written since it was last printed. True when
    // there was some.
    bool PrintNewText();
    void PrintMenu();
    void PrintStatus();
    void PrintHelp();
    void RunOptions();
    void Choose(int row);
    // Prints what changed after a command: the new text, then the menu when
    // it changed or new text came.
    void Settle();

    Engine& engine_;
    LinesHost& host_;
    LineInput& input_;
    std::ostream& out_;
    bool optionsPending_ = false;
    bool ended_ = false;
    std::uint64_t seenGeneration_ = 0;
    int seenLines_ = 0;
    std::uint64_t seenMenu_ = 0;
    std::uint64_t seenMenuRevision_ = 0;
    std::int64_t nextTick_ = 0;
};

}  // namespace ostrimar::lines
