// The game as plain lines, for screen readers, braille displays and ssh: no
// screen drawing. Every line the game writes is printed once, in the order it
// was written; then the menu, headed by its name, as a numbered list (only
// when it changed). The player answers with a number or a row's name.
// Questions and the text input are plain prompts. The keys reach the same
// rules as in the windowed front-ends (MainWindow::HandleKey), the panes only
// being implied.
#pragma once

#include <cstdint>
#include <deque>
#include <fstream>
#include <istream>
#include <memory>
#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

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
    // Shows the prompt before the next line.
    virtual void Prompt(std::ostream& out, const std::string& prompt) {
        out << prompt << std::flush;
    }
    // The game is about to print while the player may be typing, and has
    // printed: a line editor takes its line away and draws it again after.
    virtual void Interrupt(std::ostream&) {}
    virtual void Resume(std::ostream& out, const std::string& prompt) { Prompt(out, prompt); }
    // Whether the prompt and what was typed show without the session
    // printing them (a line editor on a terminal), so the transcript must add them.
    virtual bool EchoesItself() const { return false; }
    // The end of the input is the player's Ctrl+D on a terminal, which may be
    // taken back, rather than the end of a pipe.
    virtual bool Interactive() const { return false; }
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
    explicit FdInput(int fd);
    Result Read(std::string& line, int timeoutMs) override;
    bool Interactive() const override { return terminal_; }

  private:
    int fd_;
    bool terminal_ = false;
    std::string buffer_;
    bool ended_ = false;
};

// Writes to the player's output and, while one is open, to the transcript file.
class TeeBuffer : public std::streambuf {
  public:
    explicit TeeBuffer(std::streambuf* out) : out_(out) {}
    void SetCopy(std::streambuf* copy) { copy_ = copy; }

  protected:
    int overflow(int c) override;
    std::streamsize xsputn(const char* s, std::streamsize n) override;
    int sync() override;

  private:
    std::streambuf* out_;
    std::streambuf* copy_ = nullptr;
};

class LineSession : public LineDialogs {
  public:
    LineSession(Engine& engine, LinesHost& host, LineInput& input, std::ostream& out);
    ~LineSession() override;

    // Plays until the game closes or the input ends.
    void Run();
    // One line of the player's, as Run reads it.
    void Command(const std::string& utf8);

    // Copies all that is printed, and what the player types, to a file
    // (appended to, never cut short). False, with the reason, when it
    // cannot be opened.
    bool OpenTranscript(const std::string& path, std::string& error);

    bool AskYesNo(const std::string& question) override;
    std::string AskText() override;
    void OptionsShown() override;

    // The commands, one a line, for --help and the manual page.
    static const char* CommandHelp();

  private:
    // What a menu was when it was printed: its title and rows.
    struct MenuShown {
        std::string title;
        std::vector<std::string> rows;
        bool operator==(const MenuShown&) const = default;
    };

    // The next line of the player's; the clock ticks while waiting. False
    // when the input has ended.
    bool ReadLine(const std::string& prompt, std::string& line);
    // What the clock's scripts wrote while the player was at a prompt.
    void AfterTick();
    // Prints the lines written since the last call, the place when it
    // changed and the party's status when it changed. True when a line of
    // the game's was printed.
    bool PrintNew();
    bool PrintPlace(bool always);
    void PrintStatusChanges();
    MenuShown CurrentMenu() const;
    void PrintMenu();
    void PrintStatus();
    void PrintHelp();
    void RunOptions();
    void Choose(int row);
    // Says what a choice did when the game said nothing.
    void SayWhatHappened(const std::string& menuBefore, const std::string& rowId,
                         const std::string& rowName, const std::string& subject);
    // Prints what changed after a command: the new text, then the menu when
    // it changed (or a short word that it stands).
    void Settle(bool saySameMenu = true);
    void Transcribe(const std::string& prompt, const std::string& line);
    bool AskToEnd();

    Engine& engine_;
    LinesHost& host_;
    LineInput& input_;
    TeeBuffer tee_;
    std::ostream out_;
    std::ofstream transcript_;
    bool optionsPending_ = false;
    bool ended_ = false;
    bool atMenuPrompt_ = false;
    bool endAsked_ = false;
    std::string prompt_;
    std::deque<std::string> written_;  // the game's lines not printed yet
    std::vector<std::string> lastText_;
    bool lastTextDone_ = true;  // the next line begins a new text
    MenuShown shownMenu_;
    bool menuShown_ = false;
    std::string place_;
    std::vector<std::string> status_;
    std::int64_t nextTick_ = 0;
};

}  // namespace ostrimar::lines
