// What the engine asks of a platform: files, the clock, the 20 ms timer,
// modal dialogs, one seeded random generator, and a word when the window's
// model changed. What the player sees is not here: that is the session's
// window model, which every front-end draws. All text is cp1250.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/random.h"

namespace ostrimar {

struct LocalDateTime {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, millisecond = 0;
};

class IHost {
  public:
    explicit IHost(std::uint32_t seed) : random_(seed) {}
    virtual ~IHost() = default;
    IHost(const IHost&) = delete;
    IHost& operator=(const IHost&) = delete;

    // Files, named relative to the working folder. Only plain names of files
    // in that folder are served; anything with a directory part is refused.
    virtual std::optional<std::string> ReadFile(const std::string& name) const = 0;
    // Writes a temporary file beside the target and renames it over the target.
    virtual bool WriteFileAtomic(const std::string& name, std::string_view bytes) = 0;
    virtual bool FileExists(const std::string& name) const = 0;

    // Clock: wall-clock milliseconds (any fixed origin) and the local date and time.
    virtual std::int64_t NowMs() const = 0;
    virtual LocalDateTime Now() const = 0;

    // The 20 ms cycle timer; while enabled the front-end calls the engine's tick.
    virtual void SetTimerEnabled(bool enabled) = 0;
    virtual bool TimerEnabled() const = 0;

    // Dialogs. The two that answer are modal: timer ticks may run inside them.
    virtual bool AskCloseQuestion(const std::string& question) = 0;
    virtual std::string InputText() = 0;
    // The options dialog is not modal: the model says it is shown.
    virtual void ShowOptionsDialog() = 0;
    virtual void CloseMainWindow() = 0;

    // The window's model changed: a front-end draws it now or soon.
    virtual void ModelChanged() {}

    // The one generator of a game, the same on every platform; virtual only
    // so that a test can watch the rolls.
    virtual int RandomBelow(int n) { return random_.Below(n); }  // 0 .. n-1; 0 when n <= 0
    double RandomReal() { return random_.Real(); }               // [0, 1)

    // Convenience on top of the file primitives.
    std::optional<std::vector<std::string>> ReadLines(const std::string& name) const;
    bool WriteLines(const std::string& name, const std::vector<std::string>& lines);

  private:
    SeededRandom random_;
};

// True for a plain file name: not empty, no directory separator, not "." or "..".
bool IsPlainFileName(std::string_view name);

}  // namespace ostrimar
