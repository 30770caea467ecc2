// The option store: lines "name=value" that the options dialog loads from
// and saves to its file. Everything else only reads it through GetOption.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ostrimar {

class IHost;

// The options file in the working folder.
inline constexpr std::string_view kOptionsFileName = "ostrimar.cfg";

// The three switches the options dialog shows as check boxes.
struct OptionSwitches {
    bool autoFocus = false;
    bool select = false;
    bool shortFightOutput = false;
    bool operator==(const OptionSwitches&) const = default;
};

class OptionStore {
  public:
    // Starts with the three options at their defaults.
    OptionStore();

    // The value of the first line whose name (the text before "=") equals
    // `name`, case ignored; empty when there is none.
    std::string GetOption(std::string_view name) const;
    // An option is on only when its value is exactly "1".
    bool IsOn(std::string_view name) const { return GetOption(name) == "1"; }

    const std::vector<std::string>& Lines() const { return lines_; }
    // Replaces every line, as loading the options file does.
    void SetLines(std::vector<std::string> lines) { lines_ = std::move(lines); }
    // Changes the first line of that name, or appends one.
    void SetOption(std::string_view name, std::string_view value);

    // Replaces every line with the lines of the options file when it exists
    // and can be read; otherwise the store keeps what it holds. True when
    // the file was taken.
    bool Load(const IHost& host);
    // The store becomes exactly the three switches, in their fixed order,
    // and is written to the options file. The store changes even when the
    // file cannot be written (false then): the player's choice holds for
    // this run.
    bool Save(IHost& host, const OptionSwitches& switches);
    // What the check boxes show: each ticked exactly when its value is "1".
    OptionSwitches Switches() const;

  private:
    int IndexOf(std::string_view name) const;

    std::vector<std::string> lines_;
};

// The store's contents at start-up.
const std::vector<std::string>& DefaultOptionLines();

}  // namespace ostrimar
