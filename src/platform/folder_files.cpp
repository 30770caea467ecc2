#include "platform/folder_files.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/host.h"

namespace ostrimar {
namespace {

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

std::optional<std::string> ReadFolderFile(const std::filesystem::path& folder,
                                          const std::string& name) {
    // A folder of that name is no file: reading one would report a nonsense size.
    if (!FolderFileExists(folder, name)) return std::nullopt;
    // One read for the whole file where the system allows it: a stream's
    // small chunks cost a call each, which is slow where every call crosses
    // into JavaScript (the WebAssembly build).
    const int fd = ::open((folder / name).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    const off_t size = ::lseek(fd, 0, SEEK_END);
    if (size < 0 || ::lseek(fd, 0, SEEK_SET) != 0) {
        ::close(fd);
        return std::nullopt;
    }
    std::string bytes;
    ReserveLargeBuffer(bytes, static_cast<std::size_t>(size));
    bytes.resize(static_cast<std::size_t>(size));
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    // A file that shrank while it was read is what is left of it.
    bytes.resize(done);
    return bytes;
}

bool WriteFolderFileAtomic(const std::filesystem::path& folder, const std::string& name,
                           std::string_view bytes) {
    if (!IsPlainFileName(name)) return false;
    std::filesystem::path target = folder / name;
    std::string tmp = (folder / ("." + name + ".tmp-XXXXXX")).string();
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

bool FolderFileExists(const std::filesystem::path& folder, const std::string& name) {
    std::error_code ec;
    return IsPlainFileName(name) && std::filesystem::is_regular_file(folder / name, ec);
}

}  // namespace ostrimar
