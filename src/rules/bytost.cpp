#include "rules/bytost.h"

namespace ostrimar {

void TBytost::InitFromProperties() { TObjekt::InitFromProperties(); }

}  // namespace ostrimar
