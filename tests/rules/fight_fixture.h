// What the tests of attacks, fights and spells share: an engine whose
// generator can be made to begin with the rolls a case needs, and scripts
// run as the scenario runs them.
#pragma once

#include <functional>
#include <string>

#include "rules_fixture.h"
#include "script/vyhodnoceni.h"
#include "session/hlavnimenu.h"

namespace ostrimar::test {

class FightTest : public RulesTest {
  protected:
    // Restarts the engine with the first seed whose rolls begin as `wanted`
    // says; a scenario must be loaded after it.
    void RestartWithRolls(const std::function<bool(IHost&)>& wanted) {
        for (std::uint32_t seed = 1; seed < 100000; ++seed) {
            HeadlessHost probe(folder.Path(), seed);
            if (wanted(probe)) {
                Restart(seed);
                return;
            }
        }
        FAIL() << "no seed begins with these rolls";
    }

    // Runs a script (UTF-8) as an event of the game.
    void RunScript(const std::string& utf8) {
        engine->Interpreter().LoadScript("Test", Cp(utf8), true);
        engine->Interpreter().Execute(false);
    }

    // The party's members by ID, in order.
    void Join(std::initializer_list<const char*> ids) {
        for (const char* id : ids) Party().AddMember(id);
        if (Party().ActiveCharacterId.empty() && ids.size() > 0)
            Party().SetActiveCharacter(*ids.begin());
    }

    std::shared_ptr<TPostava> Member(const std::string& id) { return Reg().NajdiPostavu(id); }
    std::string MenuName() const { return engine->Menu().MenuName; }
    std::vector<std::string> MenuRows() const {
        std::vector<std::string> rows;
        for (const std::string& r : engine->Model().Menu().Rows()) rows.push_back(Cp1250ToUtf8(r));
        return rows;
    }
    // How many lines of the text pane contain `utf8`.
    int PaneCount(const std::string& utf8) const {
        int n = 0;
        for (const std::string& line : Pane())
            if (line.find(utf8) != std::string::npos) ++n;
        return n;
    }
};

}  // namespace ostrimar::test
