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

// What each argument of a command names, a1 first, for the authors' checks:
// C a container, R a reference (A, B, D, S1, W, %1 or an ID), I an ID, L a
// location (A, B or an ID), M a scenario menu, N a built-in menu's name, G the
// target of GO, c one attribute change, a an attribute code (may be empty),
// '*' an item ID or "*", '-' anything. Arguments past the signature are not
// checked; an empty signature checks none.
struct CommandEntry {
    std::string name;  // upper case
    std::string_view signature;
    CommandHandler handler;
};

// The commands of one group, appended in dispatch order.
void AppendWorldCommands(std::vector<CommandEntry>& table);
void AppendRunCommands(std::vector<CommandEntry>& table);
void AppendFightCommands(std::vector<CommandEntry>& table);

// The engine's own commands, in dispatch order.
const std::vector<CommandEntry>& BuiltinCommands();
// The built-in entry of an upper-cased keyword; null when no command has that name.
const CommandEntry* FindBuiltinCommand(std::string_view upperKeyword);

class CommandTable {
  public:
    CommandTable();

    // The handler for an upper-cased keyword; null when no command has that name.
    const CommandHandler* Find(std::string_view upperKeyword) const;
    // The entry of an upper-cased keyword; null when no command has that name.
    const CommandEntry* Entry(std::string_view upperKeyword) const;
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
