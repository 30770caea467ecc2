// What the reference arguments of script commands name, for the command groups.
#pragma once

#include "rules/postava.h"
#include "scenario/engine_context.h"
#include "scenario/registry.h"
#include "scenario/scenario.h"
#include "script/commands.h"

namespace ostrimar {

// The object a reference argument names (null: a creature outside the fight);
// held for the whole command, since what the command starts may free it.
inline ObjPtr Ref(CommandCall& c, int i) {
    return c.engine.Scenario().Objects->NajdiKonst(c.args[static_cast<std::size_t>(i)]);
}
// A creature instance: a player character, or a combatant during a fight.
// A creature of the scenario outside a fight is a plain object and no instance.
inline TBytost* Creature(const ObjPtr& o) {
    return dynamic_cast<TBytost*>(o.get());
}
inline TPostava* Character(const ObjPtr& o) {
    return dynamic_cast<TPostava*>(o.get());
}

}  // namespace ostrimar
