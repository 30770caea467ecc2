/*
 * Backs the host interface without a toolkit. Time comes from a TickClock started at a fixed local
 * moment and moved only by AdvanceTime, which calls onTick while the timer is enabled. Files live
 * in the working folder. Close questions and text input take their answers from queues the driver
 * fills ahead of time.
 */
#include "ui/headless/headless_host.h"

#include <ctime>

#include "platform/folder_files.h"

namespace ostrimar {
namespace {

// The virtual clock starts at 5 March 2004 09:07:00.000 local time.
std::int64_t VirtualEpochMs() {
    std::tm tm{};
    tm.tm_year = 2004 - 1900;
    tm.tm_mon = 2;
    tm.tm_mday = 5;
    tm.tm_hour = 9;
    tm.tm_min = 7;
    // The value -1 leaves daylight saving to mktime, so the epoch's milliseconds depend on the
    // local time zone.
    tm.tm_isdst = -1;
    return static_cast<std::int64_t>(std::mktime(&tm)) * 1000;
}

}  // namespace

HeadlessHost::HeadlessHost(std::filesystem::path workingFolder, std::uint32_t seed)
    : IHost(seed), folder_(std::move(workingFolder)), clock_(VirtualEpochMs()) {}

bool HeadlessHost::AskCloseQuestion(const std::string& question) {
    questions_.push_back(question);
    // With no answer queued, the question counts as yes.
    if (answers_.empty()) return true;
    bool yes = answers_.front();
    answers_.pop_front();
    return yes;
}

std::string HeadlessHost::InputText() {
    // With no input queued, the text is empty.
    if (inputs_.empty()) return {};
    std::string text = std::move(inputs_.front());
    inputs_.pop_front();
    return text;
}

void HeadlessHost::CloseMainWindow() {
    closed_ = true;
    // The timer is stopped so later AdvanceTime calls tick nothing.
    timerEnabled_ = false;
    if (onClose) onClose();
}

LocalDateTime HeadlessHost::Now() const {
    const std::int64_t ms = clock_.NowMs();
    std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    std::tm tm{};
    localtime_r(&seconds, &tm);
    return {tm.tm_year + 1900,          tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec,
            static_cast<int>(ms % 1000)};
}

std::optional<std::string> HeadlessHost::ReadFile(const std::string& name) const {
    return ReadFolderFile(folder_, name);
}

bool HeadlessHost::WriteFileAtomic(const std::string& name, std::string_view bytes) {
    return WriteFolderFileAtomic(folder_, name, bytes);
}

bool HeadlessHost::FileExists(const std::string& name) const {
    return FolderFileExists(folder_, name);
}

void HeadlessHost::AdvanceTime(std::int64_t ms) {
    clock_.Advance(ms, [this] {
        if (timerEnabled_ && onTick) onTick();
    });
}

}  // namespace ostrimar
