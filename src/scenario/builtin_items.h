// The engine's own menu items, registered after the first placeholder every
// time the registry is emptied.
#pragma once

namespace ostrimar {

class Engine;
class TSeznamObjektu;

constexpr int kSlotCount = 30;

void AddBuiltinMenuItems(TSeznamObjektu& registry, Engine* engine);

}  // namespace ostrimar
