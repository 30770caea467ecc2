#include "ui/headless/headless_host.h"

#include <ctime>

#include "scenario/strutil.h"
#include "ui/folder_files.h"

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
    tm.tm_isdst = -1;
    return static_cast<std::int64_t>(std::mktime(&tm)) * 1000;
}

}  // namespace

HeadlessHost::HeadlessHost(std::filesystem::path workingFolder, std::uint32_t seed)
    : folder_(std::move(workingFolder)), random_(seed), clockMs_(VirtualEpochMs()) {}

void HeadlessHost::MenuClear() {
    menuRows_.clear();
    menuSelected_ = -1;
}

void HeadlessHost::MenuAdd(const std::string& text) {
    menuRows_.push_back(text);
}

void HeadlessHost::MenuSetSelected(int row) {
    menuSelected_ = row >= 0 && row < MenuCount() ? row : -1;
}

void HeadlessHost::TextClear() {
    textLines_.clear();
    selStart_ = selLength_ = 0;
}

void HeadlessHost::TextAppendLine(const std::string& line) {
    textLines_.push_back(line);
}

int HeadlessHost::TextLength() const {
    if (textLines_.empty()) return 0;
    std::size_t total = textLines_.size() - 1;
    for (const auto& l : textLines_) total += l.size();
    return static_cast<int>(total);
}

void HeadlessHost::TextSetSelection(int start, int length) {
    int len = TextLength();
    selStart_ = Clamp(start, 0, len);
    selLength_ = Clamp(length, 0, len - selStart_);
}

void HeadlessHost::TextDropBefore(int position) {
    std::string joined;
    for (std::size_t i = 0; i < textLines_.size(); ++i) {
        if (i) joined += '\n';
        joined += textLines_[i];
    }
    position = Clamp(position, 0, static_cast<int>(joined.size()));
    joined.erase(0, static_cast<std::size_t>(position));
    textLines_.clear();
    std::size_t start = 0;
    for (std::size_t i = 0; i <= joined.size(); ++i) {
        if (i == joined.size() || joined[i] == '\n') {
            textLines_.push_back(joined.substr(start, i - start));
            start = i + 1;
        }
    }
    selStart_ = std::max(0, selStart_ - position);
    TextSetSelection(selStart_, selLength_);
}

void HeadlessHost::TranscriptAppend(const std::string& line) {
    transcript_.push_back(line);
    if (onTranscript) onTranscript(line);
}

bool HeadlessHost::AskCloseQuestion(const std::string& question) {
    questions_.push_back(question);
    if (answers_.empty()) return true;
    bool yes = answers_.front();
    answers_.pop_front();
    return yes;
}

std::string HeadlessHost::InputText() {
    if (inputs_.empty()) return {};
    std::string text = std::move(inputs_.front());
    inputs_.pop_front();
    return text;
}

void HeadlessHost::CloseMainWindow() {
    closed_ = true;
    timerEnabled_ = false;
    if (onClose) onClose();
}

LocalDateTime HeadlessHost::Now() const {
    std::time_t seconds = static_cast<std::time_t>(clockMs_ / 1000);
    std::tm tm{};
    localtime_r(&seconds, &tm);
    return {tm.tm_year + 1900,
            tm.tm_mon + 1,
            tm.tm_mday,
            tm.tm_hour,
            tm.tm_min,
            tm.tm_sec,
            static_cast<int>(clockMs_ % 1000)};
}

std::optional<std::string> HeadlessHost::ReadFile(const std::string& name) const {
    return ReadFolderFile(folder_, name);
}

bool HeadlessHost::WriteFileAtomic(const std::string& name, std::string_view bytes) {
    return WriteFolderFileAtomic(folder_, name, bytes);
}

bool HeadlessHost::FileExists(const std::string& name) const { return FolderFileExists(folder_, name); }

int HeadlessHost::RandomBelow(int n) { return random_.Below(n); }

double HeadlessHost::RandomReal() { return random_.Real(); }

void HeadlessHost::AdvanceTime(std::int64_t ms) {
    while (ms > 0) {
        std::int64_t step = std::min<std::int64_t>(ms, 20 - sinceTick_);
        clockMs_ += step;
        ms -= step;
        sinceTick_ += step;
        if (sinceTick_ >= 20) {
            sinceTick_ = 0;
            if (timerEnabled_ && onTick) onTick();
        }
    }
}

}  // namespace ostrimar
