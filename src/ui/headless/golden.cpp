/*
 * Turns a transcript and a golden file into lines and computes a line edit script with Myers'
 * greedy search, after cutting the shared head and tail. It groups the script into unified diff
 * hunks with three lines of context. CheckGolden reads the golden file through the folder file
 * helpers, then either rewrites it or diffs it against the transcript, and maps the result to exit
 * status 0, 1 or 2.
 */
#include "ui/headless/golden.h"

#include <algorithm>
#include <fstream>
#include <ostream>
#include <sstream>
#include <vector>

#include "platform/folder_files.h"

namespace ostrimar {
namespace {

// The views point into `text`, so they are valid only while the caller's buffer is. A final LF
// adds no empty line: "a\nb\n" and "a\nb" both give two lines.
std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

// The edit from a to b, one op per line: '=' kept, '-' only in a, '+' only
// in b. Myers' greedy walk, kept for the way back; past kMaxEdits edits (two
// transcripts with little in common) the middle is shown as replaced whole.
std::vector<char> Edits(const std::vector<std::string_view>& a,
                        const std::vector<std::string_view>& b) {
    constexpr int kMaxEdits = 2000;
    // Cutting the equal head and tail first leaves the costly search only the changed middle; the
    // tail count stops short of the head so the two never overlap.
    std::size_t head = 0;
    while (head < a.size() && head < b.size() && a[head] == b[head]) ++head;
    std::size_t tail = 0;
    while (tail < a.size() - head && tail < b.size() - head &&
           a[a.size() - 1 - tail] == b[b.size() - 1 - tail])
        ++tail;
    const int n = static_cast<int>(a.size() - head - tail);
    const int m = static_cast<int>(b.size() - head - tail);
    auto A = [&](int i) { return a[head + static_cast<std::size_t>(i)]; };
    auto B = [&](int j) { return b[head + static_cast<std::size_t>(j)]; };

    std::vector<char> middle;
    std::vector<std::vector<int>> trace;  // trace[d][k + d]: furthest x on diagonal k
    bool found = n == 0 && m == 0;
    // Past kMaxEdits rounds, found stays false and the middle falls back to all deletions then all
    // insertions, which bounds both time and trace size.
    for (int d = 0; !found && d <= std::min(n + m, kMaxEdits); ++d) {
        std::vector<int> v(static_cast<std::size_t>(2 * d + 1));
        for (int k = -d; k <= d; k += 2) {
            int x;
            if (d == 0) {
                x = 0;
            } else {
                const std::vector<int>& p = trace.back();
                // A step down is an insertion from diagonal k+1, and a step right is a deletion
                // from k-1. The edge diagonals have one choice; the others take the neighbour that
                // reached further. The previous round is offset by d-1.
                const bool down = k == -d || (k != d && p[k - 1 + d - 1] < p[k + 1 + d - 1]);
                x = down ? p[k + 1 + d - 1] : p[k - 1 + d - 1] + 1;
            }
            int y = x - k;
            while (x < n && y < m && A(x) == B(y)) ++x, ++y;
            v[static_cast<std::size_t>(k + d)] = x;
            if (x >= n && y >= m) found = true;
        }
        trace.push_back(std::move(v));
    }
    // Walking back from (n, m), each round recomputes its choice and emits its diagonal run as '='
    // followed by the one '+' or '-' that entered it, so the ops come out backward. For a middle
    // [y] against [z], round 2 ends the search and the result is '-', '+'.
    if (found && n + m > 0) {
        int x = n, y = m;
        for (int d = static_cast<int>(trace.size()) - 1; d > 0; --d) {
            const std::vector<int>& p = trace[static_cast<std::size_t>(d - 1)];
            const int k = x - y;
            const bool down = k == -d || (k != d && p[k - 1 + d - 1] < p[k + 1 + d - 1]);
            const int prevK = down ? k + 1 : k - 1;
            const int prevX = p[prevK + d - 1];
            const int startX = down ? prevX : prevX + 1;
            while (x > startX) {
                middle.push_back('=');
                --x;
                --y;
            }
            middle.push_back(down ? '+' : '-');
            x = prevX;
            y = prevX - prevK;
        }
        // Round 0 has no step, so what is left is its opening run of equal lines.
        while (x > 0) {
            middle.push_back('=');
            --x;
        }
        std::reverse(middle.begin(), middle.end());
    } else if (!found) {
        middle.assign(static_cast<std::size_t>(n), '-');
        middle.insert(middle.end(), static_cast<std::size_t>(m), '+');
    }
    std::vector<char> ops(head, '=');
    ops.insert(ops.end(), middle.begin(), middle.end());
    ops.insert(ops.end(), tail, '=');
    return ops;
}

// Examples: start 4 with count 1 gives "5", count 3 gives "5,3", and count 0 gives "4,0".
std::string Range(std::size_t start, std::size_t count) {
    // As diff writes it: an empty range names the line before it.
    if (count == 1) return std::to_string(start + 1);
    return std::to_string(count == 0 ? start : start + 1) + "," + std::to_string(count);
}

}  // namespace

std::string UnifiedDiff(std::string_view before, std::string_view after,
                        const std::string& beforeName, const std::string& afterName) {
    constexpr std::size_t kContext = 3;
    const std::vector<std::string_view> a = Lines(before), b = Lines(after);
    const std::vector<char> ops = Edits(a, b);
    if (std::all_of(ops.begin(), ops.end(), [](char op) { return op == '='; })) return {};

    std::string diff = "--- " + beforeName + "\n+++ " + afterName + "\n";
    // Where each op starts in a and in b.
    std::vector<std::size_t> ai(ops.size() + 1), bi(ops.size() + 1);
    for (std::size_t i = 0; i < ops.size(); ++i) {
        // For ops '=', '-', '+', '=' the counts are ai 0,1,2,2,3 and bi 0,1,1,2,3.
        ai[i + 1] = ai[i] + (ops[i] != '+');
        bi[i + 1] = bi[i] + (ops[i] != '-');
    }
    std::size_t i = 0;
    while (i < ops.size()) {
        while (i < ops.size() && ops[i] == '=') ++i;
        if (i == ops.size()) break;
        // A hunk: from the context before the first change to the context
        // after the last change that lies within twice the context of the next.
        const std::size_t first = i >= kContext ? i - kContext : 0;
        std::size_t last = i;
        // More than six equal lines after a change end the hunk, so changes at most six lines
        // apart share one hunk.
        for (std::size_t j = i; j < ops.size(); ++j) {
            if (ops[j] != '=') {
                last = j;
            } else if (j - last > 2 * kContext) {
                break;
            }
        }
        // The next search starts at end, and its first change lies over seven lines past this last
        // one, so the next hunk starts after this one ends.
        const std::size_t end = std::min(ops.size(), last + 1 + kContext);
        diff += "@@ -" + Range(ai[first], ai[end] - ai[first]) + " +" +
                Range(bi[first], bi[end] - bi[first]) + " @@\n";
        for (std::size_t j = first; j < end; ++j) {
            const char op = ops[j];
            diff += op == '=' ? ' ' : op;
            diff += op == '+' ? b[bi[j]] : a[ai[j]];
            diff += '\n';
        }
        i = end;
    }
    return diff;
}

int CheckGolden(const std::string& transcript, const std::filesystem::path& golden, bool update,
                std::ostream& out, std::ostream& err) {
    // A bare name is read and written in the current folder.
    const std::filesystem::path folder =
        golden.has_parent_path() ? golden.parent_path() : std::filesystem::path(".");
    const std::string name = golden.filename().string();
    const std::optional<std::string> kept = ReadFolderFile(folder, name);
    if (update) {
        if (kept && *kept == transcript) return 0;
        if (!WriteFolderFileAtomic(folder, name, transcript)) {
            err << "ostrimar-headless: cannot write " << golden.string() << "\n";
            return 2;
        }
        err << "ostrimar-headless: " << golden.string() << " rewritten\n";
        return 0;
    }
    if (!kept) {
        err << "ostrimar-headless: cannot read " << golden.string()
            << " (--update-golden writes it)\n";
        return 2;
    }
    // The golden file is the old side, so '+' lines are what this run wrote that the file lacks.
    const std::string diff = UnifiedDiff(*kept, transcript, golden.string(), "transcript");
    if (diff.empty()) return 0;
    out << diff << std::flush;
    err << "ostrimar-headless: the transcript differs from " << golden.string() << "\n";
    return 1;
}

}  // namespace ostrimar
