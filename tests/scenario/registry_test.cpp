/*
 * Checks the object registry reached through Reg(). It covers lookup by ID without regard to case,
 * where the first registered match wins, and the placeholders handed out for unknown IDs. It also
 * covers the letter constants resolved by NajdiKonst, clearing with Vycisti, kind filtering in
 * CopyStrings, and the built-in menu items that come before any scenario object. Each test feeds
 * scenario text through Load, or restarts the engine, and then reads the registry back. Most
 * results depend on the order in which objects were registered.
 */
#include <gtest/gtest.h>

#include "rules/druzina.h"
#include "support/fixture.h"
#include "session/hlavnimenu.h"

namespace ostrimar {
namespace {

using test::Cp1250File;
using test::EngineTest;

// Adds nothing to EngineTest; it only groups the registry tests.
class RegistryTest : public EngineTest {};

TEST_F(RegistryTest, FindsObjectsWithoutRegardToCaseAndTheFirstEntryWins) {
    // The two IDs differ only in case, so both match every lookup spelling.
    Load(R"(<NewObject><ID>Klíč</ID><Name>první</Name></NewObject>
<NewObject><ID>KLÍČ</ID><Name>druhý</Name></NewObject>)");
    EXPECT_EQ(Reg().Najdi(Cp("klíč"))->GetName(), Cp("první"));
    EXPECT_EQ(Reg().Najdi(Cp("KLÍČ"))->GetName(), Cp("první"));
    // Both are registered; the later one is never found.
    int count = 0;
    // EqualsIgnoreCase gives a bool that adds as 0 or 1, so count is the number of entries whose
    // ID matches without case.
    for (const auto& e : Reg().Entries()) count += EqualsIgnoreCase(e.id, Cp("klíč"));
    EXPECT_EQ(count, 2);
}

TEST_F(RegistryTest, AFailedLookupRegistersAPlaceholderOnlyWhenTheLastWasChanged) {
    int before = Reg().Count();
    ObjPtr a = Reg().Najdi("nic");
    // Najdi on an unknown ID gives a placeholder with ID SysObjectUnknown rather than null.
    ObjPtr same = Reg().Najdi("taky-nic");  // nothing changed a: shared
    EXPECT_EQ(a, same);
    a->SetName(Cp("Změněný"));
    // a has been renamed, so it is no longer handed out for a failed lookup, and this one yields a
    // separate placeholder.
    ObjPtr b = Reg().Najdi("taky-nic");
    EXPECT_NE(a, b);
    for (const ObjPtr& p : {a, b}) {
        EXPECT_EQ(p->Id, "SysObjectUnknown");
        EXPECT_EQ(p->GetKind(), kKindOther);
    }
    EXPECT_EQ(a->GetName(), Cp("Změněný"));
    // The rename stays on a; b carries the default placeholder name.
    EXPECT_EQ(b->GetName(), Cp("Neznámý objekt"));
    EXPECT_EQ(Reg().Count(), before + 2);
}

TEST_F(RegistryTest, AScenarioFallbackObjectAnswersEveryUnknownId) {
    Load("<NewObject><ID>SysItemUnknown</ID><Name>Nic</Name></NewObject>");
    int before = Reg().Count();
    EXPECT_EQ(Reg().Najdi("nic")->Id, "SysItemUnknown");
    EXPECT_EQ(Reg().Najdi("jine")->Id, "SysItemUnknown");
    // While the scenario's fallback object exists, failed lookups return it and register nothing
    // new.
    EXPECT_EQ(Reg().Count(), before);
}

TEST_F(RegistryTest, ReferenceConstantsAreCaseSensitive) {
    Load(R"(<ScenarioStart>dvur</ScenarioStart>
<NewObject><ID>dvur</ID><Type>okno</Type></NewObject>
<NewObject><ID>a</ID><Name>objekt a</Name></NewObject>
<NewObject><ID>D</ID><Name>objekt D</Name></NewObject>)");
    Sc().PredchOkno = "a";
    Sc().EventParamId = "D";
    // Upper-case A is the constant for the ScenarioStart window, here dvur; lower-case a is no
    // constant and falls through to an ordinary lookup by ID.
    EXPECT_EQ(Reg().NajdiKonst("A")->Id, "dvur");
    EXPECT_EQ(Reg().NajdiKonst("a")->GetName(), "objekt a");
    // B follows PredchOkno and %1 follows EventParamId, both set just above.
    EXPECT_EQ(Reg().NajdiKonst("B")->Id, "a");
    EXPECT_EQ(Reg().NajdiKonst("%1")->Id, "D");
    // No party: D names the object registered as "D".
    EXPECT_EQ(Reg().NajdiKonst("D")->GetName(), "objekt D");
    // No subject and no caster: S1 and W are plain IDs, here unknown ones.
    EXPECT_EQ(Reg().NajdiKonst("S1")->Id, "SysObjectUnknown");
    EXPECT_EQ(Reg().NajdiKonst("W")->Id, "SysObjectUnknown");
}

TEST_F(RegistryTest, TheActiveCharacterAndTheMenuSubjectResolve) {
    Load(R"(<NewObject><ID>hrdina</ID><Type>postava</Type></NewObject>
<NewObject><ID>lucerna</ID><Type>predmet</Type></NewObject>)");
    // Once a postava is loaded, D resolves to the active character rather than to an object whose
    // ID is D.
    EXPECT_EQ(Reg().NajdiKonst("D")->Id, "hrdina");
    engine->Menu().Subject = Reg().Najdi("lucerna");
    // S1 follows the menu's Subject.
    EXPECT_EQ(Reg().NajdiKonst("S1")->Id, "lucerna");
    // A new game frees the subject; the constant must not reach it.
    Sc().ClearAll();
    EXPECT_EQ(Reg().NajdiKonst("S1")->Id, "SysObjectUnknown");
}

TEST_F(RegistryTest, ClearingLeavesThePlaceholderAndTheBuiltInItems) {
    Load("<NewObject><ID>x</ID></NewObject>");
    Reg().Najdi("unknown");
    Reg().Vycisti();
    ASSERT_GT(Reg().Count(), 1);
    EXPECT_EQ(Reg().At(0).id, "SysObjectUnknown");
    for (int i = 1; i < Reg().Count(); ++i) EXPECT_NE(Reg().At(i).id, "SysObjectUnknown");
    EXPECT_EQ(Reg().IndexOf("x"), -1);
    std::vector<std::string> out;
    // With kKindAny every string is copied in its given order, even IDs that are no longer
    // registered.
    Reg().CopyStrings(Kinds({kKindAny}), {"nic", "x", "Nic"}, out);
    EXPECT_EQ(out, (std::vector<std::string>{"nic", "x", "Nic"}));
}

TEST_F(RegistryTest, CopyStringsKeepsOnlyTheWantedKinds) {
    Load(R"(<NewObject><ID>mec</ID><Type>zbran</Type></NewObject>
<NewObject><ID>stit</ID><Type>vybaveni</Type></NewObject>
<NewObject><ID>vlk</ID><Type>bytost</Type></NewObject>)");
    std::vector<std::string> items, creatures;
    // zbran and vybaveni objects both count as kKindPredmet. "Mec" matches mec without case and is
    // copied in its given spelling. The unknown "nic" and the bytost "vlk" are dropped.
    Reg().CopyStrings(Kinds({kKindPredmet}), {"vlk", "Mec", "stit", "nic"}, items);
    Reg().CopyStrings(Kinds({kKindBytost}), {"vlk", "mec"}, creatures);
    EXPECT_EQ(items, (std::vector<std::string>{"Mec", "stit"}));
    EXPECT_EQ(creatures, (std::vector<std::string>{"vlk"}));
}

class BuiltinItemsTest : public EngineTest {};

TEST_F(BuiltinItemsTest, SlotRowsTakeTheirNamesFromSavesCfg) {
    // Each line of saves.cfg names the slot of the same number; slots past the last line keep the
    // numbered empty-slot name.
    folder.WriteBytes("saves.cfg", Cp1250File("5.3.2004 9:07\nHrad\n\n"));
    // The slot names are read when the engine starts, so the file has to exist before the restart.
    Restart();
    EXPECT_EQ(Reg().Najdi("SysMenuSlot1")->GetName(), "5.3.2004 9:07");
    EXPECT_EQ(Reg().Najdi("SysMenuSlot2")->GetName(), "Hrad");
    EXPECT_EQ(Reg().Najdi("SysMenuSlot4")->GetName(), Cp("Prázdná pozice 4"));
    EXPECT_EQ(Reg().Najdi("SysMenuSlot30")->GetName(), Cp("Prázdná pozice 30"));
    EXPECT_EQ(Reg().Najdi("SysMenuSlot30")->GetProperty("MenuAction"), "SystemActionSlot(30);");
}

TEST_F(BuiltinItemsTest, WithoutSavesCfgEverySlotIsEmpty) {
    for (int n : {1, 17, 30})
        EXPECT_EQ(Reg().Najdi("SysMenuSlot" + std::to_string(n))->GetName(),
                  Cp("Prázdná pozice ") + std::to_string(n));
}

TEST_F(BuiltinItemsTest, ItemsKeepTheirScriptsAndCannotBeReplacedByTheScenario) {
    Load("<NewObject><ID>MainMenuPopis</ID><Name>Jiný popis</Name></NewObject>");
    // The built-in item is registered first, so lookup never reaches the scenario object that has
    // the same ID.
    EXPECT_EQ(Reg().Najdi("MainMenuPopis")->GetName(), "Popis");
    auto health = Reg().Najdi("PCMenuZdravi");
    EXPECT_EQ(health->GetProperty("MenuAction"),
              Cp("Zdraví: WriteAttrib(D,HPT);\r\nMaximum: WriteAttrib(D,MHP);"));
    EXPECT_EQ(health->GetKind(), kKindMenuItem);
    EXPECT_EQ(Reg().Najdi("MainMenuMenu")->GetProperty("MenuAction"), "MainActionSystemMenu;");
    // Registration order: placeholder, four system rows, thirty slots, the rest.
    EXPECT_EQ(Reg().At(1).id, "SysMenuZpetdohry");
    EXPECT_EQ(Reg().At(5).id, "SysMenuSlot1");
    // Index 35 comes right after the placeholder, the 4 system rows and the 30 slots.
    EXPECT_EQ(Reg().At(35).id, "SysMenuNastaveni");
}

}  // namespace
}  // namespace ostrimar
