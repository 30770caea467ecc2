/*
 * Resolves one creature's attack on another. AttackText gathers the attacker's damage terms, and
 * HitChance with CoversAttack turns attributes of both sides into a parry roll. On a hit,
 * ReceiveAttack rolls each comma-separated term in turn and scales it by attribute differences, or
 * by elemental defence alone. It subtracts the result from the target's HPT and stops once the
 * target is down. A parried melee attack by a flying creature may draw a counter-blow. A player
 * character then spends ammunition and gains experience for a kill.
 */
#include "rules/utok.h"

#include <algorithm>
#include <cmath>

#include "scenario/engine_context.h"
#include "rules/announce.h"
#include "rules/boj.h"
#include "rules/postava.h"
#include "scenario/scenario.h"
#include "scenario/strutil.h"

namespace ostrimar {
namespace {

RollBelow Rolls(const TBytost& creature) {
    if (EngineContext* engine = creature.GetEngine()) return EngineRolls(*engine);
    // Without an engine every roll comes out as 0.
    return [](int) { return 0; };
}

int RollBelowN(const TBytost& creature, int n) {
    return Rolls(creature)(n);
}

void Say(const TBytost& creature, const std::string& line) {
    if (EngineContext* engine = creature.GetEngine()) Announce(*engine, line);
}

std::int64_t Attr(const TBytost& creature, std::string_view code) {
    // Widened to 64 bits so the weighted sums below cannot overflow.
    return creature.GetAttribute(code);
}

// The attacker's power behind a term of this kind.
std::int64_t Power(const TBytost& a, std::string_view kind) {
    if (kind == "BL") return 3 * Attr(a, "STR") + Attr(a, "DEX");
    if (kind == "BO") return 4 * Attr(a, "STR");
    if (kind == "FI") return Attr(a, "STR") + 3 * Attr(a, "DEX");
    if (kind == "MG") return 4 * Attr(a, "INT");
    // An empty or unrecognised kind falls back to a mixed weighting of all three attributes.
    return 2 * Attr(a, "STR") + Attr(a, "DEX") + Attr(a, "INT");
}

std::shared_ptr<TBytost> Holder(TBytost& creature) {
    // Empty when the creature is not owned by a shared_ptr.
    return std::dynamic_pointer_cast<TBytost>(creature.weak_from_this().lock());
}

// Only the commas of the attack text are left.
bool OnlyCommas(std::string_view text) {
    return text.find_first_not_of(',') == std::string_view::npos;
}

}  // namespace

bool TBytost::CanAttack(TBytost& target, const TObjekt* spell, bool report) {
    // A spell's own Range decides rangedness, otherwise the creature's IsRanged. Melee is refused
    // from the back row, against a flying target, and against a back-row target unless the
    // attacker's side dominates the fight; without an engine the dominant side is taken as
    // kNeutral.
    const bool ranged = spell ? ToLower(spell->GetProperty("Range")) == "long" : IsRanged();
    const std::string prefix = Cp("Touto zbraní");
    const char* refusal = nullptr;
    if (!ranged && FightStyle == kStyleBack) {
        refusal = " nelze útočit ze zadní pozice.";
    } else if (target.IsFlying()) {
        if (!ranged) refusal = " nelze zasáhnout létající cíl.";
    } else if (!ranged && target.FightStyle == kStyleBack) {
        int dominant = engine_ ? engine_->Scenario().Fight->DominantSide() : kNeutral;
        if (dominant != Alliance) refusal = " nelze zaútočit na cíl v zadní pozici.";
    }
    if (refusal && report) Say(prefix + Cp(refusal));
    return refusal == nullptr;
}

std::string AttackText(const TBytost& attacker) {
    std::string text = attacker.GetAttackSpec() + "," + attacker.GetAttackBonuses();
    // Spec and bonuses are joined by a comma, so "2k6 bl" and "1k4fa" become "2K6BL,1K4FA".
    return ToUpper(RemoveChars(text, MakeSet(" \r\n")));
}

std::string ParryKind(std::string_view text) {
    std::string kind;
    auto has = [&](std::string_view k) { return text.find(k) != std::string_view::npos; };
    if (has("MG")) kind = "MG";
    if (has("FI")) kind = "FI";
    if (has("BO")) kind = "BO";
    // "2K6BO,1K4BL" yields no kind: BO is set first, then BL beside BO clears it. "1K4FI,1K6MG"
    // yields FI because FI is checked after MG. The search looks anywhere in the text, not per
    // term.
    if (has("BL")) kind = kind == "BO" ? "" : "BL";
    return kind;
}

int HitChance(const TBytost& t, const TBytost& a, std::string_view attackText) {
    std::string kind = ParryKind(attackText);
    std::int64_t h;
    if (kind == "BL")
        h = Attr(a, "STR") + 3 * Attr(a, "DEX");
    else if (kind == "BO")
        h = 2 * Attr(a, "STR") + 2 * Attr(a, "DEX");
    else if (kind == "FI")
        h = 4 * Attr(a, "DEX");
    else if (kind == "MG")
        h = Attr(a, "DEX") + 3 * Attr(a, "INT");
    else
        h = Attr(a, "STR") + 2 * Attr(a, "DEX") + Attr(a, "INT");
    h += -3 * Attr(t, "DEX") - Attr(t, "INT") + Attr(a, "ATT") - Attr(t, "DEF");
    // Take an FI attack from DEX 10 (40) on a target with DEX 8 and INT 5 (-29), with ATT 5
    // against DEF 3 (+2). That gives 13, and 63 after the +50 below, before the 5 to 100 clamp.
    if (!kind.empty()) h += Attr(a, "A" + kind) - Attr(t, "D" + kind);
    h += 50;
    return static_cast<int>(std::clamp<std::int64_t>(h, 5, 100));
}

bool CoversAttack(TBytost& target, TBytost& attacker, std::string_view attackText) {
    int chance = HitChance(target, attacker, attackText);
    // A roll at or above the chance parries; the higher the chance, the fewer parries.
    return RollBelowN(target, 100) >= chance;
}

void ReceiveAttack(TBytost& targetRef, TBytost& attackerRef) {
    // Death and after-hit scripts may end the fight and free the combatants.
    auto keepTarget = Holder(targetRef);
    auto keepAttacker = Holder(attackerRef);
    TBytost& target = targetRef;
    TBytost& attacker = attackerRef;
    // Only player characters get the unarmed note, weapon practice, ammunition use and kill
    // experience.
    auto* character = dynamic_cast<TPostava*>(&attacker);

    std::string opening = attacker.GetName() + Cp(" útočí");
    if (character && !character->HeldWeapon()) opening += Cp(" (beze zbraně)");
    Say(attacker, opening + ".");

    std::string text = AttackText(attacker);
    if (!CoversAttack(target, attacker, text)) {
        std::string_view rest = text;
        for (;;) {
            std::size_t comma = rest.find(',');
            std::string term(rest.substr(0, comma));
            // After the last term rest becomes empty, which OnlyCommas also treats as the end.
            rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
            std::string kind;
            // A recognised two-letter suffix is split from the dice: "2K6BL" becomes dice "2K6"
            // and kind "BL", while "2K6" keeps no kind.
            if (term.size() >= 2 && IsDamageKind(std::string_view(term).substr(term.size() - 2))) {
                kind = term.substr(term.size() - 2);
                term.resize(term.size() - 2);
            }
            std::int32_t n = RollDice(term, Rolls(attacker));
            double raw;
            if (kind == "FA" || kind == "CA" || kind == "AA") {
                // Elemental damage is scaled only by the target's percentage defence: 10 rolled
                // against DFA 30 gives 7.0. ATT, DEF and practice play no part.
                raw = static_cast<double>(100 - Attr(target, "D" + kind)) * n / 100.0;
            } else {
                std::int64_t x = Attr(attacker, "ATT") - Attr(target, "DEF");
                if (!kind.empty()) x += Attr(attacker, "A" + kind) - Attr(target, "D" + kind);
                std::int64_t p = Power(attacker, kind) - 4 * Attr(target, "STR") +
                                 10 * (Attr(attacker, "LEV") - Attr(target, "LEV"));
                // Every 100 points of x or p multiply damage by ten. With n 8, x 20 and p -30: 0.5
                // * 8 * 10^(-0.1) ≈ 3.18, which rounds to 3.
                raw = 0.5 * n * std::pow(10.0, x / 100.0) * std::pow(10.0, p / 100.0);
                // An archer shooting at a brawler who can reach it aims in haste.
                if (attacker.IsRanged() && !target.IsRanged() && !target.IsFlying() &&
                    target.CanAttack(attacker, nullptr, false))
                    raw *= 0.6;
                // Practice is a tenth of the term's raw damage.
                if (character) character->PracticeWeapon(kind, raw / 10);
            }
            std::int64_t dmg = RoundHalfEven(raw);
            target.SetAttribute("HPT-" + std::to_string(dmg), true);
            // A melee hit pulls a back-row target forward into the normal style.
            if (target.FightStyle == kStyleBack && !attacker.IsRanged())
                target.SetFightStyle(kStyleNormal, true);
            // A recorded attacker is replaced only by one that does damage, so a zero-damage blow
            // does not take the credit.
            if (!target.LastAttacker.lock() || raw > 0) target.LastAttacker = keepAttacker;
            // "2K6BL,," stops after its first term because only commas remain; a downed target
            // stops the loop early.
            if (target.GetBaseAttribute("HPT") <= 0 || OnlyCommas(rest)) break;
        }
        // The target's ID is the event parameter for the attacker's AfterHit scripts, which run
        // only on a hit.
        if (EngineContext* engine = attacker.GetEngine()) engine->Scenario().EventParamId = target.Id;
        attacker.RunAfterHit();
    } else {
        Say(target, target.GetName() + Cp(" úspěšně kryje."));
        // About 30 of 100 rolls draw the counter-blow. With ATT 10 against DEF 5, y is 115, and a
        // roll of 6 gives 115 * 6 / 100 = 6.9, which rounds to 7.
        if (attacker.IsFlying() && !attacker.IsRanged() && RollBelowN(target, 100) < 30) {
            int r = RollBelowN(target, 11);
            std::int64_t y = std::clamp<std::int64_t>(
                                 Attr(target, "ATT") - Attr(attacker, "DEF") + 100, 0, 1000) +
                             10;
            std::int64_t blow = RoundHalfEven(static_cast<double>(y * r) / 100.0);
            attacker.SetAttribute("HPT-" + std::to_string(blow), true);
        }
    }

    if (character) {
        if (auto weapon = character->HeldWeapon()) {
            std::string ammo = ToLower(weapon->GetProperty("UseAmmo"));
            // Ammunition is spent on a hit and on a parry alike.
            if (ammo == Cp("šípy") && character->Arrows > 0) --character->Arrows;
            if (ammo == "kameny" && character->Stones > 0) --character->Stones;
        }
        if (target.GetBaseAttribute("HPT") <= 0)
            character->GainExperience(target.GetBaseAttribute("EXP") / 5, true);
    }
}

}  // namespace ostrimar
