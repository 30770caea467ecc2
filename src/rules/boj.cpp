#include "rules/boj.h"
#include "platform/host.h"

#include "platform/scope_flag.h"
#include "rules/druzina.h"
#include "rules/kouzla.h"
#include "rules/postava.h"
#include "rules/utok.h"
#include "scenario/engine_context.h"
#include "scenario/registry.h"
#include "scenario/scenario.h"
#include "scenario/strutil.h"

namespace ostrimar {
namespace {

bool IsCreatureOrCharacter(const TObjekt& o) {
    return o.IsOfKind(Kinds({kKindBytost, kKindPostava}));
}

// The registry's object for an ID, or null; unlike Najdi it never registers
// placeholders, which a turn played again and again would pile up.
ObjPtr Existing(EngineContext& engine, std::string_view id) {
    const TSeznamObjektu& registry = *engine.Scenario().Objects;
    int i = registry.IndexOf(id);
    return i < 0 ? nullptr : registry.At(i).object;
}

}  // namespace

std::shared_ptr<TOkno> TBoj::Location() const {
    if (!engine_) return nullptr;
    auto here = std::dynamic_pointer_cast<TOkno>(Existing(*engine_, engine_->Scenario().AktOkno));
    return here && here->GetKind() == kKindOkno ? here : nullptr;
}

std::vector<CreaturePtr> TBoj::Participants() const {
    std::vector<CreaturePtr> all;
    if (engine_) {
        const TDruzina& party = *engine_->Scenario().Party;
        for (int i = 0; i < party.Count(); ++i)
            if (auto member = party.MemberAt(i)) all.push_back(member);
    }
    for (const Combatant& c : combatants_) all.push_back(c.creature);
    return all;
}

CreaturePtr TBoj::AddCombatant(std::string_view id, ObjPtr object) {
    if (!object) {
        if (!engine_) return nullptr;
        object = engine_->Scenario().Objects->Najdi(id);
    }
    auto creature = std::make_shared<TBytost>(engine_);
    creature->Id = object->Id;
    creature->ShareDefinition(*object);
    creature->InitFromProperties();
    combatants_.push_back({std::string(id), creature});
    return creature;
}

void TBoj::KillCombatant(std::string_view id) {
    if (CreaturePtr c = FindCombatant(id, -1)) c->Die(false);
}

CreaturePtr TBoj::FindCombatant(std::string_view id, int hint) const {
    if (combatants_.empty()) return nullptr;
    // A hint outside the list counts as the first entry.
    if (hint < 0 || hint >= static_cast<int>(combatants_.size())) hint = 0;
    const Combatant& hinted = combatants_[static_cast<std::size_t>(hint)];
    if (EqualsIgnoreCase(hinted.id, id)) return hinted.creature;
    for (const Combatant& c : combatants_)
        if (EqualsIgnoreCase(c.id, id)) return c.creature;
    return nullptr;
}

void TBoj::ListCombatants(int alliance, std::vector<std::string>& list) const {
    // Allied creatures first, then the party, as the target menus list them.
    for (const Combatant& c : combatants_)
        if (!c.creature->Dead && c.creature->Alliance == alliance) list.push_back(c.id);
    if (alliance == kAlly && engine_)
        for (const auto& m : engine_->Scenario().Party->Members()) list.push_back(m.id);
}

void TBoj::MarkDead(const TBytost& creature) {
    for (Combatant& c : combatants_)
        if (c.creature.get() == &creature) c.id = kCorpseEntryName;
}

void TBoj::ClearCombatants() {
    combatants_.clear();
    running_ = false;
}

void TBoj::StartFight() {
    if (!engine_) return;
    TScenario& sc = engine_->Scenario();
    engine_->SaveGame("autosave.sav");
    ClearCombatants();
    Outcome = kFightUndecided;
    ExperiencePool = 0;
    StartCharacterId = sc.Party->ActiveCharacterId;
    stalled_ = false;

    auto here = Location();
    if (!here) return;
    // A creature's OnAply script may change the location's objects.
    const std::vector<std::string> present = here->Items;
    for (const std::string& id : present)
        if (ObjPtr o = Existing(*engine_, id); o && IsCreatureOrCharacter(*o)) AddCombatant(id, o);
    if (combatants_.empty()) return;

    running_ = true;
    ++generation_;
    TurnIndex = 0;
    // Only OnStartFight may call the fight off, not a script run before it.
    engine_->SetActionRefused(false);
    here->RunAction("OnStartFight", true);
    if (engine_->ActionRefused()) {
        running_ = false;
        return;
    }
    NextTurn();
}

void TBoj::NextTurn() {
    // A script run inside the turn loop (a round script, a death, an
    // influence) that asks for the next turn is answered by the loop
    // itself; calling it again would nest one loop per turn.
    if (inTurnLoop_) {
        turnRequested_ = true;
        return;
    }
    ScopeFlag looping(inTurnLoop_);
    PlayTurns();
}

void TBoj::AdvanceTurnIndex() {
    int total =
        (engine_ ? engine_->Scenario().Party->Count() : 0) + static_cast<int>(combatants_.size());
    if (++TurnIndex >= total) TurnIndex = 0;
}

void TBoj::PlayTurns() {
    if (!engine_) return;
    TDruzina& party = *engine_->Scenario().Party;
    // Turns are played one after the other in this loop, never by calling
    // back into it, so a long fight of creatures costs no stack.
    int visits = 0;  // participants visited since the player last had a turn
    int idle = 0;    // participants in a row that could not act at all
    for (;;) {
        if (CheckFightOver()) {
            EndFight();
            // A victory script may begin the next fight, which is then judged
            // at once; a chain of fights won at once counts against the bound.
            if (running_ && ++visits < kMaxTurnsWithoutPlayer) continue;
        }
        if (!running_) return;
        const int members = party.Count();
        const int total = members + static_cast<int>(combatants_.size());
        if (TurnIndex < 0 || TurnIndex >= total) TurnIndex = 0;
        if (total == 0 || idle >= total || visits >= kMaxTurnsWithoutPlayer) {
            Stall();
            return;
        }
        ++visits;
        const int generation = generation_;

        if (TurnIndex >= members) {
            CreaturePtr c = combatants_[static_cast<std::size_t>(TurnIndex - members)].creature;
            const bool couldAct = c->CanAct() && c->Alliance != kNeutral;
            CreatureTurn();
            idle = couldAct ? 0 : idle + 1;
            // A script of the turn began another fight: it starts from its own beginning.
            if (generation != generation_) {
                visits = idle = 0;
                continue;
            }
            AdvanceTurnIndex();
            continue;
        }

        auto member = party.MemberAt(TurnIndex);
        if (!member || member->LosesTurn()) {
            // A member that could act but was too slow keeps the fight going.
            idle = member && member->CanAct() ? 0 : idle + 1;
            AdvanceTurnIndex();
            continue;
        }
        turnRequested_ = false;
        const bool began = BeginCharacterTurn();
        if (generation != generation_) {
            visits = idle = 0;
            continue;
        }
        AdvanceTurnIndex();
        // Unless a script of the round passed the turn on, the player is on.
        if (began && (!turnRequested_ || !running_)) return;
        idle = 0;
    }
}

void TBoj::Stall() {
    stalled_ = true;
    engine_->Output(Cp("*Nikdo nemůže jednat*"), false);
    engine_->ShowMainMenu();
}

bool TBoj::BeginCharacterTurn() {
    FightRoundEvents();
    TDruzina& party = *engine_->Scenario().Party;
    // The round's scripts may have changed the party or ended the fight.
    if (!running_ || TurnIndex >= party.Count()) return false;
    auto member = party.MemberAt(TurnIndex);
    // A member felled by the round's events (a poison tick) plays no turn, as a creature would not.
    if (!member || member->Dead) return false;
    party.ActiveCharacterId = party.Members()[static_cast<std::size_t>(TurnIndex)].id;
    member->Covering = false;
    stalled_ = false;

    engine_->BeginFightTurnOutput();
    engine_->Output(Cp("*Na řadě ") + member->GetName() + "*", false);
    engine_->ShowMainMenu();
    return true;
}

void TBoj::CreatureTurn() {
    const int index = TurnIndex - engine_->Scenario().Party->Count();
    if (index < 0 || index >= static_cast<int>(combatants_.size())) return;
    CreaturePtr c = combatants_[static_cast<std::size_t>(index)].creature;
    if (c->LosesTurn() || c->Alliance == kNeutral) return;
    FightRoundEvents();
    // The round's scripts may have ended the fight or killed the creature.
    if (!running_ || c->Dead) return;
    if (ChooseSpellToCast(*engine_, *c)) return;
    if (TargetChoice t = ChooseEnemyTarget(*c, nullptr); t.target) {
        ReceiveAttack(*t.target, *c);
        return;
    }
    if (c->FightStyle == kStyleBack) {
        c->SetFightStyle(kStyleNormal, false);
        TargetChoice fromFront = ChooseEnemyTarget(*c, nullptr);
        c->SetFightStyle(kStyleBack, false);
        if (fromFront.target && engine_->Host().RandomBelow(10) <= 8) {
            c->SetFightStyle(kStyleNormal, true);
            return;
        }
    }
    c->TakeCover();
}

void TBoj::FightRoundEvents() {
    if (auto here = Location()) here->RunAction("OnFigthRound", false);
    // Taken after the script, which may bring reinforcements; combatants first.
    std::vector<CreaturePtr> everyone;
    for (const Combatant& c : combatants_) everyone.push_back(c.creature);
    const TDruzina& party = *engine_->Scenario().Party;
    for (int i = 0; i < party.Count(); ++i)
        if (auto m = party.MemberAt(i)) everyone.push_back(m);
    for (const CreaturePtr& c : everyone) c->TickInfluences(false);
    for (const CreaturePtr& c : everyone) c->PurgeExpiredInfluences();
}

bool TBoj::CheckFightOver() {
    if (!running_) return false;
    bool enemyLeft = false;
    for (const Combatant& c : combatants_)
        if (!c.creature->Dead && c.creature->Alliance == kEnemy) enemyLeft = true;
    if (!enemyLeft) Outcome = kFightWon;
    bool anyoneStanding = false;
    const TDruzina& party = *engine_->Scenario().Party;
    for (int i = 0; i < party.Count(); ++i)
        if (auto m = party.MemberAt(i); m && !m->Dead) anyoneStanding = true;
    if (!anyoneStanding) Outcome = kFightLost;
    return Outcome != kFightUndecided;
}

void TBoj::EndFight() {
    running_ = false;
    stalled_ = false;
    ClearCombatants();
    TScenario& sc = engine_->Scenario();
    TDruzina& party = *sc.Party;
    const int members = party.Count();
    std::vector<std::shared_ptr<TPostava>> everyone;
    for (int i = 0; i < members; ++i)
        if (auto m = party.MemberAt(i)) everyone.push_back(m);
    const std::int32_t share = members > 0 ? static_cast<std::int32_t>(RoundHalfEven(
                                                 static_cast<double>(ExperiencePool) / members))
                                           : 0;
    for (const auto& m : everyone) {
        m->FightModifiers.clear();
        m->WeaponBonus.clear();
        m->EndFightInfluences();
        m->LastAttacker.reset();
        if (m->Dead) {
            m->Dead = false;
            m->Attributes.Hpt = 1;
        } else {
            m->GainExperience(share, true);
        }
    }

    auto here = Location();
    if (here) {
        std::erase_if(here->Items, [&](const std::string& id) {
            ObjPtr o = Existing(*engine_, id);
            return o && IsCreatureOrCharacter(*o) && o->GetProperty("DeathAfterFight") == "1";
        });
    }

    if (Outcome == kFightLost) {
        engine_->ShowMenu("ProhraVBojiMenu");
        return;
    }
    if (!StartCharacterId.empty()) party.SetActiveCharacter(StartCharacterId);
    if (here) here->RunAction("OnWinFight", true);
    if (!engine_->MenuIs("Wait")) engine_->ShowMainMenu();
}

bool TBoj::CharacterAttacks(const CreaturePtr& target) {
    if (!engine_ || !target) return false;
    // While nobody can act, choosing an attack only lets the fight go on.
    if (stalled_) return true;
    auto active = engine_->Scenario().ActiveCharacter();
    if (!active || !active->CanAttack(*target, nullptr, true)) return false;
    ReceiveAttack(*target, *active);
    return true;
}

int TBoj::DominantSide() const {
    int allies = 0, enemies = 0;
    auto atFront = [](const TBytost& b) { return b.CanAct() && b.FightStyle != kStyleBack; };
    if (engine_) {
        const TDruzina& party = *engine_->Scenario().Party;
        for (int i = 0; i < party.Count(); ++i)
            if (auto m = party.MemberAt(i); m && atFront(*m)) ++allies;
    }
    for (const Combatant& c : combatants_) {
        if (!atFront(*c.creature)) continue;
        if (c.creature->Alliance == kAlly) ++allies;
        if (c.creature->Alliance == kEnemy) ++enemies;
    }
    int side = kNeutral;
    if (allies == 0 || enemies - allies >= 2) side = kEnemy;
    if (enemies == 0 || allies - enemies >= 2) side = kAlly;
    return side;
}

void TBoj::ApplyToGroup(std::string_view action, std::string_view group,
                        std::string_view argument) {
    std::vector<CreaturePtr> targets;
    if (group == "allallies") {
        if (engine_) {
            const TDruzina& party = *engine_->Scenario().Party;
            for (int i = 0; i < party.Count(); ++i)
                if (auto m = party.MemberAt(i)) targets.push_back(m);
        }
    } else if (group == "allenemies") {
        for (const Combatant& c : combatants_) targets.push_back(c.creature);
    } else {
        targets = Participants();
    }
    ObjPtr source;
    if (action == "influence" && engine_) source = engine_->Scenario().Objects->Najdi(argument);
    for (const CreaturePtr& t : targets) {
        if (action == "setattrib") {
            t->SetAttributes(argument, true);
        } else if (action == "changeattrib" || action == "changeattribfight") {
            t->AddFightModifier(argument);
        } else if (action == "harm") {
            std::size_t hash = argument.find('#');
            if (hash == std::string_view::npos) return;
            t->Harm(argument.substr(0, hash), argument.substr(hash + 1));
        } else if (action == "influence" && source) {
            ApplyInfluences(*source, t.get());
        }
    }
}

int TBoj::ScoreTarget(TBytost& attacker, TBytost& target) {
    IHost& host = engine_->Host();
    const int i = attacker.GetAttribute("INT");
    int b = 21 - i;
    if (b <= 0) b = 1;
    int score = host.RandomBelow(b);
    if (target.Dead) score -= 10000;
    if (target.Alliance == attacker.Alliance) score -= 1000;
    if (attacker.LastAttacker.lock().get() == &target) score += 30 - host.RandomBelow(b);
    if (target.GetAttribute("HPT") <= 5) score += i;
    if (target.IsRanged()) score += host.RandomBelow(i);
    if (target.GetAttribute("MPT") >= 5) score += host.RandomBelow(i);
    return score;
}

TargetChoice TBoj::ChooseEnemyTarget(TBytost& attacker, const TObjekt* spell) {
    TargetChoice best;
    bool found = false;
    for (const CreaturePtr& candidate : Participants()) {
        if (!attacker.CanAttack(*candidate, spell, false)) continue;
        std::int64_t score = ScoreTarget(attacker, *candidate);
        if (spell) {
            if (!IsValidSpellTarget(attacker, *spell, *candidate)) score -= 2000;
            score -= 30 * candidate->CountInfluences(spell->GetProperty("InfluenceOn"));
            std::string off = spell->GetProperty("InfluenceOff");
            if (!off.empty()) score += 100 * candidate->CountInfluences(off) - 50;
        }
        // However keen, a creature never turns on its own side (nor itself).
        if (candidate->Alliance == attacker.Alliance) continue;
        if (!found || score > best.score) {
            best = {candidate, score};
            found = true;
        }
    }
    if (!found || best.score <= -990) return {};
    return best;
}

}  // namespace ostrimar
