/*
 * Keeps the game's objects in insertion order with a case-insensitive index from ID to position,
 * and resolves every lookup to some object. entries_ holds ID and object pairs. slots_ is an
 * open-addressing table of entry index plus one, where zero means empty; it is probed linearly
 * from a case-folded FNV-1a hash and kept at most half full, so every probe ends. When entries
 * share an ID only the first is indexed, and a deletion rebuilds the whole index because positions
 * shift. Najdi falls back to SysItemUnknown and then to a SysObjectUnknown placeholder, and
 * NajdiOkno, NajdiKonst and CopyStrings dereference its result without a null check.
 */
#include "scenario/registry.h"

#include "scenario/engine_context.h"
#include "scenario/scenario.h"
#include "scenario/strutil.h"

namespace ostrimar {

TSeznamObjektu::TSeznamObjektu(EngineContext* engine) : engine_(engine) {}

namespace {

// FNV-1a over the upper-cased bytes: IDs that differ only in case hash alike.
std::uint64_t FoldedHash(std::string_view id) {
    // The 64-bit FNV-1a offset basis and prime; upper-casing each byte first makes "abc" and "ABC"
    // hash alike, as Probe's case-insensitive comparison needs.
    std::uint64_t h = 1469598103934665603ull;
    for (char c : id) {
        h ^= UpperByte(static_cast<unsigned char>(c));
        h *= 1099511628211ull;
    }
    return h;
}

}  // namespace

std::size_t TSeznamObjektu::Probe(std::string_view id, std::uint64_t hash) const {
    // The slot count is a power of two, so masking picks a slot; the loop ends because the
    // half-full rule always leaves an empty slot.
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        std::uint32_t slot = slots_[i];
        if (slot == 0 || EqualsIgnoreCase(entries_[slot - 1].id, id)) return i;
    }
}

void TSeznamObjektu::GrowIndex(std::size_t wanted) {
    // The smallest power of two from 64 up that is at least twice the wanted count: wanted 10
    // gives 64, wanted 40 gives 128.
    std::size_t size = 64;
    while (size < wanted * 2) size *= 2;
    // The index never shrinks.
    if (size <= slots_.size()) return;
    slots_.assign(size, 0);
    indexed_ = 0;
    for (std::size_t i = 0; i < entries_.size(); ++i) IndexEntry(i);
}

void TSeznamObjektu::IndexEntry(std::size_t entry) {
    // Keeps the table at most half full: with 64 slots the 32nd distinct ID still fits and the
    // 33rd grows it; an empty table grows to 64 on the first entry.
    if ((indexed_ + 1) * 2 > slots_.size()) {
        GrowIndex(indexed_ + 1);  // re-indexes every entry, this one included
        return;
    }
    std::size_t i = Probe(entries_[entry].id, FoldedHash(entries_[entry].id));
    // A later entry with the same ID stays in entries_ but is not indexed, so indexed_ counts
    // distinct IDs only.
    if (slots_[i] != 0) return;  // the first entry with this ID wins
    slots_[i] = static_cast<std::uint32_t>(entry + 1);
    ++indexed_;
}

void TSeznamObjektu::AddObjekt(ObjPtr object) {
    if (!object) return;
    entries_.push_back({object->Id, std::move(object)});
    IndexEntry(entries_.size() - 1);
}

void TSeznamObjektu::Reserve(std::size_t more) {
    entries_.reserve(entries_.size() + more);
    GrowIndex(entries_.size() + more);
}

void TSeznamObjektu::DelObjekt(std::string_view id) {
    int i = IndexOf(id);
    if (i < 0) return;
    // Erasing shifts later positions down, so the stored indexes are stale; the rebuild also
    // indexes a same-ID entry that the deleted one had shadowed.
    entries_.erase(entries_.begin() + i);
    RebuildIndex();
}

void TSeznamObjektu::RebuildIndex() {
    slots_.assign(slots_.size(), 0);
    indexed_ = 0;
    for (std::size_t i = 0; i < entries_.size(); ++i) IndexEntry(i);
}

int TSeznamObjektu::IndexOf(std::string_view id) const {
    // Before the first AddObjekt or Reserve there are no slots, so every ID is unknown.
    if (slots_.empty()) return -1;
    std::uint32_t slot = slots_[Probe(id, FoldedHash(id))];
    return slot == 0 ? -1 : static_cast<int>(slot - 1);
}

ObjPtr TSeznamObjektu::Najdi(std::string_view id) {
    if (int i = IndexOf(id); i >= 0) return entries_[static_cast<std::size_t>(i)].object;
    // An empty ID, or a registry without an engine, falls back without a warning.
    if (id != "SysItemUnknown") {
        if (engine_ && !id.empty()) engine_->Warn("unknown ID '" + std::string(id) + "'");
        return Najdi("SysItemUnknown");
    }
    // Failed lookups share a placeholder nobody has touched, so a script that
    // keeps looking up a missing ID does not grow the registry (and the save)
    // without bound; one that was changed keeps its changes to itself.
    if (placeholder_ && !entries_.empty() && entries_.back().object == placeholder_ &&
        placeholder_->Id == "SysObjectUnknown" && placeholder_->RunMarks.empty() &&
        placeholder_->DisplayName == placeholderName_ &&
        placeholder_->PropertyText() == placeholderText_)
        return placeholder_;
    return VytvorNeznamyObjekt();
}

std::shared_ptr<TOkno> TSeznamObjektu::NajdiOkno(std::string_view id) {
    ObjPtr o = Najdi(id);
    // Null both when the kind is not a location and when the object is not a TOkno.
    return o->GetKind() == kKindOkno ? std::dynamic_pointer_cast<TOkno>(o) : nullptr;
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
    } else if (text == "D" || text == "S1" || text == "W") {
        result = engine_->ReferenceObject(text);
    }
    // Reached for any other text, or when ReferenceObject gives nothing.
    if (!result) result = Najdi(text);
    // Unlike Najdi, this needs engine_ set; a creature is swapped for the engine's combatant for
    // it.
    if (result->GetKind() == kKindBytost) return engine_->CombatantFor(result);
    return result;
}

void TSeznamObjektu::Vycisti() {
    // An object that a running script still holds stays alive until the
    // script lets go of it; the registry forgets it at once.
    entries_.clear();
    placeholder_.reset();
    // The slot count is kept, so a reload of similar size does not regrow the index.
    slots_.assign(slots_.size(), 0);
    indexed_ = 0;
    // placeholder_ was reset above, so this creates a fresh placeholder.
    PridejSystemovePolozky();
}

void TSeznamObjektu::PridejSystemovePolozky() {
    VytvorNeznamyObjekt();
    if (engine_) engine_->AddBuiltinMenuItems(*this);
}

ObjPtr TSeznamObjektu::VytvorNeznamyObjekt() {
    auto o = std::make_shared<TObjekt>(engine_);
    o->Id = "SysObjectUnknown";
    o->SetProperties({Cp("<Name>Neznámý objekt</Name>")});
    o->InitFromProperties();
    AddObjekt(o);
    placeholder_ = o;
    // The baseline against which Najdi judges whether the placeholder is still untouched.
    placeholderText_ = o->PropertyText();
    placeholderName_ = o->DisplayName;
    return o;
}

void TSeznamObjektu::CopyStrings(KindSet kinds, const std::vector<std::string>& source,
                                 std::vector<std::string>& destination) {
    // Appends without clearing destination; an unknown ID goes through Najdi, so it warns and is
    // tested as its fallback object.
    for (const std::string& id : source)
        if (Najdi(id)->IsOfKind(kinds)) destination.push_back(id);
}

}  // namespace ostrimar
