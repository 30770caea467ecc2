// The player's lines on a terminal through editline (libedit, through its
// readline interface): line editing, the history on the arrow keys, and a
// typed line that the clock's text does not break (it is taken away and
// drawn again below the text).
#pragma once

#include <string>

#include "ui/lines/line_session.h"

namespace ostrimar::lines {

class EditlineInput : public LineInput {
  public:
    // Reads the terminal on standard input; one at a time.
    EditlineInput();
    ~EditlineInput() override;
    EditlineInput(const EditlineInput&) = delete;
    EditlineInput& operator=(const EditlineInput&) = delete;

    Result Read(std::string& line, int timeoutMs) override;
    void Prompt(std::ostream& out, const std::string& prompt) override;
    void Interrupt(std::ostream& out) override;
    void Resume(std::ostream& out, const std::string& prompt) override;
    bool EchoesItself() const override { return true; }
    // A terminal that hung up ends like a pipe.
    bool Interactive() const override { return !hungUp_; }

  private:
    bool hungUp_ = false;
    std::string prompt_;
};

}  // namespace ostrimar::lines
