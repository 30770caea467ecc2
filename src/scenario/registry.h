// The object registry: every game object of the loaded scenario under its
// ID, after the engine's built-in menu items. Lookups never fail: an unknown
// ID yields a placeholder object.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "scenario/objekt.h"

namespace ostrimar {

class TPostava;

class TSeznamObjektu {
  public:
    struct Entry {
        std::string id;
        ObjPtr object;
    };

    explicit TSeznamObjektu(EngineContext* engine);

    void AddObjekt(ObjPtr object);
    void DelObjekt(std::string_view id);
    // Never null: an unknown ID gives the placeholder: the scenario's
    // "SysItemUnknown", else the newest "SysObjectUnknown" while it is the
    // registry's last entry and nothing has changed it, else a new one.
    ObjPtr Najdi(std::string_view id);
    std::shared_ptr<TOkno> NajdiOkno(std::string_view id);
    // A player character; built where the rules' character type is known.
    template <class Character = TPostava>
    std::shared_ptr<Character> NajdiPostavu(std::string_view id) {
        ObjPtr o = Najdi(id);
        return o->GetKind() == kKindPostava ? std::dynamic_pointer_cast<Character>(o) : nullptr;
    }
    // Reference constants A, B, %1, D, S1, W, else an ID; may be null only for
    // a creature that takes no part in a running fight.
    ObjPtr NajdiKonst(std::string_view text);
    void Vycisti();
    void PridejSystemovePolozky();
    ObjPtr VytvorNeznamyObjekt();
    void CopyStrings(KindSet kinds, const std::vector<std::string>& source,
                     std::vector<std::string>& destination);

    // Room for this many more entries (loading knows roughly how many come).
    void Reserve(std::size_t more);

    int Count() const { return static_cast<int>(entries_.size()); }
    const Entry& At(int i) const { return entries_[static_cast<std::size_t>(i)]; }
    const std::vector<Entry>& Entries() const { return entries_; }
    // Index of the first entry with this ID (case ignored), -1 when absent.
    int IndexOf(std::string_view id) const;

  private:
    void RebuildIndex();
    // The slot of an ID in the index: where it is, or the free slot it would take.
    std::size_t Probe(std::string_view id, std::uint64_t hash) const;
    void IndexEntry(std::size_t entry);
    void GrowIndex(std::size_t wanted);

    EngineContext* engine_;
    std::vector<Entry> entries_;
    // Open addressing over the case-folded IDs: each slot holds the
    // position of the first entry with that ID, plus one (0: empty). One
    // flat array keeps a large scenario's lookups cheap.
    std::vector<std::uint32_t> slots_;
    std::size_t indexed_ = 0;
    // The newest placeholder and its state when made, to tell whether a
    // script has changed it since.
    ObjPtr placeholder_;
    std::string placeholderText_;
    std::string placeholderName_;
};

}  // namespace ostrimar
