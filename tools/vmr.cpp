// vmr: the scenario authors' tool.
//
//   vmr lint FILE...        report what the loader would silently forgive
//   vmr map FILE -o OUT     draw the locations and their paths (svg, png, dot)
//   vmr index FILE          where each ID, register and point is defined, named, set and tested
//   vmr scramble IN OUT     write IN as a scrambled scenario file OUT
//   vmr unscramble IN OUT   turn a scrambled scenario file back into plain text
//   vmr stats FILE          load FILE as a new game does and print what it holds
//   vmr convert IN OUT      write a scenario in UTF-8 as code page 1250, or the other way

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "engine/engine.h"
#include "index/index.h"
#include "lint/lint.h"
#include "map/map.h"
#include "platform/folder_files.h"
#include "rules/druzina.h"
#include "scenario/cp1250.h"
#include "scenario/scenario.h"
#include "script/cykl.h"
#include "ui/headless/headless_host.h"

using namespace ostrimar;

namespace {

// The file is read in binary, so line ends and code page bytes arrive unchanged. An empty file
// succeeds with an empty string.
bool ReadAll(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    // Moving out of the ostringstream hands over its buffer instead of copying it.
    out = std::move(ss).str();
    return !in.bad();
}

bool WriteAll(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    // The state is checked after close, so an error while flushing also counts as a failed write.
    return static_cast<bool>(out);
}

bool IsScrambled(std::string_view bytes) {
    // Only the first line is searched for the marker, up to its first CR or LF. A file without a
    // break is one long first line.
    return bytes.substr(0, bytes.find_first_of("\r\n")).find(kScrambleMarker) !=
           std::string_view::npos;
}

// Line and column of a byte of a text with one byte for each character.
std::string Place(const std::string& text, std::size_t at) {
    int line = 1;
    std::size_t start = 0;
    for (std::size_t i = 0; i < at && i < text.size(); ++i) {
        // The CR of a CR LF: its LF ends the line.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        if (text[i] == '\r' || text[i] == '\n') {
            ++line;
            start = i + 1;
        }
    }
    return std::to_string(line) + ":" + std::to_string(at - start + 1);
}

// Tells each character that a conversion would lose, at its place in `file`
// (`text` is the file with one byte for each character).
void TellLost(const std::string& file, const std::string& text,
              const std::vector<LostCharacter>& lost, bool toUtf8) {
    // When converting to UTF-8 the lost value is a source byte and is shown as 0xNN. In the other
    // direction it is a code point, shown as U+NNNN.
    for (const LostCharacter& l : lost) {
        char code[16];
        std::snprintf(code, sizeof code, toUtf8 ? "0x%02X" : "U+%04X",
                      static_cast<unsigned>(l.codePoint));
        std::cerr << file << ":" << Place(text, l.at) << ": "
                  << (toUtf8 ? std::string("byte ") + code + " is no character of code page 1250"
                             : std::string(code) + " has no place in code page 1250")
                  << "\n";
    }
}

// An XML declaration on the first line names the encoding it is written in;
// the loader drops the line, but an editor may believe it.
void NameEncoding(std::string& text, bool utf8) {
    const std::size_t end = text.find_first_of("\r\n");
    const std::string first = ToLower(text.substr(0, end));
    const std::size_t at = first.find("encoding=");
    // The guard needs the first line to start with "<?xml" and a character after "encoding=". Only
    // a value in single or double quotes that are closed is replaced.
    if (first.rfind("<?xml", 0) != 0 || at == std::string::npos || at + 10 > first.size()) return;
    const char quote = first[at + 9];
    const std::size_t close = first.find(quote, at + 10);
    if ((quote != '"' && quote != '\'') || close == std::string::npos) return;
    // "encoding=" has nine characters, so the quote sits at `at + 9` and the value starts at `at +
    // 10`. `encoding="utf-8"` becomes `encoding="UTF-8"`, and the rest of the line is untouched.
    text.replace(at + 10, close - at - 10, utf8 ? "UTF-8" : "windows-1250");
}

// A scenario file's other form: UTF-8 from code page 1250, or code page 1250
// from UTF-8 (`to` forces one). Nothing is written when a character would be
// lost, unless `replace` asks for '?' (U+FFFD in UTF-8) in its place.
int Convert(const std::string& in, const std::string& out, const std::string& to, bool replace) {
    std::string bytes;
    std::error_code ec;
    if (std::filesystem::is_directory(in, ec) || !ReadAll(in, bytes)) {
        std::cerr << "vmr: cannot read " << in << "\n";
        return 1;
    }
    // A scrambled file is refused before any conversion is tried.
    if (IsScrambled(bytes)) {
        std::cerr << "vmr: " << in
                  << " is scrambled, and scrambled files are always code page 1250: unscramble "
                     "it first\n";
        return 1;
    }
    std::string cp1250 = bytes;
    std::vector<LostCharacter> lost;
    // The copy is converted in place, and the return value says whether the bytes were taken for
    // UTF-8. `lost` collects the characters that the conversion to code page 1250 could not hold.
    const bool utf8 = ConvertUtf8Source(cp1250, &lost);
    // Without --to the target is the form the file is not in. The option only admits "utf8" or
    // "cp1250".
    const bool toUtf8 = to.empty() ? !utf8 : to == "utf8";
    std::string result;
    // A UTF-8 file asked for as UTF-8 is written back as it was. The losses from the trial
    // conversion do not apply and are cleared.
    if (toUtf8 && utf8) {
        result = bytes;
        lost.clear();
    } else if (toUtf8) {
        result = Cp1250ToUtf8(bytes);
        // The five bytes the code page leaves undefined.
        for (std::size_t i = 0; i < bytes.size(); ++i)
            if (std::string_view("\x81\x83\x88\x90\x98").find(bytes[i]) != std::string_view::npos)
                lost.push_back({i, static_cast<unsigned char>(bytes[i])});
    } else {
        result = cp1250;
    }
    NameEncoding(result, toUtf8);
    // In each direction the offsets point into the text with one byte per character, so Place
    // gives columns in characters.
    TellLost(in, toUtf8 ? bytes : cp1250, lost, toUtf8);
    if (!lost.empty() && !replace) {
        std::cerr << "vmr: nothing written: change the character(s) above, or give --replace to "
                     "write "
                  << (toUtf8 ? "U+FFFD" : "'?'") << " for them\n";
        return 1;
    }
    const std::filesystem::path target(out);
    // The file is written into OUT's own folder, or "." when OUT names none. This lets OUT be IN
    // itself.
    if (!WriteFolderFileAtomic(target.has_parent_path() ? target.parent_path() : ".",
                               target.filename().string(), result)) {
        std::cerr << "vmr: cannot write " << out << "\n";
        return 1;
    }
    return 0;
}

int Scramble(const std::string& in, const std::string& out, bool decode) {
    std::string bytes;
    if (!ReadAll(in, bytes)) {
        std::cerr << "vmr: cannot read " << in << "\n";
        return 1;
    }
    // Scrambling refuses a file that already carries the marker.
    if (!decode && IsScrambled(bytes)) {
        // Scrambled twice, the marker line hides the file from the loader.
        std::cerr << "vmr: " << in << " is already scrambled\n";
        return 1;
    }
    if (!decode) {
        // Scrambled files are code page 1250.
        std::vector<LostCharacter> lost;
        // Plain UTF-8 input is turned into code page 1250 before scrambling. If any character
        // would be lost, nothing is written.
        if (ConvertUtf8Source(bytes, &lost) && !lost.empty()) {
            TellLost(in, bytes, lost, false);
            std::cerr << "vmr: nothing written: change the character(s) above, or convert the "
                         "file first with vmr convert --replace\n";
            return 1;
        }
    }
    if (decode) {
        std::size_t end = bytes.find_first_of("\r\n");
        std::string_view first = std::string_view(bytes).substr(0, end);
        if (first.find(kScrambleMarker) == std::string_view::npos) {
            std::cerr << "vmr: " << in << " is not a scrambled scenario file\n";
            return 1;
        }
        if (end == std::string::npos) {
            bytes.clear();
        } else {
            // The marker line is dropped with its break, a CR LF counting as one, so the decoded
            // text starts where ScenarioSource starts counting lines. A file that is only the
            // marker line decodes to nothing.
            if (bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n') ++end;
            bytes.erase(0, end + 1);
        }
        // These keys match the ones the linter decodes with, and the last argument picks decoding
        // over encoding.
        ScrambleText(bytes, kScrambleKey1, kScrambleKey2, true);
    } else {
        ScrambleText(bytes, kScrambleKey1, kScrambleKey2, false);
        // The marker line goes in after scrambling, so the marker itself is not scrambled. It ends
        // in CR LF.
        bytes.insert(0, std::string(kScrambleMarker) + " soubor\r\n");
    }
    if (!WriteAll(out, bytes)) {
        std::cerr << "vmr: cannot write " << out << "\n";
        return 1;
    }
    return 0;
}

int Stats(const std::string& file) {
    std::filesystem::path path(file);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        std::cerr << "vmr: " << file << ": no such scenario file\n";
        return 1;
    }
    std::filesystem::path folder = path.parent_path();
    // The host is rooted at the file's folder, "." for a bare name, and the scenario is named by
    // its file name alone.
    HeadlessHost host(folder.empty() ? std::filesystem::path(".") : folder);
    Engine engine(host);
    TScenario& sc = engine.Scenario();
    sc.ScenarioFileName = path.filename().string();
    // The scenario is cleared before it loads, as a new game does, so the counts and values below
    // come from this file only.
    sc.ClearAll();
    sc.LoadScenario();
    const LoadSummary& sum = sc.LastLoad;
    std::cout << "objects " << sum.objects << "\n";
    // Kinds are walked from kKindObjekt to kKindOther inclusive, and kinds with no objects are
    // left out.
    for (int k = kKindObjekt; k <= kKindOther; ++k)
        if (sum.kinds[static_cast<std::size_t>(k)] > 0)
            std::cout << "kind " << KindWord(k) << " " << sum.kinds[static_cast<std::size_t>(k)]
                      << "\n";
    // The scenario's strings are held in code page 1250 and are converted to UTF-8 for printing.
    std::cout << "start " << Cp1250ToUtf8(sc.ScenarioStart) << "\n"
              << "startchar " << Cp1250ToUtf8(sc.ScenarioStartChar) << "\n"
              << "coins " << sc.Party->Money << "\n"
              << "maxitems " << sc.MaxItems << "\n"
              << "cycle-interval " << sc.Cycle->CyklusInterval << "\n"
              << "cycle-active " << (sc.Cycle->CyklusActive ? 1 : 0) << "\n";
    return 0;
}

int Lint(const std::vector<std::string>& files, const std::string& format,
         const std::string& colour) {
    std::vector<std::pair<std::string, vmr::LintResult>> results;
    bool unreadable = false;
    for (const std::string& file : files) {
        std::string bytes;
        std::error_code ec;
        // An unreadable file is reported and skipped, and the remaining files are still linted.
        // The exit status still shows the failure.
        if (std::filesystem::is_directory(file, ec) || !ReadAll(file, bytes)) {
            std::cerr << "vmr: cannot read " << file << "\n";
            unreadable = true;
            continue;
        }
        try {
            // An exception while linting one file is reported for that file only. That file adds
            // no findings to the output.
            results.emplace_back(file, vmr::LintScenario(bytes));
        } catch (const std::exception& e) {
            // A fault of the tool, not of the file: say so rather than abort.
            std::cerr << "vmr: internal error while linting " << file << ": " << e.what() << "\n";
            unreadable = true;
        }
    }
    int errors = 0, warnings = 0;
    for (const auto& [file, r] : results) {
        errors += r.Errors();
        warnings += r.Warnings();
    }
    if (format == "json") {
        std::cout << vmr::FormatJsonAll(results);
    } else if (format == "sarif") {
        std::cout << vmr::FormatSarif(results, VMR_VERSION);
    } else {
        // With "auto", colour is used only when standard output is a terminal and NO_COLOR is
        // unset. JSON and SARIF output never get colour.
        bool tty = colour == "always" || (colour == "auto" && isatty(STDOUT_FILENO) &&
                                          std::getenv("NO_COLOR") == nullptr);
        for (const auto& [file, r] : results) std::cout << vmr::FormatText(file, r, tty);
    }
    // One warning in one file plus one unreadable file gives 2. Warnings alone give 1.
    if (unreadable || errors > 0) return 2;
    return warnings > 0 ? 1 : 0;
}

int Map(const std::string& file, const std::string& output, std::string format) {
    std::string bytes;
    std::error_code ec;
    if (std::filesystem::is_directory(file, ec) || !ReadAll(file, bytes)) {
        std::cerr << "vmr: cannot read " << file << "\n";
        return 1;
    }
    if (format.empty()) {
        std::string ext = std::filesystem::path(output).extension().string();
        // The extension keeps its dot, hence substr(1): "map.svg" gives "svg". A name without an
        // extension leaves the format empty, which is then refused.
        format = ext.empty() ? std::string() : ext.substr(1);
    }
    if (format != "svg" && format != "png" && format != "dot") {
        std::cerr << "vmr: cannot tell the map format from " << output
                  << ": name the file .svg, .png or .dot, or give --format\n";
        return 2;
    }
    vmr::LintResult result = vmr::LintScenario(bytes);
    // Both readers get the same bytes. The lint result supplies the locations with their
    // reachability, and the index supplies the scripted and broken paths.
    vmr::WorldIndex index = vmr::IndexScenario(bytes);
    std::string drawn, error;
    if (!vmr::RenderMap(result.locations, {index.openedPaths, index.brokenPaths},
                        format == "dot" ? "canon" : format, drawn, error)) {
        std::cerr << "vmr: " << error << "\n";
        return 1;
    }
    if (!WriteAll(output, drawn)) {
        std::cerr << "vmr: cannot write " << output << "\n";
        return 1;
    }
    return 0;
}

int Index(const std::string& file, const std::string& format, const std::string& output) {
    std::string bytes;
    std::error_code ec;
    if (std::filesystem::is_directory(file, ec) || !ReadAll(file, bytes)) {
        std::cerr << "vmr: cannot read " << file << "\n";
        return 1;
    }
    vmr::WorldIndex index = vmr::IndexScenario(bytes);
    std::string text =
        format == "json" ? vmr::FormatIndexJson(file, index) : vmr::FormatIndexText(file, index);
    // An empty or "-" output writes to standard output, and a failed flush gives status 1.
    if (output.empty() || output == "-") {
        std::cout << text;
        return std::cout.flush() ? 0 : 1;
    }
    if (!WriteAll(output, text)) {
        std::cerr << "vmr: cannot write " << output << "\n";
        return 1;
    }
    return 0;
}

std::string ChecksHelp() {
    std::string text = "Checks:\n";
    for (const vmr::CheckInfo& c : vmr::Checks())
        text += "  " + std::string(c.name) +
                std::string(22 - std::min<std::size_t>(21, std::string(c.name).size()), ' ') +
                c.description + "\n";
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"vmr: the scenario authors' tool for Ostrimar games", "vmr"};
    app.set_version_flag("--version", std::string("vmr ") + VMR_VERSION);
    // Exactly one subcommand must be given. Each subcommand's options are bound to the locals
    // declared with it.
    app.require_subcommand(1);

    std::vector<std::string> lintFiles;
    std::string lintFormat = "text", colour = "auto";
    CLI::App* lint = app.add_subcommand(
        "lint", "Read scenario files as the engine does and report what looks like a mistake");
    lint->add_option("FILE", lintFiles, "scenario files (plain or scrambled)")->required();
    lint->add_option("--format", lintFormat, "text (FILE:LINE:COLUMN: ...), json or sarif (2.1.0)")
        ->check(CLI::IsMember({"text", "json", "sarif"}));
    lint->add_option("--color", colour,
                     "colour in text output: auto (on a terminal), always, never")
        ->check(CLI::IsMember({"auto", "always", "never"}));
    lint->footer(
        "Exit status: 0 clean, 1 warnings only, 2 errors (or a file that cannot be read).\n\n" +
        ChecksHelp());

    std::string mapFile, mapOut, mapFormat;
    CLI::App* map = app.add_subcommand("map", "Draw the locations and their paths with Graphviz");
    map->add_option("FILE", mapFile, "scenario file")->required();
    map->add_option("-o,--output", mapOut, "output file: .svg, .png or .dot")->required();
    map->add_option("--format", mapFormat, "svg, png or dot (default: from the output's name)")
        ->check(CLI::IsMember({"svg", "png", "dot"}));
    map->footer(
        "The start location is drawn bold and green, one-way paths as red arrows, two-way paths "
        "as plain lines, paths that scripts open (ADDCS) dashed blue and labelled with the object "
        "and action that open them, paths to an unknown ID or to an object that is no location "
        "to a red box that says which, and locations that no path reaches from the start in a "
        "separate dashed box. The legend is in Czech.");

    std::string indexFile, indexFormat = "text", indexOut;
    CLI::App* index = app.add_subcommand(
        "index",
        "List where each ID is defined and named, what lies in each location at the "
        "start, and where each register and point is set and tested");
    index->add_option("FILE", indexFile, "scenario file (plain or scrambled)")->required();
    index->add_option("--format", indexFormat, "text or json")
        ->check(CLI::IsMember({"text", "json"}));
    index->add_option("-o,--output", indexOut, "file to write (default: standard output)");
    index->footer(
        "Places are written FILE:LINE:COLUMN with FILE as given, followed by the object, the "
        "property and the command or condition that names the ID.");

    // `in` and `out` serve scramble, unscramble and convert alike, since only one subcommand runs.
    std::string in, out;
    CLI::App* scramble =
        app.add_subcommand("scramble", "Write IN as a scrambled scenario file OUT");
    scramble->add_option("IN", in, "plain scenario file")->required();
    scramble->add_option("OUT", out, "scrambled file to write")->required();
    CLI::App* unscramble =
        app.add_subcommand("unscramble", "Turn a scrambled scenario file back into plain text");
    unscramble->add_option("IN", in, "scrambled scenario file")->required();
    unscramble->add_option("OUT", out, "plain file to write")->required();

    std::string convertTo;
    bool convertReplace = false;
    CLI::App* convert = app.add_subcommand(
        "convert",
        "Write a scenario in UTF-8 as code page 1250, or one in code page 1250 as UTF-8");
    convert->add_option("IN", in, "plain scenario file")->required();
    convert->add_option("OUT", out, "file to write (may be IN itself)")->required();
    convert->add_option("--to", convertTo, "utf8 or cp1250 (default: the form IN is not in)")
        ->check(CLI::IsMember({"utf8", "cp1250"}));
    convert->add_flag("--replace", convertReplace,
                      "write '?' (U+FFFD in UTF-8) for characters the other form cannot hold, "
                      "instead of writing nothing");
    convert->footer(
        "The engine reads both forms. A file is UTF-8 when it starts with the byte order mark, or "
        "when it is valid UTF-8 and holds a letter beyond ASCII. Line ends are kept as they are.");

    std::string statsFile;
    CLI::App* stats =
        app.add_subcommand("stats", "Load FILE as a new game does and print what it holds");
    stats->add_option("FILE", statsFile, "scenario file")->required();

    try {
        app.parse(argc, argv);
    } catch (const CLI::Success& e) {
        // --help and --version arrive as CLI::Success, and app.exit prints them and returns its
        // status.
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        app.exit(e);
        // Parse errors are printed by app.exit but always end with status 2, the same status lint
        // uses for errors.
        return 2;
    }
    // A subcommand object converts to true when it was given on the command line.
    if (*lint) return Lint(lintFiles, lintFormat, colour);
    if (*map) return Map(mapFile, mapOut, mapFormat);
    if (*index) return Index(indexFile, indexFormat, indexOut);
    if (*scramble) return Scramble(in, out, false);
    if (*unscramble) return Scramble(in, out, true);
    if (*stats) return Stats(statsFile);
    if (*convert) return Convert(in, out, convertTo, convertReplace);
    // Only reached if the parser let through none of these subcommands.
    return 2;
}
