// Spells: who can cast them.
#pragma once

#include <memory>

#include "scenario/objekt.h"

namespace ostrimar {

class TBytost;
class TPostava;

// A creature whose lower-cased Class occurs in the list of casting classes.
bool IsSpellcaster(const TObjekt& creature);

// The per cent chance that the caster's spell fails: CanCrash less five
// per point of INT, plus 50, never below 0; 0 without a spell.
int SpellFailureChance(const TBytost& caster, const TObjekt* spell);

// A character casts a spell (null: none) at the object of the event
// parameter; true when the cast was attempted, which uses up a fight turn.
// Casting itself comes with the spells of the fights; until then nothing
// is cast and the answer is false.
bool CharacterCastSpell(Engine& engine, TPostava& character, const ObjPtr& spell, bool report);

}  // namespace ostrimar
