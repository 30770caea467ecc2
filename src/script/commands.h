// The script commands: one table of keyword and handler, in the order the
// dispatcher tests them. Adding a command is one handler and one entry.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace ostrimar {

class EngineContext;

// One dispatched statement as a command sees it.
struct CommandCall {
    EngineContext& engine;
    // The keyword as written in the script.
    std::string_view keyword;
    // a1 to a4 as written: split at the first three commas, a4 keeps the rest.
    std::array<std::string, 4> args;
    // The statement's own text; output commands append to it.
    std::string& text;
};

// Returns whether the statement counts as recognised; a statement that is
// not is written back into the text.
using CommandHandler = std::function<bool(CommandCall&)>;

struct CommandEntry {
    std::string name;  // upper case
    CommandHandler handler;
};

// The commands of one group, appended in dispatch order.
void AppendWorldCommands(std::vector<CommandEntry>& table);
void AppendRunCommands(std::vector<CommandEntry>& table);
void AppendFightCommands(std::vector<CommandEntry>& table);

// The engine's own commands, in dispatch order.
const std::vector<CommandEntry>& BuiltinCommands();

class CommandTable {
  public:
    CommandTable();

    // The handler for an upper-cased keyword; null when no command has that name.
    const CommandHandler* Find(std::string_view upperKeyword) const;
    // Adds a command, or replaces the handler of one with that name.
    void Add(std::string_view name, CommandHandler handler);

  private:
    std::vector<CommandEntry> entries_;
    // Name -> position of its entry.
    std::unordered_map<std::string, std::size_t> index_;
};

// Splits an argument text into a1 to a4.
std::array<std::string, 4> SplitArguments(std::string_view text);

}  // namespace ostrimar
