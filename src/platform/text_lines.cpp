/*
 * Splits text into lines and joins lines back, treating CR LF, a lone CR and a lone LF alike, and
 * locates the first and last lines without copying.
 */
#include "platform/text_lines.h"

namespace ostrimar {

// Example: "a\r\n\nb" gives {"a", "", "b"}; empty text gives no lines at all.
std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0, i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.emplace_back(text.substr(start, i - start));
            // A CR directly followed by LF is one break, so it does not produce an extra empty
            // line.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            start = ++i;
        } else {
            ++i;
        }
    }
    if (start < text.size()) lines.emplace_back(text.substr(start));
    return lines;
}

std::string JoinLines(const std::vector<std::string>& lines) {
    std::size_t total = 0;
    // The two extra bytes per line are the CR LF appended below, so the reserve is exact.
    for (const auto& l : lines) total += l.size() + 2;
    std::string out;
    out.reserve(total);
    for (const auto& l : lines) {
        out += l;
        out += "\r\n";
    }
    return out;
}

std::pair<std::size_t, std::size_t> FirstLine(std::string_view text) {
    // A plain loop: find_first_of asks the set about every character.
    std::size_t end = 0;
    while (end < text.size() && text[end] != '\r' && text[end] != '\n') ++end;
    // No break found: the whole text is the line and the break length is 0.
    if (end == text.size()) return {text.size(), 0};
    // Example: "ab\r\ncd" gives {2, 2}; "ab\rcd" gives {2, 1}.
    std::size_t brk = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1;
    return {end, brk};
}

std::size_t LastLineStart(std::string_view text) {
    // One trailing break is dropped first, so "a\nb\r\n" looks for the last break in "a\nb" and
    // returns 2. A text ending in two breaks returns the start of the empty line between them.
    if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    std::size_t brk = text.find_last_of("\r\n");
    return brk == std::string_view::npos ? 0 : brk + 1;
}

}  // namespace ostrimar
