// What the engine asks of a toolkit. Every front-end implements this with
// its own widgets; the headless host implements it with plain data, a
// virtual clock and a seeded generator. All text is cp1250.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ostrimar {

struct LocalDateTime {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, millisecond = 0;
};

enum class Pane { None, Menu, Text, Status };

class IHost {
  public:
    virtual ~IHost() = default;

    // Menu list.
    virtual void MenuClear() = 0;
    virtual void MenuAdd(const std::string& text) = 0;
    virtual int MenuCount() const = 0;
    virtual int MenuSelected() const = 0;  // -1: no row selected
    virtual void MenuSetSelected(int row) = 0;
    virtual void MenuFocus() = 0;

    // Text pane. Positions count characters from 0, each line break between
    // two lines counting as one character.
    virtual void TextClear() = 0;
    virtual void TextAppendLine(const std::string& line) = 0;
    virtual int TextLineCount() const = 0;
    virtual int TextLength() const = 0;
    virtual int TextSelStart() const = 0;
    virtual int TextSelLength() const = 0;
    virtual void TextSetSelection(int start, int length) = 0;
    // Drops the text before `position` (used to keep the pane short).
    virtual void TextDropBefore(int position) = 0;
    virtual void TextFocus() = 0;

    // Status pane.
    virtual void StatusClear() = 0;
    virtual void StatusAppendLine(const std::string& line) = 0;
    virtual void StatusCaretToStart() = 0;
    virtual void StatusSelectAll() = 0;
    virtual void StatusFocus() = 0;

    virtual Pane FocusedPane() const = 0;

    // The hidden transcript of every output line.
    virtual void TranscriptAppend(const std::string& line) = 0;

    // The 20 ms cycle timer; while enabled the host calls the engine's tick.
    virtual void SetTimerEnabled(bool enabled) = 0;
    virtual bool TimerEnabled() const = 0;

    // Dialogs.
    virtual bool AskCloseQuestion(const std::string& question) = 0;
    virtual std::string InputText() = 0;
    virtual void ShowOptionsDialog() = 0;
    virtual void CloseMainWindow() = 0;

    // Clock: wall-clock milliseconds (any fixed origin) and the local date and time.
    virtual std::int64_t NowMs() const = 0;
    virtual LocalDateTime Now() const = 0;

    // Files, named relative to the working folder. Only plain names of files
    // in that folder are served; anything with a directory part is refused.
    virtual std::optional<std::string> ReadFile(const std::string& name) const = 0;
    // Writes a temporary file beside the target and renames it over the target.
    virtual bool WriteFileAtomic(const std::string& name, std::string_view bytes) = 0;
    virtual bool FileExists(const std::string& name) const = 0;

    // Random numbers from one generator seeded once.
    virtual int RandomBelow(int n) = 0;  // 0 .. n-1; 0 when n <= 0
    virtual double RandomReal() = 0;     // [0, 1)

    // Convenience on top of the file primitives.
    std::optional<std::vector<std::string>> ReadLines(const std::string& name) const;
    bool WriteLines(const std::string& name, const std::vector<std::string>& lines);
};

// True for a plain file name: not empty, no directory separator, not "." or "..".
bool IsPlainFileName(std::string_view name);

}  // namespace ostrimar
