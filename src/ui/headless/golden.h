// Golden transcripts: a run's transcript compared with a file kept beside
// the script, shown as a unified diff when they differ.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <string_view>

namespace ostrimar {

// A unified diff (three lines of context) from `before` to `after`, both
// taken as lines (CR LF and a missing last line break count as LF, a UTF-8
// byte order mark as nothing); empty
// when the lines are the same.
std::string UnifiedDiff(std::string_view before, std::string_view after,
                        const std::string& beforeName, const std::string& afterName);

// Compares `transcript` with the golden file, or rewrites the file with it
// when `update` is set. Returns the exit status: 0 the same (or rewritten),
// 1 different (the diff on `out`), 2 the file cannot be read or written (on `err`).
int CheckGolden(const std::string& transcript, const std::filesystem::path& golden, bool update,
                std::ostream& out, std::ostream& err);

}  // namespace ostrimar
