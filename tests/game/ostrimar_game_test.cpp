// The bundled game: its file is plain code page 1250 text with CR LF, every
// ID it names exists with the right kind, every location can be reached, and
// a new game opens with the introduction and the scenario's journal.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "e2e/runner_fixture.h"
#include "scenario/objekt.h"
#include "support/fixture.h"
#include "support/repo.h"

namespace ostrimar {
namespace {

// The file's raw bytes, with no code-page conversion.
std::string GameBytes() {
    return test::ReadFile(test::BundledGame());
}

// Every LF must follow a CR and every CR must precede an LF; ASSERT stops at the first offending
// byte and reports its offset.
TEST(BundledGameFile, IsPlainCp1250WithCrLfLineEnds) {
    std::string bytes = GameBytes();
    ASSERT_GT(bytes.size(), 1000u);
    // kScrambleMarker must not occur anywhere in the bundled file.
    EXPECT_EQ(bytes.find(kScrambleMarker), std::string::npos) << "the bundled game is not scrambled";
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n') {
            ASSERT_TRUE(i > 0 && bytes[i - 1] == '\r') << "bare LF at byte " << i;
        }
        if (bytes[i] == '\r') {
            ASSERT_TRUE(i + 1 < bytes.size() && bytes[i + 1] == '\n') << "bare CR at byte " << i;
        }
    }
    // Bytes that code page 1250 leaves undefined never occur.
    for (unsigned char c : {0x81, 0x83, 0x88, 0x90, 0x98})
        EXPECT_EQ(bytes.find(static_cast<char>(c)), std::string::npos) << "byte " << int(c);
    // Round trip through UTF-8 keeps every byte: the file is valid cp1250.
    EXPECT_EQ(Utf8ToCp1250(Cp1250ToUtf8(bytes)), bytes);
}

class BundledGame : public test::EngineTest {
  protected:
    // The file name is set before LoadScenario so that the scenario is read from the fixture's
    // folder.
    void SetUp() override {
        EngineTest::SetUp();
        folder.WriteBytes("ostrimar.vmr", GameBytes());
        Sc().ScenarioFileName = "ostrimar.vmr";
        Sc().LoadScenario();
    }
    // The registered object with this ID, or null (no placeholder is made).
    ObjPtr Find(const std::string& id) {
        // A negative index means the ID is absent. Najdi is not used here because a failed Najdi
        // returns a placeholder object instead of null.
        int i = Reg().IndexOf(id);
        return i < 0 ? nullptr : Reg().At(i).object;
    }
    // An ASSERT inside this void helper returns only from the helper, so one missing ID is
    // reported and the test goes on checking the rest.
    void ExpectKind(const std::string& owner, const std::string& id, std::set<int> kinds) {
        ObjPtr o = Find(id);
        ASSERT_TRUE(o) << Cp1250ToUtf8(owner) << " names the unknown ID '" << Cp1250ToUtf8(id) << "'";
        EXPECT_TRUE(kinds.count(o->GetKind())) << Cp1250ToUtf8(owner) << " names '" << Cp1250ToUtf8(id)
                                                << "' of kind " << o->GetKind();
    }
};

// Only entries with a nonempty ID property are treated as scenario objects. The game must have 19
// locations and 3 characters, and every ID it names must have an allowed kind.
TEST_F(BundledGame, EveryNamedObjectExistsWithTheRightKindAndEveryLocationCanBeReached) {
    const std::set<int> items = {kKindPredmet, kKindZbran, kKindVybaveni};
    std::map<int, int> kinds;
    std::vector<ObjPtr> scenarioObjects;
    for (const auto& e : Reg().Entries()) {
        // Built-in menu items and the placeholder come first; the scenario's
        // objects are the ones with a Type or a script of their own.
        if (e.object->GetProperty("ID").empty()) continue;
        scenarioObjects.push_back(e.object);
        ++kinds[e.object->GetKind()];
    }
    EXPECT_EQ(kinds[kKindOkno], 19);
    EXPECT_EQ(kinds[kKindPostava], 3);
    EXPECT_EQ(Cp1250ToUtf8(Sc().ScenarioStart), "brana");
    EXPECT_EQ(Cp1250ToUtf8(Sc().ScenarioStartChar), "hrdina");
    ExpectKind("ScenarioStart", Sc().ScenarioStart, {kKindOkno});
    ExpectKind("main menu", "StandardMenuDenik", {kKindMenuItem});
    ExpectKind("global actions", "GlobalActions", {kKindOther, kKindObjekt});

    // Paths, including those that scripts open with ADDCS(location,target).
    std::map<std::string, std::vector<std::string>> edges;
    // Each argument is captured as text without commas or parentheses, and icase also catches
    // ADDCS written in lower case.
    const std::regex addcs(R"(ADDCS\(([^,()]*),([^,()]*)\))", std::regex::icase);
    for (const ObjPtr& o : scenarioObjects) {
        const std::string owner = o->GetId();
        // Only locations carry Paths, and each path also becomes an edge for the reachability walk
        // below.
        if (auto* okno = dynamic_cast<TOkno*>(o.get())) {
            for (const auto& p : okno->Paths) {
                ExpectKind(owner, p, {kKindOkno});
                edges[ToLower(owner)].push_back(ToLower(p));
            }
            for (const auto& i : okno->Items) ExpectKind(owner, i, {kKindObjekt, kKindPredmet, kKindZbran, kKindVybaveni, kKindBytost});
        }
        // Only submenus list items, which may be menu items or locations.
        if (auto* menu = dynamic_cast<TMenuPol*>(o.get()); menu && menu->IsSubmenu())
            for (const auto& i : *menu->Items) ExpectKind(owner, i, {kKindMenuItem, kKindOkno});
        for (const auto& i : o->GetPropertyLines("StuffOnStart")) ExpectKind(owner, i, {kKindZbran, kKindVybaveni});
        // ItemsOnStart is checked against item kinds only on characters; the items of locations
        // are checked above with a wider set.
        if (o->GetKind() == kKindPostava)
            for (const auto& i : o->GetPropertyLines("ItemsOnStart")) ExpectKind(owner, i, items);
        for (const auto& s : o->GetPropertyLines("SpellsOnStart")) ExpectKind(owner, s, {kKindKouzlo});
        for (const char* tag : {"InfluenceOn", "InfluenceOff", "InfluenceAllOff"}) {
            std::string list = o->GetProperty(tag);
            std::stringstream ss(list);
            // The list is split at commas; an empty property yields no IDs, but an empty field
            // such as the one in "a,,b" is checked as an empty ID and fails.
            for (std::string id; std::getline(ss, id, ',');) ExpectKind(owner, id, {kKindVliv});
        }
        std::string text(o->PropertyText());
        for (std::sregex_iterator m(text.begin(), text.end(), addcs), end; m != end; ++m) {
            std::string from = (*m)[1].str(), to = (*m)[2].str();
            // "A" stands for the location whose script holds the call, so it is replaced by that
            // location's ID.
            if (from == "A") {
                // Only a location's own script knows which location A is.
                EXPECT_EQ(o->GetKind(), kKindOkno) << Cp1250ToUtf8(owner) << ": ADDCS(A,...) outside a location";
                from = owner;
            }
            ExpectKind(owner, from, {kKindOkno});
            ExpectKind(owner, to, {kKindOkno});
            edges[ToLower(from)].push_back(ToLower(to));
        }
    }

    // A depth-first walk from the start location over lower-cased IDs, so a path spelled in a
    // different case still connects; each location is queued at most once because insert reports
    // whether it was new.
    std::set<std::string> seen = {ToLower(Sc().ScenarioStart)};
    std::vector<std::string> todo(seen.begin(), seen.end());
    while (!todo.empty()) {
        std::string at = todo.back();
        todo.pop_back();
        for (const auto& to : edges[at])
            if (seen.insert(to).second) todo.push_back(to);
    }
    // Every location the scenario defines must have been visited by the walk.
    for (const ObjPtr& o : scenarioObjects) {
        if (o->GetKind() == kKindOkno) {
            EXPECT_TRUE(seen.count(ToLower(o->GetId()))) << Cp1250ToUtf8(o->GetId()) << " cannot be reached";
        }
    }
}

class BundledGamePlay : public test::RunnerTest {};

// The main menu must show Deník where the small game of world_test shows Neznámý objekt. Two
// "user" menus must follow one another, the journal and then its task list.
TEST_F(BundledGamePlay, ANewGameIntroducesTheStoryAndOpensTheJournal) {
    folder.WriteBytes("ostrimar.vmr", GameBytes());
    auto r = Play(R"(input Jirka
choose Nová hra
choose Pokračuj
print menu
choose Deník
print menu
choose Úkoly
print menu
)");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string& out = r.out;
    // rfind with position 0 only matches at the start, so the introduction must be the very first
    // output.
    EXPECT_EQ(out.rfind("out Sedm let jsi strávil na moři.", 0), 0u) << out;
    EXPECT_NE(out.find(R"(menu mainmenu -1
row Prostředí
row Jdi
row V dohledu
row Inventář
row Vybavení
row Postava
row Výběr postavy
row Deník
row Menu
)"), std::string::npos) << out;
    EXPECT_NE(out.find(R"(menu user -1
row Úkoly
row Družina
row Mapa
row Rychlá cesta městem
row Nápověda
row Zpět
menu user -1
row Navštívit starostku
row Zpět
)"), std::string::npos) << out;
}

}  // namespace
}  // namespace ostrimar
