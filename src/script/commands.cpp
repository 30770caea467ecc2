/*
 * Builds the engine's command list once and offers two lookups over it. BuiltinCommands fills a
 * function-local static vector from the three group appenders in a fixed order. FindBuiltinCommand
 * indexes that vector with views and pointers into it; these stay valid because the vector never
 * changes after it is built. CommandTable starts from a copy of the built-in entries and lets
 * callers add commands or replace handlers. Its index maps names to positions rather than
 * pointers, so growing entries_ does not invalidate it. SplitArguments cuts an argument text into
 * the four slots a CommandCall carries.
 */
#include "script/commands.h"

#include "scenario/cp1250.h"
#include "scenario/engine_context.h"
#include "script/vyhodnoceni.h"

namespace ostrimar {

const std::vector<CommandEntry>& BuiltinCommands() {
    static const std::vector<CommandEntry> commands = [] {
        std::vector<CommandEntry> all;
        // World and state: ADD, REM, REMALL, ADDCS, REMCS, EXCH, TRANS,
        // ADDCHAR, REMCHAR, ADDPOINT, REMPOINT, ADDPOL, REMPOL, SET, READ,
        // RUNACTION, RUNDELAYEDACTION, GO, CLEAR, RESETFIRST, CHANGEMONEY,
        // CYKLUS, DOACTION.
        AppendWorldCommands(all);
        AppendRunCommands(all);
        // Creatures and fights.
        AppendFightCommands(all);
        return all;
    }();
    return commands;
}

const CommandEntry* FindBuiltinCommand(std::string_view upperKeyword) {
    static const std::unordered_map<std::string_view, const CommandEntry*> index = [] {
        std::unordered_map<std::string_view, const CommandEntry*> m;
        // emplace keeps the first entry under a name, so if two groups add the same keyword the
        // earlier group wins.
        for (const CommandEntry& e : BuiltinCommands()) m.emplace(e.name, &e);
        return m;
    }();
    auto it = index.find(upperKeyword);
    return it == index.end() ? nullptr : it->second;
}

CommandTable::CommandTable() {
    for (const CommandEntry& entry : BuiltinCommands()) {
        // For a duplicate name the index keeps the first position, although the later entry is
        // still appended.
        index_.emplace(entry.name, entries_.size());
        entries_.push_back(entry);
    }
}

const CommandEntry* CommandTable::Entry(std::string_view upperKeyword) const {
    // The index is keyed by std::string, so each lookup builds a temporary copy of the keyword.
    auto it = index_.find(std::string(upperKeyword));
    return it == index_.end() ? nullptr : &entries_[it->second];
}

const CommandHandler* CommandTable::Find(std::string_view upperKeyword) const {
    const CommandEntry* entry = Entry(upperKeyword);
    return entry ? &entry->handler : nullptr;
}

void CommandTable::Add(std::string_view name, CommandHandler handler) {
    // Add upper-cases the name itself, while Find and Entry expect a keyword that is already
    // upper-cased.
    std::string upper = ToUpper(name);
    if (auto it = index_.find(upper); it != index_.end()) {
        // Replacing the handler keeps the entry's position and signature.
        entries_[it->second].handler = std::move(handler);
        return;
    }
    index_.emplace(upper, entries_.size());
    // A new command gets an empty signature, so none of its arguments are checked.
    entries_.push_back({std::move(upper), {}, std::move(handler)});
}

std::array<std::string, 4> SplitArguments(std::string_view text) {
    std::array<std::string, 4> args;
    // Example: "a,b,c,d,e" gives "a", "b", "c" and "d,e"; "x" gives "x" and three empty slots.
    // Blanks around commas are kept.
    for (std::size_t k = 0; k < 3; ++k) {
        std::size_t comma = text.find(',');
        if (comma == std::string_view::npos) {
            args[k] = std::string(text);
            return args;
        }
        args[k] = std::string(text.substr(0, comma));
        text.remove_prefix(comma + 1);
    }
    args[3] = std::string(text);
    return args;
}

}  // namespace ostrimar
