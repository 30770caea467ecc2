#include "ui/web/web_host.h"

#include <fcntl.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>

#include "platform/folder_files.h"

namespace ostrimar::web {

WebHost::WebHost(std::filesystem::path folder, std::uint32_t seed, std::int64_t startMs)
    : IHost(seed), folder_(std::move(folder)), clock_(startMs) {}

std::optional<std::string> WebHost::ReadFile(const std::string& name) const {
    return ReadFolderFile(folder_, name);
}

// As the folder-file writer, without fsync: the folder lives in memory and
// the page makes each written file persistent by itself. Under Asyncify an
// fsync would suspend the engine for a sync of the whole storage, and the
// page would call into it meanwhile.
bool WebHost::WriteFolderFile(const std::string& name, std::string_view bytes) {
    if (!IsPlainFileName(name)) {
        errno = EINVAL;
        return false;
    }
    const std::string target = (folder_ / name).string();
    const std::string tmp = (folder_ / ("." + name + ".tmp")).string();
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return false;
    bool ok = true;
    std::size_t done = 0;
    while (ok && done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0)
            ok = false;
        else
            done += static_cast<std::size_t>(n);
    }
    ok = (::close(fd) == 0) && ok;
    if (ok) ok = std::rename(tmp.c_str(), target.c_str()) == 0;
    if (!ok) {
        const int why = errno;
        std::remove(tmp.c_str());
        errno = why;
    }
    return ok;
}

bool WebHost::WriteFileAtomic(const std::string& name, std::string_view bytes) {
    errno = 0;
    if (!WriteFolderFile(name, bytes)) {
        // The browser's words for it (a full or refused storage) reach the player.
        lastWriteError_ = errno ? std::strerror(errno) : "the file could not be written";
        return false;
    }
    lastWriteError_.clear();
    if (onFileWritten) onFileWritten(name);
    return true;
}

bool WebHost::FileExists(const std::string& name) const {
    return FolderFileExists(folder_, name);
}

LocalDateTime WebHost::Now() const {
    // The date a save is stamped with is the real one, whatever the game clock did.
    const std::time_t seconds = std::time(nullptr);
    std::tm tm{};
    localtime_r(&seconds, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, 0};
}

bool WebHost::AskCloseQuestion(const std::string& question) {
    if (inDialog_ || !askClose) return false;
    inDialog_ = true;
    const bool yes = askClose(question);
    inDialog_ = false;
    return yes;
}

std::string WebHost::InputText() {
    if (inDialog_ || !inputText) return {};
    inDialog_ = true;
    std::string text = inputText(inputQuestion ? inputQuestion() : std::string());
    inDialog_ = false;
    return text;
}

void WebHost::CloseMainWindow() {
    closed_ = true;
    timerEnabled_ = false;
}

void WebHost::Advance(std::int64_t realMs) {
    clock_.Advance(std::clamp<std::int64_t>(realMs, 0, kMaxStepMs), [this] {
        if (timerEnabled_ && onTick) onTick();
    });
}

}  // namespace ostrimar::web
