/*
 * Replaces «@reference.field;» tokens in a script line with text from the named object, warning
 * through the engine when a token inserts nothing. The field is matched regardless of case: name
 * and sex read the object directly, and a piece of the attribute-code list is asked of the object
 * as a creature. An unknown object, an object that is no creature, or an attribute without a value
 * inserts nothing.
 */
#include "script/placeholders.h"

#include "rules/bytost.h"
#include "scenario/engine_context.h"
#include "scenario/registry.h"
#include "scenario/scenario.h"
#include "scenario/strutil.h"
#include "script/creature_rules.h"

namespace ostrimar {
namespace {

// A field passes as an attribute code when it occurs anywhere in this text;
// the attribute rules decide what a fragment such as «hp» is worth.
constexpr std::string_view kAttributeCodes =
    "EXP,STR,DEX,SPD,INT,LEV,HPT,MHP,MPT,MMP,ATT,DEF,ABL,ABO,AFI,AMG,DBL,DBO,DFI,DMG,DFA,DCA,DAA";

// A substring test: «HP», «ST» and even «,» pass, while «STRX» fails.
bool IsAttributeField(std::string_view upper) {
    return kAttributeCodes.find(upper) != std::string_view::npos;
}

}  // namespace

bool IsPlaceholderField(std::string_view field) {
    const std::string lower = ToLower(field);
    return lower == "name" || lower == "sex" || IsAttributeField(ToUpper(field));
}

std::string SubstitutePlaceholders(EngineContext& engine, std::string_view line) {
    std::size_t at = line.find('@');
    if (at == std::string_view::npos) return std::string(line);
    std::string result;
    result.reserve(line.size());
    std::size_t pos = 0;
    for (; at != std::string_view::npos; at = line.find('@', pos)) {
        result.append(line.substr(pos, at - pos));
        // A token runs from "@" through the next ";", so an "@" without one takes only itself.
        // Because pos skips the whole token, its text never reaches the result.
        std::size_t semicolon = line.find(';', at);
        std::string_view token = semicolon == std::string_view::npos
                                     ? line.substr(at, 1)
                                     : line.substr(at, semicolon - at + 1);
        pos = at + token.size();
        std::size_t dot = token.find('.');
        if (dot == std::string_view::npos) {
            if (token.size() > 1)
                engine.Warn("placeholder '" + std::string(token) + "' has no '.', inserts nothing");
            continue;
        }
        // The field lies between the first "." and the closing ";": in «@D.name;» the dot is at 2
        // and the size is 8, giving substr(3, 4) = «name».
        std::string_view field = token.substr(dot + 1, token.size() - 1 - (dot + 1));
        const std::string lower = ToLower(field);
        const std::string upper = ToUpper(field);
        if (lower != "name" && lower != "sex" && !IsAttributeField(upper))
            engine.Warn("placeholder '" + std::string(token) + "' has no field '" +
                        std::string(field) + "', inserts nothing");
        // The reference is the text between "@" and the dot, «D» in that example.
        ObjPtr object = engine.Scenario().Objects->NajdiKonst(token.substr(1, dot - 1));
        if (!object) continue;
        if (lower == "name") result.append(object->GetName());
        if (lower == "sex") result.append(object->GetProperty("Sex"));
        if (IsAttributeField(upper)) {
            if (auto* creature = dynamic_cast<TBytost*>(object.get())) {
                if (auto value = CreatureAttribute(*creature, upper))
                    result.append(std::to_string(*value));
            }
        }
    }
    result.append(line.substr(pos));
    return result;
}

}  // namespace ostrimar
