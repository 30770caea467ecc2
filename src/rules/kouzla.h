// Spells: who can cast them, what a cast costs and risks, whom it reaches,
// and how creatures choose their spells and targets in a fight.
#pragma once

#include <string_view>

#include "rules/boj.h"
#include "rules/postava.h"
#include "scenario/objekt.h"

namespace ostrimar {

class EngineContext;

// A creature whose lower-cased Class occurs in the list of casting classes.
bool IsSpellcaster(const TObjekt& creature);

// A spellcaster learns a spell it does not know yet; others learn nothing.
void LearnSpell(TBytost& creature, std::string_view spellId);
// A spellcaster forgets a spell it knows.
void ForgetSpell(TBytost& creature, std::string_view spellId);

// Whether the spell may be cast here and now, and the caster has the mana;
// tells why not when asked.
bool CanCastSpell(TBytost& caster, const TObjekt& spell, bool report);
// The failure chance in per cent; 0 without a spell.
int SpellFailureChance(const TBytost& caster, const TObjekt* spell);
// Whether a creature may aim the spell at this target (creature decisions).
bool IsValidSpellTarget(TBytost& caster, const TObjekt& spell, TBytost& target);

// A character casts at the target named by the event parameter; true when
// the cast was attempted (the mana is spent even when it failed).
bool CharacterCastSpell(EngineContext& engine, TPostava& character, const ObjPtr& spell, bool report);
// A creature casts at a target (none for itself or a group).
void CreatureCastSpell(EngineContext& engine, TBytost& creature, const ObjPtr& spell,
                       const CreaturePtr& target, bool report);
// A creature's spell on its fight turn; true when it cast one.
bool ChooseSpellToCast(EngineContext& engine, TBytost& creature);
// Whom a creature helps with a spell (or would help without one).
TargetChoice ChooseAllyTarget(EngineContext& engine, TBytost& caster, const TObjekt* spell);

}  // namespace ostrimar
