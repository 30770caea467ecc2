// Influences: timed or lasting effects on a creature (a blessing, a poison,
// paralysis, flight). The scenario defines each once; every creature that
// receives one carries its own instance with private counters.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "scenario/objekt.h"

namespace ostrimar {

// The ID an expired entry carries until it is purged: it is no longer found
// under its own ID.
inline constexpr std::string_view kExpiredInfluenceId = "NoInfluence";

class TVliv : public TObjekt {
  public:
    using TObjekt::TObjekt;

    std::int32_t Stacks = 1;
    // Ticks left until expiry, until the next Cyklus script; -1: never.
    std::int32_t ExpireCounter = -1;
    std::int32_t IntervalCounter = -1;

    void InitFromProperties() override;

    // IfUsing, respectively AttackBonus, once per stack, joined by ",".
    std::string GetModifiers() const;
    std::string GetAttackBonus() const;
    // One tick of the counters, running OnExpired and Cyklus when they come
    // due; true when the influence expired. Scripts run through the
    // carrier's event dispatch when there is a carrier.
    bool Tick(TBytost* carrier);

    // A property that is exactly "1" (Multiply, ToFightEnd, CauseParalyse, ...).
    bool IsSet(std::string_view property) const { return GetProperty(property) == "1"; }

  private:
    std::string Repeated(std::string_view property) const;
};

using InfluencePtr = std::shared_ptr<TVliv>;

// One influence a creature carries. An ID that named no object, or one
// restored from a saved game, has no instance: it is only a name.
struct InfluenceEntry {
    std::string id;
    InfluencePtr instance;
    bool expired = false;
};

// Adds the object's InfluenceOn, then takes one stack of each InfluenceOff
// and all of each InfluenceAllOff; nothing when the target is no creature.
void ApplyInfluences(const TObjekt& object, TObjekt* target);

// Appends a piece to a comma-separated list, skipping empty pieces.
void AppendListPiece(std::string& list, std::string_view piece);

}  // namespace ostrimar
