/*
 * Keeps a creature's attributes and turns attribute texts into stored values, announcements and
 * deaths. Reads go through GetAttribute, which starts from the stored value and applies the fight
 * modifiers and influence modifiers in list order, then clamps to the bounds. Writes go through
 * SetAttribute, which changes the stored value, clamps it, and calls Die when HPT drops below 1.
 * Die runs OnDeath and adds an enemy's EXP to the fight's pool. It then takes the creature out of
 * the location and out of the fight's lookup. Rolls, messages and the event parameter need the
 * engine and fall back to nothing without it.
 */
#include "rules/bytost.h"

#include <cstdlib>

#include "scenario/engine_context.h"
#include "rules/announce.h"
#include "rules/boj.h"
#include "scenario/scenario.h"
#include "scenario/strutil.h"

namespace ostrimar {
namespace {

// Fits a 64-bit sum into 32 bits, e.g. 3000000000 becomes 2147483647; -kWideMaximum - 1 is the
// lowest int32.
std::int32_t Saturate(std::int64_t v) {
    if (v > kWideMaximum) return kWideMaximum;
    if (v < -kWideMaximum - 1) return -kWideMaximum - 1;
    return static_cast<std::int32_t>(v);
}

}  // namespace

// The start attributes are applied without announcement, after the base initialisation has read
// the properties.
void TBytost::InitFromProperties() {
    TObjekt::InitFromProperties();
    SetAttributes(GetProperty("AttributesOnStart"), false);

    // Line breaks count as commas, so one influence per line and comma-separated influences both
    // work.
    std::string influences = ReplaceChars(GetProperty("InfluencesOnStart"), MakeSet("\r\n"), ",");
    while (!influences.empty()) AddInfluence(TakeToken(influences, MakeSet(",")));

    std::string alliance = ToLower(GetProperty("Aliance"));
    // Any value other than "ally" or "neutral", including an empty one, makes an enemy.
    Alliance = alliance == "ally" ? kAlly : alliance == "neutral" ? kNeutral : kEnemy;
    std::string style = ToLower(GetProperty("AttackStyle"));
    FightStyle = style == "bezhlavy" ? kStyleHeadlong
                 : style == "vzadu"  ? kStyleBack
                                     : kStyleNormal;
    Spells = GetPropertyLines("SpellsOnStart");
}

std::int32_t TBytost::AttributeMinimum(std::string_view code) const {
    return ostrimar::AttributeMinimum(code);
}

// The HPT and MPT caps are the effective MHP and MMP, so a fight modifier such as MHP+10 also
// raises how far HPT can be healed.
std::int32_t TBytost::AttributeMaximum(std::string_view code) const {
    if (code == "HPT") return GetAttribute("MHP");
    if (code == "MPT") return GetAttribute("MMP");
    return AttributeTableMaximum(code);
}

// Upper-cased because GetAttribute searches it for upper-case codes, while AddFightModifier stores
// texts as given.
std::string TBytost::ModifierList() const {
    std::string list = FightModifiers;
    std::string influences = InfluenceModifiers();
    if (!list.empty() && !influences.empty()) list += ',';
    list += influences;
    return ToUpper(list);
}

// For example, a stored STR of 5 with the list ",STR+2,STR\6" gives 7 and then at most 6, so 6.
// The headlong style is applied before the modifiers, and cover after them but before the clamp.
std::int32_t TBytost::GetAttribute(std::string_view code) const {
    std::int64_t v = GetBaseAttribute(code);
    if (FightStyle == kStyleHeadlong) {
        // A headlong attack puts the whole defence into the attack.
        if (code == "ATT") v += Attributes.Def;
        if (code == "DEF") v = 0;
    }
    if (!code.empty()) {
        std::string list = ModifierList();
        RollBelow roll = Rolls();
        for (std::size_t at = list.find(code); at != std::string::npos;
             at = list.find(code, at + code.size())) {
            std::size_t start = at + code.size();
            std::size_t end = list.find(',', start);
            std::string_view modifier = std::string_view(list).substr(start, end - start);
            // v is 64-bit and may be past 32 bits after the headlong sum, so it is saturated
            // before each step; an unusable modifier is skipped.
            if (auto changed = ApplyModifier(Saturate(v), modifier, roll)) v = *changed;
        }
    }
    // Added after the modifiers, so a DEF modifier that sets a value does not wipe out the cover,
    // but the clamp still caps it.
    if (code == "DEF" && Covering) v += 20;
    return Clamp(Saturate(v), AttributeMinimum(code), AttributeMaximum(code));
}

// The change works on the stored value, not the effective one. The announcement comes first, so it
// measures against the value before the change.
void TBytost::SetAttribute(std::string_view change, bool announce) {
    if (announce) AnnounceAttributeChange(change);
    std::string_view code = change.substr(0, 3);
    std::string_view modifier = change.size() > 3 ? change.substr(3) : std::string_view();
    std::optional<std::int32_t> changed = ApplyModifier(GetBaseAttribute(code), modifier, Rolls());
    // An unreadable modifier stores nothing and only reports the text.
    if (!changed) {
        Say(Cp("Chybná změna vlastnosti: ") + std::string(change));
        return;
    }
    int index = AttributeIndex(code);
    if (index < 0) return;
    // Clamped here as well, so a stored value stays inside its bounds; HPT is capped by the
    // effective MHP.
    Attributes.SetAt(index, Clamp(*changed, AttributeMinimum(code), AttributeMaximum(code)));
    if (code == "EXP") ExperienceChanged(announce);
    if (code == "HPT" && Attributes.Hpt < 1) Die(true);
}

void TBytost::SetAttributes(std::string_view list, bool announce) {
    // A death during the list may run scripts that drop this creature.
    auto keepAlive = weak_from_this().lock();
    // For example, "str+1; dex-2" becomes "STR+1,DEX-2".
    std::string text = ReplaceChars(ToUpper(RemoveChars(list, MakeSet(" "))), MakeSet(";"), ",");
    // Empty pieces (a trailing comma) are no change at all, not a faulty one.
    while (!text.empty()) {
        std::string change = TakeToken(text, MakeSet(","));
        if (!change.empty()) SetAttribute(change, announce);
    }
}

void TBytost::AddFightModifier(std::string_view change) {
    if (change == "remall") {
        FightModifiers.clear();
    } else {
        // Refuse the whole text when any piece is unreadable: the list must
        // stay usable for every later read of the attributes.
        std::string pieces = ToUpper(change);
        bool any = false, valid = true;
        while (!pieces.empty() && valid) {
            std::string piece = TakeToken(pieces, MakeSet(","));
            if (piece.empty()) continue;
            any = true;
            valid = IsValidChange(piece);
        }
        if (!any || !valid) {
            Say(Cp("Chybná změna vlastnosti: ") + std::string(change));
            return;
        }
        // The leading comma separates the text from earlier modifiers; an empty list just begins
        // with a comma, which no code search matches.
        FightModifiers += ',';
        FightModifiers += change;
    }
    AnnounceAttributeChange(change);
}

// Tells only the part of the change that fits. For example, with HPT 8 of MHP 10, "HPT+5" is told
// as healed by 2. Dice and "/" or "\" announce 0, so nothing is said.
void TBytost::AnnounceAttributeChange(std::string_view change) {
    if (change.size() <= 3) return;
    std::string_view code = change.substr(0, 3);
    std::int64_t a = AnnouncedAmount(change);
    std::int64_t current = GetAttribute(code);
    // Only the part of the change the bounds allow is told; a value already
    // beyond a bound allows nothing in that direction.
    if (a > 0) {
        std::int64_t room = std::int64_t{AttributeMaximum(code)} - current;
        a = std::min(a, std::max<std::int64_t>(room, 0));
    } else {
        std::int64_t room = std::int64_t{AttributeMinimum(code)} - current;
        a = std::max(a, std::min<std::int64_t>(room, 0));
    }
    if (a == 0) return;
    std::string amount = std::to_string(a < 0 ? -a : a);
    std::string line = GetName();
    // HPT has its own wounded or healed wording; other codes use the display name with lowered or
    // raised.
    if (code == "HPT")
        line += Cp(a < 0 ? " zraněn za " : " vyléčen za ") + amount;
    else
        line += ": " + AttributeDisplayName(code) + Cp(a < 0 ? " snížena o " : "  zvýšena o  ") +
                amount;
    Say(line);
}

std::int32_t TBytost::EvaluateAttributeExpression(std::string_view expression) const {
    return EvaluateExpression(
        expression, [this](std::string_view code) { return GetAttribute(code); }, Rolls());
}

// The expression is evaluated on effective attributes. A positive result is subtracted and any
// other result adds its magnitude: 7 gives "HPT-7", -3 gives "HPT+3".
void TBytost::Harm(std::string_view expression, std::string_view code) {
    std::int64_t value = EvaluateAttributeExpression(expression);
    std::string change(code);
    change += value > 0 ? "-" : "+";
    change += std::to_string(value > 0 ? value : -value);
    SetAttribute(change, true);
}

// Compares the stored value, so fight and influence modifiers do not count in conditions.
bool TBytost::CompareAttribute(std::string_view test) const {
    return CompareAttributeValue(test, GetBaseAttribute(test.substr(0, 3)));
}

// Only influences that still have an instance and have not expired add their bonuses.
std::string TBytost::GetAttackBonuses() const {
    std::string bonuses;
    for (const InfluenceEntry& e : Influences)
        if (e.instance && !e.expired) AppendListPiece(bonuses, e.instance->GetAttackBonus());
    return bonuses;
}

// With no weapon bonus the text ends in a comma.
std::string TBytost::GetAttackSpec() const {
    return GetProperty("WeaponStrength") + "," + WeaponBonus;
}

bool TBytost::IsRanged() const {
    return ToLower(GetProperty("Range")) == "long";
}

// The creature's own AfterHit runs first, then each influence's AfterHit.
void TBytost::RunAfterHit() {
    auto keepAlive = weak_from_this().lock();
    RunEventScript(*this, "AfterHit");
    // Taken before the scripts run: what they add waits for the next hit,
    // what they remove is skipped.
    std::vector<InfluencePtr> pass;
    for (const InfluenceEntry& e : Influences)
        if (e.instance && !e.expired) pass.push_back(e.instance);
    // Carries is checked again, so an influence removed by an earlier script does not run.
    for (const InfluencePtr& v : pass)
        if (Carries(v.get())) RunEventScript(*v, "AfterHit");
}

std::string TBytost::FightStyleName() const {
    switch (FightStyle) {
        case kStyleHeadlong:
            return Cp("Bezhlavý");
        case kStyleBack:
            return Cp("Drží se vzadu");
        default:
            return Cp("Normální");
    }
}

// Each message depends on the old and new style. Moving from back to headlong says only the
// headlong line; nothing is said when the style does not change.
void TBytost::SetFightStyle(std::uint8_t style, bool announce) {
    if (announce && style != FightStyle) {
        const std::string& name = GetName();
        if (FightStyle == kStyleBack && style == kStyleNormal)
            Say(name + Cp(" se přesunuje dopředu."));
        if (style == kStyleBack) Say(name + Cp(" se přesunuje dozadu."));
        if (FightStyle == kStyleHeadlong && style == kStyleNormal)
            Say(name + Cp(" nechává bezhlavého útoku."));
        if (style == kStyleHeadlong) Say(name + Cp(" se pouští do bezhlavého útoku."));
    }
    FightStyle = style;
}

void TBytost::TakeCover() {
    Covering = true;
    Say(GetName() + Cp(" se kryje."));
}

// Only "ochromeni" and "letani" are recognised; any other effect is false.
bool TBytost::HasInfluenceEffect(std::string_view effect) const {
    std::string name = ToLower(effect);
    std::string_view property = name == "ochromeni" ? "CauseParalyse"
                                : name == "letani"  ? "CauseFlying"
                                                    : "";
    if (property.empty()) return false;
    for (const InfluenceEntry& e : Influences)
        if (e.instance && !e.expired && e.instance->IsSet(property)) return true;
    return false;
}

// A '1' anywhere in Flying, or a flying influence, makes it fly; paralysis overrides both.
bool TBytost::IsFlying() const {
    bool flies =
        GetProperty("Flying").find('1') != std::string::npos || HasInfluenceEffect("letani");
    return flies && !HasInfluenceEffect("ochromeni");
}

// The creature acts when a roll of 0..99 is below 2*SPD+40. SPD 5 acts on 0..49, half the time,
// and SPD 30 or more always acts.
bool TBytost::LosesTurn() const {
    if (!CanAct()) return true;
    return Rolls()(100) >= 2 * GetAttribute("SPD") + 40;
}

void TBytost::RunEventScript(TObjekt& owner, const std::string& action) {
    owner.RunAction(action, false);
}

// OnDeath runs before Dead is set, so the script still sees a living creature.
void TBytost::Die(bool announce) {
    // A death script that wounds the creature again must not kill it twice.
    if (Dead || dying_) return;
    auto keepAlive = weak_from_this().lock();
    dying_ = true;
    RunEventScript(*this, "OnDeath");
    dying_ = false;
    Dead = true;
    if (announce) Say(GetName() + Cp(" umírá."));
    // Without an engine, death only sets the flag.
    if (!engine_) return;
    TScenario& scenario = engine_->Scenario();
    if (Alliance == kEnemy) {
        std::int64_t pool = std::int64_t{scenario.Fight->ExperiencePool} + Attributes.Exp;
        scenario.Fight->ExperiencePool = Saturate(pool);
    }
    // Dead creatures do not come back to the location.
    if (auto here = std::dynamic_pointer_cast<TOkno>(scenario.CurrentLocation());
        here && here->GetKind() == kKindOkno)
        here->RemoveItem(Id);
    // Renames the combatant entry, so scripts no longer find the dead creature by its ID.
    scenario.Fight->MarkDead(*this);
}

// Without an engine every roll is 0.
RollBelow TBytost::Rolls() const {
    if (engine_) return EngineRolls(*engine_);
    return [](int) { return 0; };
}

void TBytost::Say(const std::string& line) {
    if (engine_) Announce(*engine_, line);
}

void TBytost::SayAlone(const std::string& line) {
    if (engine_) AnnounceAlone(*engine_, line);
}

void TBytost::SetEventParameter(const std::string& id) {
    if (engine_) engine_->Scenario().EventParamId = id;
}

}  // namespace ostrimar
