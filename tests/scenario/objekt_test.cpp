/*
 * Exercises single objects and menu items built outside any scenario, plus prices and location
 * lists loaded through the fixture. MakeObject gives a TObjekt an ID, feeds it property lines,
 * then runs InitFromProperties. The tests cover name fallbacks, multi-line properties, kinds and
 * kind sets, per-action run marks, type filters, menu item lists, and prices that follow the
 * current location's Shopping value.
 */
#include <gtest/gtest.h>

#include "rules/postava.h"
#include "support/fixture.h"

namespace ostrimar {
namespace {

using test::EngineTest;

// The UTF-8 text passes through Cp before being split into lines. InitFromProperties runs after
// SetProperties so it reads the lines just set.
ObjPtr MakeObject(const std::string& utf8Properties, std::string id = "x") {
    auto o = std::make_shared<TObjekt>();
    o->Id = std::move(id);
    o->SetProperties(SplitLines(Cp(utf8Properties)));
    o->InitFromProperties();
    return o;
}

// With no Name, the ID is the name. An empty Name makes Name2p fall back to the ID; otherwise a
// missing Name2p takes Name, while a given Name4p is kept. A missing Type reads "unknown" but a
// missing Price reads empty, and SetName("") returns to the Name property.
TEST(GameObject, NamesFallBackToTheId) {
    auto plain = MakeObject("<Type>predmet</Type>", "klic");
    EXPECT_EQ(plain->GetName(), "klic");
    auto emptyName = MakeObject("<Name></Name>", "mec");
    EXPECT_EQ(emptyName->GetProperty("Name2p"), "mec");
    auto named = MakeObject("<Name>Klíč</Name>\n<Name4p>klíče</Name4p>");
    EXPECT_EQ(named->GetProperty("Name2p"), Cp("Klíč"));
    EXPECT_EQ(named->GetProperty("Name4p"), Cp("klíče"));
    EXPECT_EQ(named->GetProperty("Type"), "unknown");
    EXPECT_EQ(named->GetProperty("Price"), "");
    named->SetName("Jiný");
    EXPECT_EQ(named->GetName(), "Jiný");
    named->SetName("");
    EXPECT_EQ(named->GetName(), Cp("Klíč"));
}

// GetProperty joins a value spanning two lines with CR LF, while GetPropertyLines keeps them
// apart.
TEST(GameObject, APropertyMaySpanSeveralLines) {
    auto o = MakeObject("<Look>První.\nDruhá.</Look>\n<Name>A</Name>");
    EXPECT_EQ(o->GetProperty("Look"), Cp("První.\r\nDruhá."));
    EXPECT_EQ(o->GetPropertyLines("Look").size(), 2u);
}

// Type maps to a kind without case (OKNO); an unknown or empty type gives kKindOther. In kind sets
// a weapon counts as a predmet and a postava as a bytost, but not the reverse, and kKindAny
// matches any object.
TEST(GameObject, KindsAndKindSets) {
    struct Case {
        const char* type;
        int kind;
    };
    for (const Case& c :
         {Case{"Zbran", kKindZbran}, Case{"OKNO", kKindOkno}, Case{"bytost", kKindBytost},
          Case{"postava", kKindPostava}, Case{"MenuItem", kKindMenuItem},
          Case{"truhla", kKindOther}, Case{"", kKindOther}})
        EXPECT_EQ(MakeObject(std::string("<Type>") + c.type + "</Type>")->GetKind(), c.kind)
            << c.type;

    auto weapon = MakeObject("<Type>Zbran</Type>");
    EXPECT_TRUE(weapon->IsOfKind(Kinds({kKindPredmet})));
    EXPECT_FALSE(weapon->IsOfKind(Kinds({kKindPostava})));
    auto character = MakeObject("<Type>postava</Type>");
    EXPECT_TRUE(character->IsOfKind(Kinds({kKindBytost})));
    EXPECT_FALSE(MakeObject("<Type>bytost</Type>")->IsOfKind(Kinds({kKindPostava})));
    EXPECT_TRUE(MakeObject("")->IsOfKind(Kinds({kKindAny})));
}

// MarkUsed is true only the first time per action, case ignored. Marks are kept upper-cased in
// angle brackets, and UnmarkUsed removes one so it can be marked again.
TEST(GameObject, RunMarksAreKeptPerActionWithoutRegardToCase) {
    auto o = MakeObject("");
    EXPECT_TRUE(o->MarkUsed("Look"));
    EXPECT_FALSE(o->MarkUsed("Look"));
    EXPECT_FALSE(o->MarkUsed("LOOK"));
    EXPECT_TRUE(o->MarkUsed("Use"));
    EXPECT_EQ(o->RunMarks, "<LOOK><USE>");
    o->UnmarkUsed("look");
    EXPECT_EQ(o->RunMarks, "<USE>");
    EXPECT_TRUE(o->MarkUsed("Look"));
}

// An empty filter matches anything. Otherwise any comma-separated word may match the Type, SubType
// or ID, case ignored, so BLESK matches the ID blesk.
TEST(GameObject, MatchesTypeLooksForTheWordsInTheFilter) {
    auto item = MakeObject("<Type>predmet</Type>", "kniha");
    auto spell = MakeObject("<Type>kouzlo</Type><SubType>ohen</SubType>", "blesk");
    EXPECT_TRUE(item->MatchesType(""));
    EXPECT_TRUE(item->MatchesType("zbran,predmet"));
    EXPECT_FALSE(spell->MatchesType("zbran,predmet"));
    EXPECT_TRUE(spell->MatchesType("zbran,ohen"));
    EXPECT_TRUE(spell->MatchesType("BLESK"));
}

// A positive position n puts x at place n, clamped to the end, and 0 appends. A negative position
// counts back from the end (-1 is before the last), clamped to the front. An empty or non-numeric
// position acts as 1.
TEST(MenuItem, AddItemPlacesTheIdByPosition) {
    struct Case {
        const char* position;
        std::vector<std::string> expected;
    };
    for (const Case& c : {Case{"1", {"x", "a", "b", "c"}}, Case{"3", {"a", "b", "x", "c"}},
                          Case{"0", {"a", "b", "c", "x"}}, Case{"4", {"a", "b", "c", "x"}},
                          Case{"9", {"a", "b", "c", "x"}}, Case{"-1", {"a", "b", "x", "c"}},
                          Case{"-3", {"x", "a", "b", "c"}}, Case{"-7", {"x", "a", "b", "c"}},
                          Case{"", {"x", "a", "b", "c"}}, Case{"dva", {"x", "a", "b", "c"}}}) {
        TMenuPol menu;
        // ItemsOnStart spread over three lines yields the items a, b and c.
        menu.SetProperties({"<SubType>Menu</SubType>", "<ItemsOnStart>a", "b", "c</ItemsOnStart>"});
        menu.InitFromProperties();
        ASSERT_TRUE(menu.IsSubmenu());
        menu.AddItem("x", c.position);
        EXPECT_EQ(*menu.Items, c.expected) << c.position;
    }
}

// AddItem skips an ID already present, case ignored, so adding A keeps 4 items. RemoveItem(false)
// drops the first match and RemoveItem(true) drops every match. A non-menu SubType stays a
// non-menu after these calls.
TEST(MenuItem, ItemListOnlyForMenusAndWithoutDuplicates) {
    TMenuPol menu;
    menu.SetProperties(
        {"<SubType>menu</SubType>", "<ItemsOnStart>a", "b", "a", "c</ItemsOnStart>"});
    menu.InitFromProperties();
    menu.AddItem("A", "1");
    EXPECT_EQ(menu.Items->size(), 4u);
    menu.RemoveItem("a", false);
    EXPECT_EQ(*menu.Items, (std::vector<std::string>{"b", "a", "c"}));
    menu.AddItem("z", "0");
    menu.AddItem("z2", "0");
    menu.RemoveItem("A", true);
    EXPECT_EQ(*menu.Items, (std::vector<std::string>{"b", "c", "z", "z2"}));

    TMenuPol plain;
    plain.SetProperties({"<SubType>jidlo</SubType>", "<ItemsOnStart>a</ItemsOnStart>"});
    plain.InitFromProperties();
    EXPECT_FALSE(plain.IsSubmenu());
    plain.AddItem("x", "1");
    plain.RemoveItem("a", true);
    EXPECT_FALSE(plain.IsSubmenu());
}

class PriceTest : public EngineTest {};

// GetPrice(true) scales Price by the current location's Shopping percentage: 10 × 150 / 100 = 15,
// and 5 × 50 / 100 = 2.5 gives 2. Without Shopping, or when AktOkno isn't a location, Price is
// used as is. A Price that isn't a number gives 0.
TEST_F(PriceTest, ShopsChangeBuyingAndSellingPrices) {
    Load(R"(<NewObject><ID>obchod</ID><Type>okno</Type><Shopping>150</Shopping></NewObject>
<NewObject><ID>tandlir</ID><Type>okno</Type><Shopping>50</Shopping></NewObject>
<NewObject><ID>les</ID><Type>okno</Type></NewObject>
<NewObject><ID>drahy</ID><Price>10</Price></NewObject>
<NewObject><ID>levny</ID><Price>5</Price></NewObject>
<NewObject><ID>divny</ID><Price>pět</Price></NewObject>)");
    auto drahy = Reg().Najdi("drahy");
    auto levny = Reg().Najdi("levny");
    Sc().AktOkno = "obchod";
    EXPECT_EQ(drahy->GetPrice(true), 15);
    EXPECT_EQ(drahy->GetPrice(false), 12);
    Sc().AktOkno = "tandlir";
    EXPECT_EQ(levny->GetPrice(true), 2);  // 2.5 rounds to the even neighbour
    EXPECT_EQ(levny->GetPrice(false), 2);
    Sc().AktOkno = "les";
    EXPECT_EQ(drahy->GetPrice(true), 10);
    EXPECT_EQ(drahy->GetPrice(false), 10);
    Sc().AktOkno = "drahy";  // not a location: no shop
    EXPECT_EQ(levny->GetPrice(false), 5);
    EXPECT_EQ(Reg().Najdi("divny")->GetPrice(true), 0);
}

// Paths and items come from #-separated lists with case kept, and an unreadable Shopping gives 0.
// RemoveItem drops only the first case-insensitive match and ignores a name that isn't there.
TEST_F(PriceTest, LocationsFillPathsItemsAndRemoveTheFirstMatchingItem) {
    Load(
        "<NewObject><ID>brana</ID><Type>okno</Type><PathsOnStart>les#Hrad</PathsOnStart>"
        "<ItemsOnStart>klic#mec#Klic</ItemsOnStart><Shopping>x</Shopping></NewObject>");
    auto brana = Reg().NajdiOkno("brana");
    ASSERT_TRUE(brana);
    EXPECT_EQ(brana->Paths, (std::vector<std::string>{"les", "Hrad"}));
    EXPECT_EQ(brana->Shopping, 0);
    brana->RemoveItem("KLIC");
    EXPECT_EQ(brana->Items, (std::vector<std::string>{"mec", "Klic"}));
    brana->RemoveItem("nic");
    EXPECT_EQ(brana->Items.size(), 2u);
}

}  // namespace
}  // namespace ostrimar
