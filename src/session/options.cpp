/*
 * Holds option lines of the form "name=value": lookups find the first line whose name matches
 * case-insensitively, SetOption rewrites that line or appends one, Load swaps in the file's lines
 * through the host, and Save resets the store to the three switches before writing.
 */
#include "session/options.h"

#include "scenario/strutil.h"
#include "platform/host.h"

namespace ostrimar {

const std::vector<std::string>& DefaultOptionLines() {
    static const std::vector<std::string> lines = {"AutoFocus=1", "Select=1", "ShortFightOutput=0"};
    return lines;
}

OptionStore::OptionStore() : lines_(DefaultOptionLines()) {}

// Returns the first matching line or -1, so GetOption and SetOption agree on which of several
// same-named lines counts.
int OptionStore::IndexOf(std::string_view name) const {
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        std::string_view line = lines_[i];
        std::size_t eq = line.find('=');
        // A line without "=" names nothing.
        if (eq != std::string_view::npos && EqualsIgnoreCase(line.substr(0, eq), name))
            return static_cast<int>(i);
    }
    return -1;
}

std::string OptionStore::GetOption(std::string_view name) const {
    int i = IndexOf(name);
    if (i < 0) return {};
    const std::string& line = lines_[static_cast<std::size_t>(i)];
    // IndexOf matched only lines containing "=", so find cannot miss; the value is everything
    // after the first "=", so "Select=1=x" gives "1=x".
    return line.substr(line.find('=') + 1);
}

void OptionStore::SetOption(std::string_view name, std::string_view value) {
    std::string line = std::string(name) + "=" + std::string(value);
    // The new line takes the given name's spelling, so SetOption("select", "0") turns "Select=1"
    // into "select=0".
    if (int i = IndexOf(name); i >= 0)
        lines_[static_cast<std::size_t>(i)] = std::move(line);
    else
        lines_.push_back(std::move(line));
}

bool OptionStore::Load(const IHost& host) {
    const std::string name(kOptionsFileName);
    if (!host.FileExists(name)) return false;
    auto lines = host.ReadLines(name);
    if (!lines) return false;
    lines_ = std::move(*lines);
    return true;
}

bool OptionStore::Save(IHost& host, const OptionSwitches& switches) {
    auto flag = [](bool on) { return on ? "1" : "0"; };
    // Extra lines from a hand-edited file end here: only the three are written.
    lines_ = {std::string("AutoFocus=") + flag(switches.autoFocus),
              std::string("Select=") + flag(switches.select),
              std::string("ShortFightOutput=") + flag(switches.shortFightOutput)};
    return host.WriteLines(std::string(kOptionsFileName), lines_);
}

// Each box reads through IsOn, so a hand-edited "Select=true" shows as unticked.
OptionSwitches OptionStore::Switches() const {
    return {IsOn("AutoFocus"), IsOn("Select"), IsOn("ShortFightOutput")};
}

}  // namespace ostrimar
