/*
 * Checks how money amounts are worded and how the party keeps its members, its active character,
 * its money and the items its members carry. MoneyText picks the Czech word for silver from the
 * amount, and the party reports gains and losses in its money through that wording. The setup
 * loads three characters, two weapons, a piece of equipment and a creature, and only "adam" starts
 * in the party. Items are matched without regard to case and searched member by member in party
 * order. Removal and exchange treat carried items and worn equipment differently.
 */
#include <gtest/gtest.h>

#include <limits>

#include "rules/money.h"
#include "rules_fixture.h"

namespace ostrimar {
namespace {

using test::RulesTest;
using test::Texts;

TEST(Money, AmountsAgreeWithTheWordForSilver) {
    struct Case {
        std::int32_t amount;
        const char* text;
    };
    // Zero has its own phrase and 1 takes the singular. Amounts from 2 to 4 take one plural, while
    // 5 and above, including 21, take another. Negative amounts are bare numbers.
    for (const Case& c : {Case{0, "žádné peníze"}, Case{1, "1 stříbrný"}, Case{2, "2 stříbrné"},
                          Case{4, "4 stříbrné"}, Case{5, "5 stříbrných"}, Case{21, "21 stříbrných"},
                          Case{-1, "-1"}, Case{-3, "-3"}}) {
        // Cp converts the UTF-8 expectation to the CP1250 text MoneyText returns.
        EXPECT_EQ(MoneyText(c.amount), Cp(c.text)) << c.amount;
    }
}

class PartyOfCharacters : public RulesTest {
  protected:
    void SetUp() override {
        RulesTest::SetUp();
        // Adam carries a sword and also wears one, along with a helmet. Bára only carries items
        // and Cyril only wears an axe. "pes" is a creature, not a character.
        Load(R"(<NewObject><ID>adam</ID><Type>postava</Type><Name>Adam</Name>
<ItemsOnStart>lano#mec</ItemsOnStart><StuffOnStart>mec#helma</StuffOnStart></NewObject>
<NewObject><ID>bara</ID><Type>postava</Type><Name>Bára</Name><ItemsOnStart>helma#lano</ItemsOnStart>
</NewObject>
<NewObject><ID>cyril</ID><Type>postava</Type><StuffOnStart>sekera</StuffOnStart></NewObject>
<NewObject><ID>mec</ID><Type>zbran</Type></NewObject>
<NewObject><ID>sekera</ID><Type>zbran</Type></NewObject>
<NewObject><ID>helma</ID><Type>vybaveni</Type></NewObject>
<NewObject><ID>pes</ID><Type>bytost</Type></NewObject>)");
    }
    Texts MemberIds() {
        Texts ids;
        // Member IDs in party order, as stored rather than as spelled by a caller.
        for (const TDruzina::Member& m : Party().Members()) ids.push_back(m.id);
        return ids;
    }
    std::shared_ptr<TPostava> Member(const std::string& id) { return Reg().NajdiPostavu(id); }
};

TEST_F(PartyOfCharacters, MoneyChangesAreToldAsGainsOrLosses) {
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    struct Case {
        std::int32_t money, amount, after;
        const char* line;
    };
    for (const Case& c : {
             // A gain is told with "získala", and a zero or negative change with "přišla o" and
             // the size of the change. Adding 1 to the largest int32 leaves the money there yet
             // still tells a gain of 1. Adding the smallest int32 to 0 stores it but tells a loss
             // of 2147483647.
             Case{0, 1, 1, "Družina získala 1 stříbrný"},
             Case{3, 5, 8, "Družina získala 5 stříbrných"},
             Case{10, 0, 10, "Družina přišla o žádné peníze"},
             Case{10, -3, 7, "Družina přišla o 3 stříbrné"},
             Case{2, -5, -3, "Družina přišla o 5 stříbrných"},
             // Already in debt: the loss is what was lost, not the whole debt.
             Case{-10, -3, -13, "Družina přišla o 3 stříbrné"},
             Case{kMax, 1, kMax, "Družina získala 1 stříbrný"},
             Case{0, kMin, kMin, "Družina přišla o 2147483647 stříbrných"},
         }) {
        SCOPED_TRACE(testing::Message() << c.money << " changed by " << c.amount);
        Party().Money = c.money;
        engine->Model().Text().Clear();
        // The "before" line shows that the change appends its message rather than replacing the
        // pane.
        engine->Model().Text().AppendLine("before");
        Party().ChangeMoney(c.amount);
        EXPECT_EQ(Party().Money, c.after);
        EXPECT_EQ(Pane(), (Texts{"before", c.line}));
    }
    // The last case leaves the money at the int32 minimum, so HasMoney holds for that amount and
    // fails for one more.
    EXPECT_TRUE(Party().HasMoney(kMin));
    EXPECT_FALSE(Party().HasMoney(kMin + 1));
}

TEST_F(PartyOfCharacters, CharactersJoinOnceAndOnlyCharactersJoin) {
    // At the start the party holds only Adam, who is active and holds the sword.
    EXPECT_EQ(MemberIds(), (Texts{"adam"}));
    EXPECT_EQ(Party().ActiveCharacterId, "adam");
    EXPECT_EQ(Member("adam")->HeldWeapon()->Id, "mec");

    // A repeated join spelled in another case, a creature and an unknown ID are all ignored.
    Party().AddMember("bara");
    Party().AddMember("BARA");
    Party().AddMember("pes");
    Party().AddMember("nikdo");
    EXPECT_EQ(MemberIds(), (Texts{"adam", "bara"}));
    // Membership is checked on the registry object, whose lookup ignores case.
    EXPECT_TRUE(Party().IsMember(*Reg().Najdi("Bara")));
    EXPECT_FALSE(Party().IsMember(*Reg().Najdi("cyril")));

    // Making a non-member active adds it at the end and picks its weapon from what it wears. A
    // creature cannot become active.
    Party().SetActiveCharacter("cyril");  // joins at the end, finding its weapon
    EXPECT_EQ(MemberIds(), (Texts{"adam", "bara", "cyril"}));
    EXPECT_EQ(Party().GetActiveCharacter(), Member("cyril"));
    EXPECT_EQ(Member("cyril")->HeldWeapon()->Id, "sekera");
    Party().SetActiveCharacter("pes");
    EXPECT_EQ(Party().ActiveCharacterId, "cyril");
}

TEST_F(PartyOfCharacters, TheLastMemberStaysAndALeavingActiveOneHandsOver) {
    Party().AddMember("bara");
    Party().SetActiveCharacter("bara");
    // When the active member leaves, the first remaining member becomes active.
    Party().RemoveMember("bara");
    EXPECT_EQ(MemberIds(), (Texts{"adam"}));
    EXPECT_EQ(Party().ActiveCharacterId, "adam");
    // The last member cannot leave, and an unknown ID changes nothing.
    Party().RemoveMember("adam");
    Party().RemoveMember("nikdo");
    EXPECT_EQ(MemberIds(), (Texts{"adam"}));
    EXPECT_EQ(Party().GetActiveCharacter(), Member("adam"));
}

TEST_F(PartyOfCharacters, TheActiveOneLeavingUnderAnotherSpellingStillHandsOver) {
    Party().AddMember("bara");
    Party().AddMember("cyril");
    Party().SetActiveCharacter("bara");
    // Removal matches the ID in any case, and the hand-over to the first member still happens.
    Party().RemoveMember("BARA");
    EXPECT_EQ(MemberIds(), (Texts{"adam", "cyril"}));
    EXPECT_EQ(Party().GetActiveCharacter(), Member("adam"));
    // Another member leaving keeps the active one.
    Party().RemoveMember("Cyril");
    EXPECT_EQ(Party().GetActiveCharacter(), Member("adam"));
}

TEST_F(PartyOfCharacters, ItemsAreTakenFromTheFirstMemberCarryingThem) {
    Party().AddMember("bara");
    EXPECT_TRUE(Party().PartyOwnsItem("HELMA"));
    // The helmet is taken from Bára's inventory rather than Adam's equipment, so removal searches
    // carried items only.
    EXPECT_TRUE(Party().PartyRemoveItem("helma"));  // Adam only wears it
    EXPECT_EQ(Member("adam")->Equipment, (Texts{"mec", "helma"}));
    EXPECT_EQ(Member("bara")->Inventory, (Texts{"lano"}));
    // Both carry a rope, and the first member in party order loses it.
    EXPECT_TRUE(Party().PartyRemoveItem("lano"));
    EXPECT_EQ(Member("adam")->Inventory, (Texts{"mec"}));
    EXPECT_EQ(Member("bara")->Inventory, (Texts{"lano"}));
    // Only Cyril, who is not a member, has the axe.
    EXPECT_FALSE(Party().PartyRemoveItem("sekera"));

    // "*" empties every member's inventory but leaves worn equipment.
    EXPECT_TRUE(Party().PartyRemoveItem("*"));
    EXPECT_TRUE(Member("adam")->Inventory.empty());
    EXPECT_TRUE(Member("bara")->Inventory.empty());
    EXPECT_EQ(Member("adam")->Equipment, (Texts{"mec", "helma"}));

    Party().Clear();
    // With no members there is nothing to remove, so even "*" fails.
    EXPECT_FALSE(Party().PartyRemoveItem("*"));
}

TEST_F(PartyOfCharacters, AnExchangePrefersAUsedItemAndTheFirstMember) {
    Party().AddMember("bara");
    // The exchange prefers Adam's worn helmet over Bára's carried one.
    EXPECT_TRUE(Party().PartyReplaceItem("helma", "koruna"));
    EXPECT_EQ(Member("adam")->Equipment, (Texts{"mec", "koruna"}));
    EXPECT_EQ(Member("bara")->Inventory, (Texts{"helma", "lano"}));

    // The rope is replaced at its own position in Adam's inventory, and Bára's rope stays.
    EXPECT_TRUE(Party().PartyReplaceItem("LANO", "provaz"));
    EXPECT_EQ(Member("adam")->Inventory, (Texts{"provaz", "mec"}));
    EXPECT_EQ(Member("bara")->Inventory, (Texts{"helma", "lano"}));

    // With nothing to exchange, the call returns false.
    EXPECT_FALSE(Party().PartyReplaceItem("nic", "neco"));
}

TEST_F(PartyOfCharacters, AnExchangedWeaponIsNoLongerHeld) {
    // Swapping the held sword for another weapon keeps a held weapon, now the axe.
    EXPECT_TRUE(Party().PartyReplaceItem("mec", "sekera"));
    EXPECT_EQ(Member("adam")->Equipment, (Texts{"sekera", "helma"}));
    EXPECT_EQ(Member("adam")->HeldWeapon()->Id, "sekera");
    // Swapping it for equipment leaves no held weapon.
    EXPECT_TRUE(Party().PartyReplaceItem("sekera", "helma"));
    EXPECT_EQ(Member("adam")->HeldWeapon(), nullptr);
}

}  // namespace
}  // namespace ostrimar
