// Placeholders in script text: «@D.name;» becomes the active character's
// name when the script is loaded, before conditions and statements are read.
#pragma once

#include <string>
#include <string_view>

namespace ostrimar {

class EngineContext;

// «@reference.field;» → the display name («name»), the Sex property
// («sex») or a creature's effective attribute (an attribute code). A
// placeholder without its closing ";" swallows everything up to the next
// ";" of the line; with no ";" at all only the "@" goes.
// A placeholder that inserts nothing, or has no field, is told as a playtest
// warning.
std::string SubstitutePlaceholders(EngineContext& engine, std::string_view line);

// Whether a field inserts anything: «name», «sex», or a piece of an attribute
// code (which the attribute rules then read).
bool IsPlaceholderField(std::string_view field);

}  // namespace ostrimar
