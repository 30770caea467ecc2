// vmr lint: reads a scenario as the engine does and reports what an author
// most likely did not mean, with the line and column of the decoded file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vmr {

enum class Severity { kWarning, kError };

struct Finding {
    int line = 1;
    int column = 1;
    Severity severity = Severity::kWarning;
    std::string message;  // UTF-8
    std::string check;    // the check's name, e.g. "unknown-id"
};

// One location and its paths, for the map.
struct MapLocation {
    std::string id;    // UTF-8
    std::string name;  // UTF-8
    bool start = false;
    bool reachable = true;
    // Paths written in PathsOnStart, and paths a script opens with ADDCS.
    std::vector<std::string> paths;
    std::vector<std::string> scriptPaths;
};

struct LintResult {
    std::vector<Finding> findings;  // sorted by position
    std::vector<MapLocation> locations;
    int objects = 0;
    int Errors() const;
    int Warnings() const;
};

// Lints the bytes of a scenario file (scrambled or plain).
LintResult LintScenario(std::string_view fileBytes);

// Every check with a one-line description, for --help and the manual.
struct CheckInfo {
    const char* name;
    const char* description;
};
const std::vector<CheckInfo>& Checks();

// Output: compiler-style lines, a JSON list, or SARIF 2.1.0.
std::string FormatText(const std::string& file, const LintResult& result, bool colour);
std::string FormatJson(const std::string& file, const LintResult& result);
std::string FormatSarif(const std::vector<std::pair<std::string, LintResult>>& results,
                        const std::string& toolVersion);
std::string FormatJsonAll(const std::vector<std::pair<std::string, LintResult>>& results);

}  // namespace vmr
