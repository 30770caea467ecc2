/*
 * Implements the spell rules for party characters and fight creatures: the checks before a cast,
 * the failure roll, applying a spell's influences to one target, the caster or a group, and the
 * scoring a creature uses to pick a spell and a target. A cast records the caster on the engine
 * and rolls for failure. On success it runs the spell's UseSpell script and applies the
 * influences. Mana is deducted whether or not the cast failed. The Applicable property is matched
 * by substring against a single-target list and a group list, and group casts are handed to the
 * fight.
 */
#include "rules/kouzla.h"

#include <limits>

#include "scenario/engine_context.h"
#include "rules/announce.h"
#include "rules/boj.h"
#include "rules/druzina.h"
#include "scenario/cp1250.h"
#include "scenario/registry.h"
#include "scenario/scenario.h"
#include "scenario/strutil.h"
#include "platform/host.h"

namespace ostrimar {
namespace {

constexpr std::string_view kSingleTargets = "enemy,ally,anybody";
constexpr std::string_view kGroups = "allenemies,allallies,everybody";

// The name tests are substring tests; an empty value names nothing.
bool Names(std::string_view list, std::string_view value) {
    return !value.empty() && list.find(value) != std::string_view::npos;
}

std::int32_t Cost(const TObjekt& spell) {
    return ParseIntOr(spell.GetProperty("Cost"), 0);
}

// Without an engine this is false, so the game counts as outside a fight.
bool FightRunning(const TBytost& creature) {
    EngineContext* engine = creature.GetEngine();
    return engine && engine->Scenario().Fight->Running();
}

int RollBelowN(EngineContext& engine, int n) {
    return engine.Host().RandomBelow(n);
}

// With rolls below 100, a chance of 0 never fails and a chance of 100 or more always fails.
bool CastFails(EngineContext& engine, const TBytost& caster, const TObjekt& spell) {
    return RollBelowN(engine, 100) < SpellFailureChance(caster, &spell);
}

void SetCaster(EngineContext& engine, TBytost& caster) {
    engine.SetCaster(std::dynamic_pointer_cast<TBytost>(caster.weak_from_this().lock()));
}

// The spell object for a known ID; an ID that names nothing gives the
// placeholder without registering one more on every turn.
ObjPtr SpellNamed(EngineContext& engine, std::string_view id) {
    // Each candidate is looked up by index, so nothing is added. Only when none exists does Najdi
    // run.
    TSeznamObjektu& registry = *engine.Scenario().Objects;
    for (std::string_view candidate :
         {id, std::string_view("SysItemUnknown"), std::string_view("SysObjectUnknown")})
        if (int i = registry.IndexOf(candidate); i >= 0) return registry.At(i).object;
    return registry.Najdi(id);
}

// The InfluenceOn and InfluenceOff terms both target choosers share.
int InfluenceTerms(const TObjekt& spell, const TBytost& candidate) {
    // Example: a candidate already carrying the InfluenceOn once scores -30. With InfluenceOff
    // set, carrying it twice adds 200 - 50 = 150, and carrying none costs 50.
    int score = -30 * candidate.CountInfluences(spell.GetProperty("InfluenceOn"));
    std::string off = spell.GetProperty("InfluenceOff");
    if (!off.empty()) score += 100 * candidate.CountInfluences(off) - 50;
    return score;
}

}  // namespace

bool IsSpellcaster(const TObjekt& creature) {
    static const std::string kCasters = Cp("kouzelník,čaroděj,mág,kněz,druid");
    std::string cls = ToLower(creature.GetProperty("Class"));
    // The empty Class is excluded on purpose, because an empty string would be found in any list.
    return !cls.empty() && kCasters.find(cls) != std::string::npos;
}

void LearnSpell(TBytost& creature, std::string_view spellId) {
    if (IsSpellcaster(creature) && !ContainsId(creature.Spells, spellId))
        creature.Spells.emplace_back(spellId);
}

void ForgetSpell(TBytost& creature, std::string_view spellId) {
    if (!IsSpellcaster(creature)) return;
    if (int i = IndexOfId(creature.Spells, spellId); i >= 0)
        creature.Spells.erase(creature.Spells.begin() + i);
}

// Usable is compared lower-cased, and any value other than fight or nofight allows both. The mana
// test runs only when the timing allowed the cast and uses the effective MPT, so a cost equal to
// MPT passes.
bool CanCastSpell(TBytost& caster, const TObjekt& spell, bool report) {
    std::string usable = ToLower(spell.GetProperty("Usable"));
    const char* refusal = nullptr;
    bool fight = FightRunning(caster);
    if (fight && usable == "nofight") refusal = "Kouzlo nelze použít v boji.";
    if (!fight && usable == "fight") refusal = "Kouzlo nelze použít mimo boj.";
    if (!refusal && Cost(spell) > caster.GetAttribute("MPT"))
        refusal = "Není dostatek many pro provedení kouzla.";
    if (refusal && report) {
        if (EngineContext* engine = caster.GetEngine()) Announce(*engine, Cp(refusal));
    }
    return refusal == nullptr;
}

// Example: CanCrash 20 and effective INT 8 give 20 - 40 + 50 = 30 per cent. INT 15 with CanCrash 0
// gives -25, which is returned as 0.
int SpellFailureChance(const TBytost& caster, const TObjekt* spell) {
    if (!spell) return 0;
    std::int64_t chance = std::int64_t{ParseIntOr(spell->GetProperty("CanCrash"), 0)} -
                          5 * std::int64_t{caster.GetAttribute("INT")} + 50;
    if (chance < 0) return 0;
    return chance > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max()
                                                    : static_cast<int>(chance);
}

bool IsValidSpellTarget(TBytost& caster, const TObjekt& spell, TBytost& target) {
    std::string applicable = ToLower(spell.GetProperty("Applicable"));
    const bool sameSide = target.Alliance == caster.Alliance;
    if (applicable == "enemy" && sameSide) return false;
    if (applicable == "ally" && !sameSide) return false;
    // Once the Applicable side test holds, a long-range spell or a same-side target passes. Only a
    // short-range spell aimed at the other side meets the rank rules below.
    if (ToLower(spell.GetProperty("Range")) != "short" || sameSide) return true;
    if (caster.FightStyle == kStyleBack) return false;
    if (target.IsFlying()) return false;
    // A target holding back can be reached only while the caster's side dominates the fight.
    // Without an engine the side is taken as neutral, so only a neutral caster passes.
    if (target.FightStyle == kStyleBack) {
        EngineContext* engine = caster.GetEngine();
        int dominant = engine ? engine->Scenario().Fight->DominantSide() : kNeutral;
        if (dominant != caster.Alliance) return false;
    }
    return true;
}

bool CharacterCastSpell(EngineContext& engine, TPostava& character, const ObjPtr& spell, bool report) {
    if (!spell) {
        Announce(engine, Cp("Kouzlo nenalezeno."));
        return false;
    }
    // The spell's script may change the party and the fight under our feet.
    auto keepCharacter = character.weak_from_this().lock();
    ObjPtr keepSpell = spell;
    // A refused cast returns false before the caster is set or any mana is spent.
    if (!CanCastSpell(character, *spell, report)) return false;
    SetCaster(engine, character);
    const std::int32_t cost = Cost(*spell);
    if (CastFails(engine, character, *spell)) {
        Announce(engine, Cp("Kouzlo selhalo."));
    } else {
        // UseSpell runs before the target is read, so whatever the script leaves in the event
        // parameter decides the target.
        spell->RunAction("UseSpell", true);
        std::string applicable = ToLower(spell->GetProperty("Applicable"));
        TScenario& sc = engine.Scenario();
        ObjPtr target;
        if (applicable == "self")
            target = keepCharacter;
        else if (!sc.EventParamId.empty())
            target = sc.Objects->NajdiKonst("%1");
        if (applicable == "self" || Names(kSingleTargets, applicable)) {
            if (target) ApplyInfluences(*spell, target.get());
        } else if (Names(kGroups, applicable)) {
            sc.Fight->ApplyToGroup("influence", applicable, spell->Id);
        }
        // Experience is given only on success: a spell costing 4 gives 12 EXP.
        character.GainExperience(3 * cost, true);
    }
    // Mana is paid on failure too: a failed spell costing 4 still takes MPT-4.
    character.SetAttribute("MPT-" + std::to_string(cost), false);
    return true;
}

void CreatureCastSpell(EngineContext& engine, TBytost& creature, const ObjPtr& spell,
                       const CreaturePtr& target, bool report) {
    if (!spell) return;
    // The spell's scripts may end the fight and free the creature.
    auto keepCreature = creature.weak_from_this().lock();
    ObjPtr keepSpell = spell;
    SetCaster(engine, creature);
    if (CastFails(engine, creature, *spell)) {
        if (report) Announce(engine, Cp("Kouzlo selhalo."));
    } else {
        TScenario& sc = engine.Scenario();
        // The target becomes the event parameter for the spell's scripts, and it is left empty
        // when there is no target.
        sc.EventParamId = target ? target->Id : std::string();
        // Compared as written, unlike a character's cast.
        std::string applicable = spell->GetProperty("Applicable");
        if (applicable == "self")
            ApplyInfluences(*spell, &creature);
        else if (Names(kSingleTargets, applicable))
            ApplyInfluences(*spell, target.get());
        else if (Names(kGroups, applicable))
            sc.Fight->ApplyToGroup("influence", applicable, spell->Id);
        if (report) {
            std::string line = creature.GetName() + Cp(" sesílá ") + spell->GetName();
            if (target) line += " na " + target->GetName();
            Announce(engine, line);
        }
        // Unlike a character's cast, UseSpell runs here after the influences are applied and the
        // cast is announced.
        spell->RunAction("UseSpell", false);
    }
    creature.SetAttribute("MPT-" + std::to_string(Cost(*spell)), false);
}

bool ChooseSpellToCast(EngineContext& engine, TBytost& creature) {
    if (!IsSpellcaster(creature) || !creature.CanAct() || creature.Spells.empty()) return false;
    TBoj& fight = *engine.Scenario().Fight;
    // A spell also needs a value above -100, so no spell is cast if every one scored too low.
    std::int64_t best = -2147483647;
    ObjPtr chosen;
    CreaturePtr chosenTarget;
    // Copied: choosing runs no script, but the list is the creature's own.
    const std::vector<std::string> spells = creature.Spells;
    for (const std::string& id : spells) {
        ObjPtr spell = SpellNamed(engine, id);
        // The roll is drawn before the castability check, so each known spell uses up one random
        // number even when it is skipped.
        std::int64_t value = RollBelowN(engine, 10);
        if (!CanCastSpell(creature, *spell, false)) continue;
        std::string applicable = ToLower(spell->GetProperty("Applicable"));
        CreaturePtr target;
        // Self and group spells keep only the roll. Single-target spells add the target's score,
        // plus 10 for attack spells.
        if (Names(kSingleTargets, applicable)) {
            bool enemy = applicable == "enemy";
            bool ally = applicable == "ally";
            if (applicable == "anybody") {
                enemy = RollBelowN(engine, 2) == 0;
                ally = !enemy;
            }
            TargetChoice choice;
            if (enemy) choice = fight.ChooseEnemyTarget(creature, spell.get());
            if (ally) choice = ChooseAllyTarget(engine, creature, spell.get());
            if (!choice.target) continue;
            target = choice.target;
            value += choice.score;
            if (ToLower(spell->GetProperty("SubType")) == "attack") value += 10;
        }
        // Ties keep the earlier spell, because the value must be strictly greater.
        if (value > best && value > -100) {
            chosen = spell;
            chosenTarget = target;
            best = value;
        }
    }
    if (!chosen) return false;
    CreatureCastSpell(engine, creature, chosen, chosenTarget, true);
    return true;
}

TargetChoice ChooseAllyTarget(EngineContext& engine, TBytost& caster, const TObjekt* spell) {
    TBoj& fight = *engine.Scenario().Fight;
    std::vector<CreaturePtr> candidates;
    // An allied caster picks from the party members still present. Any other caster picks from
    // every combatant, whatever its side.
    if (caster.Alliance == kAlly) {
        const TDruzina& party = *engine.Scenario().Party;
        for (int i = 0; i < party.Count(); ++i)
            if (auto m = party.MemberAt(i)) candidates.push_back(m);
    } else {
        for (const TBoj::Combatant& c : fight.Combatants()) candidates.push_back(c.creature);
    }
    TargetChoice best;
    bool found = false;
    for (const CreaturePtr& candidate : candidates) {
        std::int64_t score = RollBelowN(engine, 10);
        // The penalties are -10000 for a dead candidate and -2000 for an invalid target.
        if (candidate->Dead) score -= 10000;
        if (spell) {
            if (!IsValidSpellTarget(caster, *spell, *candidate)) score -= 2000;
            // Healing example: MHP 20 and HPT 14 add 60, while a candidate at full health loses
            // 200.
            if (ToLower(spell->GetProperty("SubType")) == "healing") {
                std::int64_t missing =
                    std::int64_t{candidate->GetAttribute("MHP")} - candidate->GetAttribute("HPT");
                score += missing != 0 ? 10 * missing : -200;
            }
            score += InfluenceTerms(*spell, *candidate);
        }
        if (!found || score > best.score) {
            best = {candidate, score};
            found = true;
        }
    }
    // A dead candidate without a spell scores at most 9 - 10000 and is rejected. An empty
    // candidate list also gives no target.
    if (!found || best.score <= -990) return {};
    return best;
}

}  // namespace ostrimar
