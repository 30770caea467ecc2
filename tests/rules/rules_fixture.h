// What the tests of creatures, characters and the party share: creatures
// whose event scripts are seen by the test, and an engine with a loaded
// scenario.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "rules/boj.h"
#include "rules/bytost.h"
#include "rules/druzina.h"
#include "rules/postava.h"
#include "support/fixture.h"

namespace ostrimar::test {

// A creature whose event scripts are recorded instead of run: "owner:action"
// for each script that exists. The hook stands where the script would run,
// so a test can do what a script would (add or remove influences, wound).
template <class Base>
class Scripted : public Base {
  public:
    using Base::Base;
    std::vector<std::string> runs;
    std::function<void(TObjekt& owner, const std::string& action)> onScript;

    void RunEventScript(TObjekt& owner, const std::string& action) override {
        if (owner.GetProperty(action).empty()) return;
        runs.push_back(owner.Id + ":" + action);
        if (onScript) onScript(owner, action);
    }
};

using ScriptedCreature = Scripted<TBytost>;
using ScriptedCharacter = Scripted<TPostava>;

class RulesTest : public EngineTest {
  protected:
    // A creature of type T built from UTF-8 property lines ("\n" between them).
    template <class T>
    std::shared_ptr<T> Make(const std::string& id, const std::string& utf8Properties = "") {
        auto creature = std::make_shared<T>(engine.get());
        creature->Id = id;
        creature->SetProperties(SplitLines(Cp(utf8Properties)));
        creature->InitFromProperties();
        return creature;
    }
    // The same, registered, so that the party can take it.
    template <class T>
    std::shared_ptr<T> MakeRegistered(const std::string& id,
                                      const std::string& utf8Properties = "") {
        auto creature = Make<T>(id, utf8Properties);
        Reg().AddObjekt(creature);
        return creature;
    }

    TDruzina& Party() { return *Sc().Party; }
    TBoj& Fight() { return *Sc().Fight; }

    // The text pane in UTF-8.
    std::vector<std::string> Pane() const {
        std::vector<std::string> out;
        for (const std::string& line : engine->Model().Text().Lines()) out.push_back(Cp1250ToUtf8(line));
        return out;
    }
    std::vector<std::string> InfluenceIds(const TBytost& creature) const {
        std::vector<std::string> ids;
        for (const InfluenceEntry& e : creature.Influences) ids.push_back(e.id);
        return ids;
    }
};

using Texts = std::vector<std::string>;

}  // namespace ostrimar::test
