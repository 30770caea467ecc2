// The script interpreter: one per engine, shared by every (nested) run.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "rules/bytost.h"

namespace ostrimar {

class TVyhodnoceni {
  public:
    explicit TVyhodnoceni(Engine* engine) : engine_(engine) {}

    std::string ActionName;
    std::uint8_t EndState = 0;
    std::vector<std::string> Lines;
    std::vector<std::string> PendingLines;
    bool ElseFlag = false;
    bool LineNegated = false;
    bool LastResult = false;
    bool NoAction = false;
    bool FirstRun = false;
    bool FightPending = false;
    std::weak_ptr<TBytost> Caster;

    void LoadScript(const std::string& action, const std::string& script, bool firstRun);
    void Execute(bool clearText);

  private:
    Engine* engine_;
};

}  // namespace ostrimar
