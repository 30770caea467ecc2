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
std::string SubstitutePlaceholders(EngineContext& engine, std::string_view line);

}  // namespace ostrimar
