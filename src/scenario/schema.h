// What a scenario file may hold, in one place for the engine and the
// authors' tool: the top-level tags, the properties each kind of object uses
// and what their values are.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ostrimar {

// What a property's value is.
enum class ValueKind {
    kText,
    kScript,
    kIdList,       // one ID per line
    kIdListComma,  // IDs separated by commas
    kInt,
    kChanges,  // attribute changes: STR+1, HPT-5, ...
    kDamage,   // damage terms: 1K10+3BL, 2K6, ...
};

// Kind codes as bits, as `Kinds` makes them, and one more for the object
// GlobalActions, whose scripts are the game's own events.
constexpr std::uint32_t KindBit(int kind) {
    return 1u << kind;
}
inline constexpr std::uint32_t kAnyKindBits = 0xFFFu;
inline constexpr std::uint32_t kGlobalActionsBit = 1u << 20;

struct PropertySchema {
    const char* name;
    std::uint32_t kinds;  // KindBit of each kind that uses it
    ValueKind value;
};

// Every property the engine reads, in a fixed order.
const std::vector<PropertySchema>& PropertySchemas();
// The property of that exact name (case counts); null for one the engine
// does not read, such as an author's own action.
const PropertySchema* FindPropertySchema(std::string_view name);

// The tags the loader reads at the top level of a file.
const std::array<std::string_view, 11>& TopLevelTags();
// The kind words a Type may hold, "objekt" to "menuitem".
const std::vector<std::string_view>& KindWords();

// The known name closest to `name`, for "did you mean": the same letters in
// another case first, then a typo of at most two edits (one for short names);
// empty when none is close.
std::string ClosestName(std::string_view name, const std::vector<std::string_view>& names);
std::string ClosestName(std::string_view name, const std::vector<std::string>& names);

}  // namespace ostrimar
