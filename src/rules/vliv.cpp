/*
 * Influences and the creature-side bookkeeping for them. AddInfluence builds a private TVliv that
 * shares a registered definition, runs its OnAply script and only then appends the entry.
 * TickInfluences advances counters according to ExpireType and marks expired entries instead of
 * erasing them, so scripts run mid-pass cannot invalidate the list. PurgeExpiredInfluences later
 * removes the marked entries. A Multiply influence stacks, and each stack repeats its modifiers
 * and bonuses.
 */
#include "rules/vliv.h"

#include <algorithm>

#include "rules/boj.h"
#include "rules/bytost.h"
#include "scenario/cykl_sett.h"
#include "scenario/engine_context.h"
#include "scenario/registry.h"
#include "scenario/scenario.h"
#include "scenario/strutil.h"

namespace ostrimar {

void AppendListPiece(std::string& list, std::string_view piece) {
    if (piece.empty()) return;
    // "" plus "A" gives "A", and "A" plus "B" gives "A,B".
    if (!list.empty()) list += ',';
    list += piece;
}

void TVliv::InitFromProperties() {
    TObjekt::InitFromProperties();
    // Missing or unparsable counters become -1, which Tick never decrements, so they never come
    // due.
    ExpireCounter = ParseIntOr(GetProperty("Expire"), -1);
    IntervalCounter = ParseIntOr(GetProperty("Interval"), -1);
}

std::string TVliv::Repeated(std::string_view property) const {
    std::string piece = GetProperty(property);
    std::string list;
    if (piece.empty()) return list;
    // Three stacks of IfUsing "STR+1" give "STR+1,STR+1,STR+1"; zero or fewer stacks give an empty
    // list.
    for (std::int32_t i = 0; i < Stacks; ++i) AppendListPiece(list, piece);
    return list;
}

std::string TVliv::GetModifiers() const {
    return Repeated("IfUsing");
}
std::string TVliv::GetAttackBonus() const {
    return Repeated("AttackBonus");
}

bool TVliv::Tick(TBytost* carrier) {
    // The scripts below may drop this instance from its carrier.
    auto keepAlive = weak_from_this().lock();
    auto run = [&](const std::string& action) {
        if (carrier)
            carrier->RunEventScript(*this, action);
        else
            RunAction(action, false);
    };
    // Only positive counters count down, so an Expire of 1 reaches 0 and expires on the first
    // tick.
    if (ExpireCounter > 0) --ExpireCounter;
    if (IntervalCounter > 0) --IntervalCounter;
    bool expired = ExpireCounter == 0;
    // OnExpired runs before any Cyklus due on the same tick.
    if (expired) run("OnExpired");
    if (IntervalCounter == 0) {
        if (engine_) engine_->Scenario().EventParamId = carrier ? carrier->Id : std::string();
        run("Cyklus");
        // Reloaded after each firing: an Interval of 3 fires on every third tick.
        IntervalCounter = ParseIntOr(GetProperty("Interval"), -1);
    }
    return expired;
}

void ApplyInfluences(const TObjekt& object, TObjekt* target) {
    auto* creature = dynamic_cast<TBytost*>(target);
    if (!creature) return;
    // The creature is held alive while OnAply scripts run. All additions happen before any
    // removal, and InfluenceAllOff drops every stack rather than one.
    auto keepAlive = creature->weak_from_this().lock();
    // Read before any OnAply script can change what the object says.
    std::string on = object.GetProperty("InfluenceOn");
    std::string off = object.GetProperty("InfluenceOff");
    std::string allOff = object.GetProperty("InfluenceAllOff");
    const CharSet comma = MakeSet(",");
    while (!on.empty()) creature->AddInfluence(TakeToken(on, comma));
    while (!off.empty()) creature->RemoveInfluence(TakeToken(off, comma), false);
    while (!allOff.empty()) creature->RemoveInfluence(TakeToken(allOff, comma), true);
}

// The influence operations of creatures.

bool TBytost::Carries(const TVliv* instance) const {
    return std::any_of(Influences.begin(), Influences.end(), [&](const InfluenceEntry& e) {
        // Expired entries stay in the list until purged but no longer count.
        return e.instance.get() == instance && !e.expired;
    });
}

std::string TBytost::InfluenceModifiers() const {
    std::string list;
    for (const InfluenceEntry& e : Influences)
        if (e.instance && !e.expired) AppendListPiece(list, e.instance->GetModifiers());
    return list;
}

void TBytost::AddInfluence(std::string_view id) {
    if (id.empty()) return;
    for (InfluenceEntry& e : Influences) {
        // A match ignores case and adds a stack only for a Multiply influence; a repeated ID never
        // runs OnAply again.
        if (!EqualsIgnoreCase(e.id, id)) continue;
        if (e.instance && e.instance->IsSet("Multiply")) ++e.instance->Stacks;
        return;
    }
    InfluencePtr instance;
    if (engine_) {
        TSeznamObjektu& registry = *engine_->Scenario().Objects;
        if (int i = registry.IndexOf(id); i >= 0) {
            const ObjPtr& source = registry.At(i).object;
            instance = std::make_shared<TVliv>(engine_);
            instance->Id = source->Id;
            // The instance shares the registered definition but gets its own counters from
            // InitFromProperties. An ID not in the registry leaves only a name entry with no
            // instance.
            instance->ShareDefinition(*source);
            instance->InitFromProperties();
        }
    }
    std::string entryId(id);
    if (instance) {
        auto keepAlive = weak_from_this().lock();
        // The creature's own ID is the event parameter for OnAply.
        SetEventParameter(Id);
        RunEventScript(*instance, "OnAply");
    }
    // Appended only now: OnAply runs before the influence counts.
    Influences.push_back({std::move(entryId), std::move(instance)});
}

void TBytost::RemoveInfluence(std::string_view id, bool all) {
    if (id.empty()) return;
    // The whole list is dropped at once, and no script runs for any entry.
    if (id == "everything" || id == "*") {
        Influences.clear();
        return;
    }
    auto it = std::find_if(Influences.begin(), Influences.end(),
                           [&](const InfluenceEntry& e) { return EqualsIgnoreCase(e.id, id); });
    if (it == Influences.end()) return;
    TVliv* v = it->instance.get();
    // Only the first matching entry is touched. Without Multiply, or with all set, it goes with
    // every stack; no script runs on removal.
    if (v && !all && v->Stacks > 1 && v->IsSet("Multiply")) {
        --v->Stacks;
        return;
    }
    Influences.erase(it);
}

bool TBytost::HasInfluence(std::string_view id) const {
    return std::any_of(Influences.begin(), Influences.end(),
                       [&](const InfluenceEntry& e) { return EqualsIgnoreCase(e.id, id); });
}

int TBytost::CountInfluences(std::string_view list) const {
    int count = 0;
    std::string rest(list);
    while (!rest.empty())
        if (HasInfluence(TakeToken(rest, MakeSet(",")))) ++count;
    return count;
}

void TBytost::TickInfluences(bool timeTick) {
    auto keepAlive = weak_from_this().lock();
    // The instances as the pass begins: a script run by a tick may add or
    // remove influences of this creature. Added ones wait for the next pass,
    // removed ones are skipped, and no position in the list is held across
    // a script.
    std::vector<InfluencePtr> pass;
    for (const InfluenceEntry& e : Influences)
        if (e.instance && !e.expired) pass.push_back(e.instance);
    for (const InfluencePtr& v : pass) {
        // Skips instances that an earlier script in this pass removed or expired.
        if (!Carries(v.get())) continue;
        bool fight = engine_ && engine_->Scenario().Fight->Running();
        std::string type = v->GetProperty("ExpireType");
        // "time" influences tick only on time ticks. "combine" ones tick on time ticks outside a
        // fight and on other ticks during a fight. Any other type is not ticked here.
        bool due = (timeTick && type == "time") || (type == "combine" && timeTick != fight);
        if (!due || !v->Tick(this)) continue;
        for (InfluenceEntry& e : Influences) {
            if (e.instance != v) continue;
            // Every entry holding this instance is renamed, so HasInfluence and RemoveInfluence no
            // longer find it until the purge.
            e.id = kExpiredInfluenceId;
            e.expired = true;
        }
    }
}

void TBytost::PurgeExpiredInfluences() {
    std::erase_if(Influences, [](const InfluenceEntry& e) { return e.expired; });
}

void TBytost::EndFightInfluences() {
    for (InfluenceEntry& e : Influences) {
        // Fight-end influences leave without OnExpired; entries already marked are purged along
        // with them.
        if (!e.instance || !e.instance->IsSet("ToFightEnd")) continue;
        e.id = kExpiredInfluenceId;
        e.expired = true;
    }
    PurgeExpiredInfluences();
}

void TBytost::CycleTick() {
    auto keepAlive = weak_from_this().lock();
    TickInfluences(true);
    PurgeExpiredInfluences();
    AttributeValues& a = Attributes;
    // No regeneration without a mana pool, with mana already full, or without an engine.
    if (a.Mmp <= 0 || a.Mpt >= a.Mmp || !engine_) return;
    // Base values out of their bounds (an edited save) could make the period
    // zero or negative; regenerate every second then rather than divide by it.
    std::int64_t period = 70 - std::int64_t{a.Int} - a.Spd / 2;
    if (period < 1) period = 1;
    // INT 20 and SPD 10 give a period of 45, so one point returns on each second number divisible
    // by 45.
    if (engine_->Scenario().Cycle->CyklusVterina % period == 0) ++a.Mpt;
}

}  // namespace ostrimar
