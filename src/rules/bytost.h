// Creatures: any being that can fight, be harmed, carry influences and cast
// spells. Player characters derive from it.
#pragma once

#include <memory>

#include "scenario/objekt.h"

namespace ostrimar {

class TBytost : public TObjekt {
public:
    using TObjekt::TObjekt;

    void InitFromProperties() override;
};

using CreaturePtr = std::shared_ptr<TBytost>;

}  // namespace ostrimar
