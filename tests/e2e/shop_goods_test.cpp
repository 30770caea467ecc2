// Goods lying in a shop are bought before they are used.
#include "e2e/runner_fixture.h"

namespace ostrimar {
namespace {

using test::RunnerTest;

// ShopGoods only names the suite; each of its tests gets the fixture's own TempFolder, so
// scenarios written by one test are not seen by another.
class ShopGoods : public RunnerTest {};

// A shop with a potion for sale and a well that stays there, and a meadow
// where a potion lies free.
const char* const kTown = R"(<ScenarioStart>kram</ScenarioStart>
<CoinsOnStart>20</CoinsOnStart>
<NewObject><ID>GlobalActions</ID><IntroText>Jsi v krámu.</IntroText></NewObject>
<NewObject><ID>kram</ID><Type>okno</Type><Name>Krám</Name><Shopping>100</Shopping><ShoppingType>predmet</ShoppingType>
<PathsOnStart>louka</PathsOnStart><ItemsOnStart>lektvar#studna</ItemsOnStart></NewObject>
<NewObject><ID>louka</ID><Type>okno</Type><Name>Louka</Name><PathsOnStart>kram</PathsOnStart><ItemsOnStart>lektvar</ItemsOnStart></NewObject>
<NewObject><ID>hrdina</ID><Type>postava</Type><Name>Hrdina</Name></NewObject>
<NewObject><ID>lektvar</ID><Type>predmet</Type><Name>Lektvar</Name><Price>10</Price><Takeable>1</Takeable>
<Use>Hrdina pije lektvar. REM(C,lektvar);</Use></NewObject>
<NewObject><ID>studna</ID><Type>objekt</Type><Name>Studna</Name><Use>Hrdina pije ze studny.</Use></NewObject>
)";

// One menu to reach and the exact rows it must show: `script` is played after the new-game choice
// and followed by "print menu", and `rows` must match everything from the last printed "menu" line
// to the end of the output.
struct Case {
    const char* what;
    const char* script;  // after "choose Nová hra"
    const char* rows;    // the object menu
};

// In the shop the unbought potion offers Kup but neither Vezmi nor Použij. The well is not for
// sale, so it offers Použij. Once bought, the potion in the inventory offers Použij, Prodej and
// Předej. On the meadow the same potion offers Vezmi and Použij. In the bought case, Esc is
// pressed twice to leave the item menu and then the avail menu before Inventář can be chosen.
TEST_F(ShopGoods, APotionOnTheShelfOffersUseOnlyOnceBought) {
    const Case cases[] = {
        {"a potion for sale", "choose V dohledu\nchoose Lektvar\n",
         "menu availitemmenu -1\nrow Popis\nrow Cena\nrow Kup\n"},
        {"a shop's well, which cannot be taken", "choose V dohledu\nchoose Studna\n",
         "menu availitemmenu -1\nrow Popis\nrow Použij\n"},
        {"the bought potion",
         "choose V dohledu\nchoose Lektvar\nchoose Kup\nfocus menu\nkey Esc\nfocus menu\nkey Esc\n"
         "choose Inventář\nchoose Lektvar\n",
         "menu inventoryitemmenu -1\nrow Popis\nrow Cena\nrow Použij\nrow Prodej\nrow Předej\n"},
        {"a potion lying outside a shop",
         "choose Jdi\nchoose Louka\nchoose V dohledu\nchoose Lektvar\n",
         "menu availitemmenu -1\nrow Popis\nrow Cena\nrow Vezmi\nrow Použij\n"},
    };
    // Every case rewrites the scenario file and plays it in a fresh runner, so a purchase in one
    // case cannot change the menus of the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scenario(kTown);
        auto r = Play(std::string("choose Nová hra\n") + c.script + "print menu\n");
        EXPECT_EQ(r.status, 0) << r.err;
        // The menu printed last, from its "menu" line on.
        std::size_t menu = ("\n" + r.out).rfind("\nmenu ");
        // The search runs over "\n" + out so that a menu line at the very start still matches; the
        // extra leading character makes the returned offset point straight at "menu" in r.out
        // (output starting with "menu" gives offset 0).
        ASSERT_NE(menu, std::string::npos) << r.out;
        // Matching from that line to the end also requires that nothing is printed after the menu.
        EXPECT_EQ(r.out.substr(menu), c.rows);
    }
}

// The first case shows that Použij is not a row of the unbought potion, so choosing it is expected
// to end the run with status 2, and the potion's Use text must never be printed.
TEST_F(ShopGoods, AShelfPotionCannotBeDrunkForFree) {
    Scenario(kTown);
    auto r = Play(R"(choose Nová hra
choose V dohledu
choose Lektvar
choose Použij
)");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out.find("Hrdina pije lektvar."), std::string::npos);
}

}  // namespace
}  // namespace ostrimar
