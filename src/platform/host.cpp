/*
 * Turns the host's whole-file reads and writes into lines of text, and holds the plain-name test
 * that the folder file functions apply before they touch a path.
 */
#include "platform/host.h"

#include "platform/text_lines.h"

namespace ostrimar {

std::optional<std::vector<std::string>> IHost::ReadLines(const std::string& name) const {
    auto bytes = ReadFile(name);
    if (!bytes) return std::nullopt;
    return SplitLines(*bytes);
}

bool IHost::WriteLines(const std::string& name, const std::vector<std::string>& lines) {
    return WriteFileAtomic(name, JoinLines(lines));
}

// The null-byte check goes beyond the header's rule: "a/b", "a\\b" and ".." are refused, and so is
// a name with an embedded NUL.
bool IsPlainFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    return name.find_first_of("/\\") == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

}  // namespace ostrimar
