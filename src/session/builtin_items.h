// The engine's own menu items, registered after the first placeholder every
// time the registry is emptied.
#pragma once

#include <string>
#include <vector>

namespace ostrimar {

class EngineContext;
class TSeznamObjektu;

constexpr int kSlotCount = 30;

void AddBuiltinMenuItems(TSeznamObjektu& registry, EngineContext* engine);

// The IDs the engine registers itself, the unknown-object placeholder first;
// a scenario names them without defining them.
const std::vector<std::string>& BuiltinItemIds();

}  // namespace ostrimar
