// The engine's own menu items, registered after the first placeholder every
// time the registry is emptied.
#pragma once

namespace ostrimar {

class EngineContext;
class TSeznamObjektu;

constexpr int kSlotCount = 30;

void AddBuiltinMenuItems(TSeznamObjektu& registry, EngineContext* engine);

}  // namespace ostrimar
