// The three ways lint findings are written.
#include <cstdio>
#include <set>

#include "lint/lint.h"
#include "platform/json_text.h"

namespace vmr {

using ostrimar::JsonString;

namespace {

// These same two words are written as the SARIF "level" and the JSON "severity".
const char* SeverityWord(Severity s) {
    return s == Severity::kError ? "error" : "warning";
}

// A path as a URI reference (absolute paths as file: URIs): unreserved bytes
// and '/' stay, everything else is percent-encoded.
std::string PathUri(std::string_view path) {
    std::string out = !path.empty() && path[0] == '/' ? "file://" : "";
    for (char c : path) {
        unsigned char u = static_cast<unsigned char>(c);
        // The test runs on the unsigned byte, so each byte of a multi-byte UTF-8 character is
        // escaped on its own: "é" (C3 A9) becomes "%C3%A9".
        if ((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') ||
            c == '-' || c == '.' || c == '_' || c == '~' || c == '/') {
            out += c;
        } else {
            char buf[4];
            // The buffer holds '%', two hex digits and the terminating NUL.
            std::snprintf(buf, sizeof buf, "%%%02X", u);
            out += buf;
        }
    }
    return out;
}

}  // namespace

// Each finding becomes one line, "FILE:LINE:COLUMN: severity: message [check]". No findings give
// an empty string.
std::string FormatText(const std::string& file, const LintResult& result, bool colour) {
    std::string out;
    const char* bold = colour ? "\033[1m" : "";
    const char* reset = colour ? "\033[0m" : "";
    for (const Finding& f : result.findings) {
        // With colour on, the position is bold, errors are bold red and warnings are bold magenta.
        // Every colour code is followed by a reset.
        const char* tint = !colour                          ? ""
                           : f.severity == Severity::kError ? "\033[1;31m"
                                                            : "\033[1;35m";
        out += std::string(bold) + file + ":" + std::to_string(f.line) + ":" +
               std::to_string(f.column) + ":" + reset + " " + tint + SeverityWord(f.severity) +
               ":" + reset + " " + f.message + " [" + f.check + "]\n";
    }
    return out;
}

std::string FormatJsonAll(const std::vector<std::pair<std::string, LintResult>>& results) {
    std::string out = "[";
    bool first = true;
    // All findings of all files go into one flat array, in the order the files are given, each
    // carrying its file name.
    for (const auto& [file, result] : results)
        for (const Finding& f : result.findings) {
            out += first ? "\n  " : ",\n  ";
            first = false;
            out += "{\"file\": " + JsonString(file) + ", \"line\": " + std::to_string(f.line) +
                   ", \"column\": " + std::to_string(f.column) + ", \"severity\": \"" +
                   SeverityWord(f.severity) + "\", \"check\": " + JsonString(f.check) +
                   ", \"message\": " + JsonString(f.message) + "}";
        }
    // Without any finding the output is "[]" and a newline.
    out += first ? "]\n" : "\n]\n";
    return out;
}

std::string FormatJson(const std::string& file, const LintResult& result) {
    // A single file uses the same array format as several.
    return FormatJsonAll({{file, result}});
}

std::string FormatSarif(const std::vector<std::pair<std::string, LintResult>>& results,
                        const std::string& toolVersion) {
    std::string out =
        "{\n  \"$schema\": \"https://json.schemastore.org/sarif-2.1.0.json\",\n"
        "  \"version\": \"2.1.0\",\n  \"runs\": [{\n    \"tool\": {\"driver\": {\n"
        "      \"name\": \"vmr lint\",\n      \"version\": " +
        JsonString(toolVersion) + ",\n      \"rules\": [";
    bool first = true;
    // Every known check is listed as a rule, whether or not it fired. Results refer to these rules
    // through ruleId.
    for (const CheckInfo& c : Checks()) {
        out += first ? "\n        " : ",\n        ";
        first = false;
        out += "{\"id\": " + JsonString(c.name) +
               ", \"shortDescription\": {\"text\": " + JsonString(c.description) + "}}";
    }
    // Columns count characters, as the reader maps a UTF-8 file.
    out += "\n      ]\n    }},\n    \"columnKind\": \"unicodeCodePoints\",\n    \"results\": [";
    first = true;
    for (const auto& [file, result] : results)
        for (const Finding& f : result.findings) {
            out += first ? "\n      " : ",\n      ";
            first = false;
            out += "{\"ruleId\": " + JsonString(f.check) + ", \"level\": \"" +
                   SeverityWord(f.severity) +
                   "\", \"message\": {\"text\": " + JsonString(f.message) +
                   "}, \"locations\": [{\"physicalLocation\": {\"artifactLocation\": {\"uri\": " +
                   JsonString(PathUri(file)) +
                   "}, \"region\": {\"startLine\": " + std::to_string(f.line) +
                   ", \"startColumn\": " + std::to_string(f.column) + "}}}]}";
        }
    // The closing depends on `first`, so a run without results still ends with a valid empty
    // array.
    out += first ? "]\n  }]\n}\n" : "\n    ]\n  }]\n}\n";
    return out;
}

}  // namespace vmr
