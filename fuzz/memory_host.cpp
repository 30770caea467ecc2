/*
 * Serves the engine's file, clock and dialog calls from in-memory state: files from a map, time
 * from a virtual clock that only AdvanceTime moves, and answers and inputs from queues.
 */
#include "fuzz/memory_host.h"

#include <algorithm>

namespace ostrimar::fuzz {

std::optional<std::string> MemoryHost::ReadFile(const std::string& name) const {
    auto it = files.find(name);
    // Names that IsPlainFileName rejects read as absent, even when the map holds an entry for
    // them.
    if (!IsPlainFileName(name) || it == files.end()) return std::nullopt;
    return it->second;
}

bool MemoryHost::WriteFileAtomic(const std::string& name, std::string_view bytes) {
    if (!IsPlainFileName(name)) return false;
    files[name] = std::string(bytes);
    return true;
}

bool MemoryHost::FileExists(const std::string& name) const {
    return IsPlainFileName(name) && files.count(name) != 0;
}

LocalDateTime MemoryHost::Now() const {
    const std::int64_t ms = clock_.NowMs();
    const std::int64_t s = ms / 1000;
    // The date is fixed; the minute runs from 7 to 59 (7 + 52) and wraps, while seconds and
    // milliseconds follow the clock.
    return {2004,
            3,
            5,
            9,
            static_cast<int>(7 + s / 60 % 53),
            static_cast<int>(s % 60),
            static_cast<int>(ms % 1000)};
}

bool MemoryHost::AskCloseQuestion(const std::string&) {
    if (answers.empty()) return true;
    bool yes = answers.front();
    answers.pop_front();
    return yes;
}

std::string MemoryHost::InputText() {
    if (inputs.empty()) return {};
    std::string text = std::move(inputs.front());
    inputs.pop_front();
    return text;
}

void MemoryHost::CloseMainWindow() {
    closed = true;
    // Setting closed and disabling the timer make every later AdvanceTime call do nothing.
    timerEnabled_ = false;
}

void MemoryHost::AdvanceTime(std::int64_t ms) {
    if (closed) return;
    clock_.Advance(ms, [this] {
        if (timerEnabled_ && onTick) onTick();
    });
}

}  // namespace ostrimar::fuzz
