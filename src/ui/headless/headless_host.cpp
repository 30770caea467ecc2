#include "ui/headless/headless_host.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <fstream>

#include "scenario/strutil.h"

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

// A scenario file of many megabytes is touched page by page; asking for huge
// pages before the first touch saves most of the page faults.
void ReserveLargeBuffer(std::string& buffer, std::size_t size) {
    buffer.reserve(size);
    constexpr std::uintptr_t kHuge = 2u << 20;
    auto begin = reinterpret_cast<std::uintptr_t>(buffer.data());
    std::uintptr_t first = (begin + kHuge - 1) & ~(kHuge - 1);
    std::uintptr_t last = (begin + buffer.capacity()) & ~(kHuge - 1);
    if (last > first) madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}

}  // namespace

HeadlessHost::HeadlessHost(std::filesystem::path workingFolder, std::uint32_t seed)
    : folder_(std::move(workingFolder)), rng_(seed), clockMs_(VirtualEpochMs()) {}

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
    std::error_code ec;
    if (!IsPlainFileName(name) || !std::filesystem::is_regular_file(folder_ / name, ec)) return std::nullopt;
    std::ifstream in(folder_ / name, std::ios::binary | std::ios::ate);
    if (!in) return std::nullopt;
    std::streamoff size = in.tellg();
    if (size < 0) return std::nullopt;
    std::string bytes;
    ReserveLargeBuffer(bytes, static_cast<std::size_t>(size));
    bytes.resize(static_cast<std::size_t>(size));
    in.seekg(0);
    if (!in.read(bytes.data(), size)) return std::nullopt;
    return bytes;
}

bool HeadlessHost::WriteFileAtomic(const std::string& name, std::string_view bytes) {
    if (!IsPlainFileName(name)) return false;
    std::filesystem::path target = folder_ / name;
    std::string tmp = (folder_ / ("." + name + ".tmp-XXXXXX")).string();
    int fd = mkstemp(tmp.data());
    if (fd < 0) return false;
    bool ok = true;
    std::size_t done = 0;
    while (ok && done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0)
            ok = false;
        else
            done += static_cast<std::size_t>(n);
    }
    ok = ok && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (ok) ok = std::rename(tmp.c_str(), target.c_str()) == 0;
    if (!ok) std::remove(tmp.c_str());
    return ok;
}

bool HeadlessHost::FileExists(const std::string& name) const {
    std::error_code ec;
    return IsPlainFileName(name) && std::filesystem::is_regular_file(folder_ / name, ec);
}

int HeadlessHost::RandomBelow(int n) {
    if (n <= 0) return 0;
    // Scaling the raw 32-bit output keeps the sequence the same on every
    // standard library (distributions are not portable).
    return static_cast<int>((static_cast<std::uint64_t>(rng_()) * static_cast<std::uint64_t>(n)) >>
                            32);
}

double HeadlessHost::RandomReal() {
    return static_cast<double>(rng_()) / 4294967296.0;
}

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
