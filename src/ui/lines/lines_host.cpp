/*
 * Serves the line mode's host calls. The dialog calls are passed on to the LineDialogs object
 * given to SetDialogs, and fall back to a neutral answer while none is set. Time comes from a test
 * clock when one is given, else the system clock. Every file name is resolved inside the working
 * folder through the folder-file helpers.
 */
#include "ui/lines/lines_host.h"

#include <chrono>
#include <ctime>

#include "platform/folder_files.h"

namespace ostrimar::lines {

LinesHost::LinesHost(std::filesystem::path workingFolder, std::uint32_t seed)
    : IHost(seed), folder_(std::move(workingFolder)) {}

bool LinesHost::AskCloseQuestion(const std::string& question) {
    // With no dialogs set, the close question answers no, so a script's close request leaves the
    // game running.
    return dialogs_ ? dialogs_->AskYesNo(question) : false;
}

std::string LinesHost::InputText() {
    return dialogs_ ? dialogs_->AskText() : std::string();
}

void LinesHost::ShowOptionsDialog() {
    if (dialogs_) dialogs_->OptionsShown();
}

void LinesHost::CloseMainWindow() {
    closed_ = true;
    // Closing also switches the timer off, so no tick runs after the end; Closed() then reports
    // true.
    timerEnabled_ = false;
}

std::int64_t LinesHost::NowMs() const {
    if (clock_) return clock_();
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

LocalDateTime LinesHost::Now() const {
    const std::int64_t ms = NowMs();
    // The milliseconds are split for the calendar: 1234567 ms gives 1234 seconds for localtime_r
    // and 567 as the millisecond part.
    const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    std::tm tm{};
    localtime_r(&seconds, &tm);
    // tm counts years from 1900 and months from 0, hence the +1900 and +1.
    return {tm.tm_year + 1900,          tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec,
            static_cast<int>(ms % 1000)};
}

std::optional<std::string> LinesHost::ReadFile(const std::string& name) const {
    return ReadFolderFile(folder_, name);
}

bool LinesHost::WriteFileAtomic(const std::string& name, std::string_view bytes) {
    return WriteFolderFileAtomic(folder_, name, bytes);
}

bool LinesHost::FileExists(const std::string& name) const {
    return FolderFileExists(folder_, name);
}

}  // namespace ostrimar::lines
