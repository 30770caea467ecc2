#include "script/vyhodnoceni.h"

#include "scenario/strutil.h"

namespace ostrimar {

void TVyhodnoceni::LoadScript(const std::string& action, const std::string& script, bool firstRun) {
    NoAction = false;
    ActionName = action;
    Lines = SplitLines(script);
    FirstRun = firstRun;
}

void TVyhodnoceni::Execute(bool) {
    EndState = 0;
}

}  // namespace ostrimar
