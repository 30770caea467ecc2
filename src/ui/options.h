// The option store: lines "name=value" that the options dialog loads from
// and saves to its file. Everything else only reads it through GetOption.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ostrimar {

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

  private:
    int IndexOf(std::string_view name) const;

    std::vector<std::string> lines_;
};

// The store's contents at start-up.
const std::vector<std::string>& DefaultOptionLines();

}  // namespace ostrimar
