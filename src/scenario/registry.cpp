#include "scenario/registry.h"

#include "engine.h"
#include "rules/boj.h"
#include "rules/druzina.h"
#include "rules/postava.h"
#include "scenario/builtin_items.h"
#include "scenario/scenario.h"
#include "scenario/strutil.h"
#include "script/vyhodnoceni.h"
#include "ui/hlavnimenu.h"

namespace ostrimar {

TSeznamObjektu::TSeznamObjektu(Engine* engine) : engine_(engine) {}

void TSeznamObjektu::AddObjekt(ObjPtr object) {
    if (!object) return;
    index_.try_emplace(ToUpper(object->Id), entries_.size());
    entries_.push_back({object->Id, std::move(object)});
}

void TSeznamObjektu::Reserve(std::size_t more) {
    entries_.reserve(entries_.size() + more);
    index_.reserve(index_.size() + more);
}

void TSeznamObjektu::DelObjekt(std::string_view id) {
    int i = IndexOf(id);
    if (i < 0) return;
    entries_.erase(entries_.begin() + i);
    RebuildIndex();
}

void TSeznamObjektu::RebuildIndex() {
    index_.clear();
    for (std::size_t i = 0; i < entries_.size(); ++i)
        index_.try_emplace(ToUpper(entries_[i].id), i);
}

int TSeznamObjektu::IndexOf(std::string_view id) const {
    auto it = index_.find(ToUpper(id));
    return it == index_.end() ? -1 : static_cast<int>(it->second);
}

ObjPtr TSeznamObjektu::Najdi(std::string_view id) {
    if (int i = IndexOf(id); i >= 0) return entries_[static_cast<std::size_t>(i)].object;
    if (id != "SysItemUnknown") return Najdi("SysItemUnknown");
    return VytvorNeznamyObjekt();
}

std::shared_ptr<TOkno> TSeznamObjektu::NajdiOkno(std::string_view id) {
    ObjPtr o = Najdi(id);
    return o->GetKind() == kKindOkno ? std::dynamic_pointer_cast<TOkno>(o) : nullptr;
}

std::shared_ptr<TPostava> TSeznamObjektu::NajdiPostavu(std::string_view id) {
    ObjPtr o = Najdi(id);
    return o->GetKind() == kKindPostava ? std::dynamic_pointer_cast<TPostava>(o) : nullptr;
}

ObjPtr TSeznamObjektu::NajdiKonst(std::string_view text) {
    ObjPtr result;
    TScenario& sc = engine_->Scenario();
    if (text == "A") {
        result = Najdi(sc.AktOkno);
    } else if (text == "B") {
        result = Najdi(sc.PredchOkno);
    } else if (text == "%1") {
        result = Najdi(sc.EventParamId);
    } else if (text == "D") {
        result = sc.Party->GetActiveCharacter();
    } else if (text == "S1") {
        result = engine_->Menu().Subject.lock();
    } else if (text == "W") {
        result = engine_->Interpreter().Caster.lock();
    }
    if (!result) result = Najdi(text);
    if (sc.Fight->Running() && result->GetKind() == kKindBytost)
        return sc.Fight->FindCombatant(result->Id, engine_->Menu().PeekSelection());
    return result;
}

void TSeznamObjektu::Vycisti() {
    // An object that a running script still holds stays alive until the
    // script lets go of it; the registry forgets it at once.
    entries_.clear();
    index_.clear();
    PridejSystemovePolozky();
}

void TSeznamObjektu::PridejSystemovePolozky() {
    VytvorNeznamyObjekt();
    AddBuiltinMenuItems(*this, engine_);
}

ObjPtr TSeznamObjektu::VytvorNeznamyObjekt() {
    auto o = std::make_shared<TObjekt>(engine_);
    o->Id = "SysObjectUnknown";
    o->SetProperties({Cp("<Name>Neznámý objekt</Name>")});
    o->InitFromProperties();
    AddObjekt(o);
    return o;
}

void TSeznamObjektu::CopyStrings(KindSet kinds, const std::vector<std::string>& source,
                                 std::vector<std::string>& destination) {
    for (const std::string& id : source)
        if (Najdi(id)->IsOfKind(kinds)) destination.push_back(id);
}

}  // namespace ostrimar
