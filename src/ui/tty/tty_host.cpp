/*
 * Forwards timer starts, modal questions, text input and the options dialog to the screen given by
 * SetUi, falling back to defaults when none is set. Clock and folder-file calls are served
 * directly, and closing or model changes bump the change counter that triggers redraws.
 */
#include "ui/tty/tty_host.h"

#include <chrono>
#include <ctime>

#include "platform/folder_files.h"

namespace ostrimar::tty {

TtyHost::TtyHost(std::filesystem::path workingFolder, std::uint32_t seed)
    : IHost(seed), folder_(std::move(workingFolder)) {}

void TtyHost::SetTimerEnabled(bool enabled) {
    // Only an off-to-on switch notifies the screen, so re-enabling a running timer keeps its
    // count.
    bool starting = enabled && !timerEnabled_;
    timerEnabled_ = enabled;
    if (starting && ui_) ui_->TimerStarted();
}

bool TtyHost::AskCloseQuestion(const std::string& question) {
    // Without a screen there is nobody to ask; the window stays open.
    return ui_ ? ui_->AskYesNo(question) : false;
}

std::string TtyHost::InputText() {
    // Without a screen, the input is an empty string.
    return ui_ ? ui_->AskText() : std::string();
}

void TtyHost::ShowOptionsDialog() {
    if (ui_) ui_->ShowOptions();
}

void TtyHost::CloseMainWindow() {
    closed_ = true;
    // Closing also stops the timer, and Touch makes the screen notice.
    timerEnabled_ = false;
    Touch();
}

std::int64_t TtyHost::NowMs() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

LocalDateTime TtyHost::Now() const {
    std::int64_t ms = NowMs();
    std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    std::tm tm{};
    localtime_r(&seconds, &tm);
    // Example: 1500 ms gives second 1 and millisecond 500; tm_year counts from 1900 and tm_mon
    // from 0, hence the additions.
    return {tm.tm_year + 1900,          tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec,
            static_cast<int>(ms % 1000)};
}

std::optional<std::string> TtyHost::ReadFile(const std::string& name) const {
    return ReadFolderFile(folder_, name);
}

bool TtyHost::WriteFileAtomic(const std::string& name, std::string_view bytes) {
    return WriteFolderFileAtomic(folder_, name, bytes);
}

bool TtyHost::FileExists(const std::string& name) const {
    return FolderFileExists(folder_, name);
}

}  // namespace ostrimar::tty
