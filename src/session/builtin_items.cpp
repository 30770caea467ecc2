#include "session/builtin_items.h"

#include <string>
#include <vector>

#include "scenario/engine_context.h"
#include "scenario/registry.h"
#include "scenario/strutil.h"
#include "platform/host.h"

namespace ostrimar {
namespace {

struct BuiltinItem {
    const char* id;
    const char* name;    // UTF-8 here, cp1250 in the registry
    const char* script;  // lines separated by '\n'
};

// Before the save-slot rows.
const BuiltinItem kSystemItems[] = {
    {"SysMenuZpetdohry", "Zpět do hry", "SystemActionContinueGame;"},
    {"SysMenuNovahra", "Nová hra", "SystemActionNewGame;"},
    {"SysMenuNacti", "Načti", "SystemActionLoadGame;"},
    {"SysMenuUloz", "Ulož", "SystemActionSaveGame;"},
};

// After the save-slot rows, in registration order.
const BuiltinItem kGameItems[] = {
    {"SysMenuNastaveni", "Nastavení", "SystemActionOptions;"},
    {"SysMenuKonec", "Konec", "SystemActionEndGame;"},
    {"SysMenuPokracuj", "Pokračuj", "SystemActionKeyPressed;"},
    {"SysMenuBack", "Zpět", "StandardActionBack;"},
    {"SysMenuNoObject", "Žádné předměty", "StandardActionBack;"},
    {"SysMenuNoPath", "Nikam se jít nedá", "StandardActionBack;"},
    {"MainMenuProstredi", "Prostředí", "DoAction(A,Look);"},
    {"MainMenuJdi", "Jdi", "MenuSet(PathsMenu);"},
    {"MainMenuAvail", "V dohledu", "MenuSet(AvailMenu);"},
    {"MainMenuInventar", "Inventář", "MenuSet(InventoryMenu);"},
    {"MainMenuVybaveni", "Vybavení", "MenuSet(StuffMenu);"},
    {"MainMenuPostava", "Postava", "MenuSet(CharacterMenu);"},
    {"MainMenuKouzli", "Kouzlo", "MenuSet(SpellsMenu);"},
    {"MainMenuVyberPostavy", "Výběr postavy", "MenuSet(ChooseCharacterMenu);"},
    {"MainMenuPopis", "Popis", "DoAction(S1,Look);"},
    {"MainMenuVezmi", "Vezmi", "DoAction(S1,Take);"},
    {"MainMenuPoloz", "Polož", "DoAction(S1,Drop);"},
    {"MainMenuPouzij", "Použij", "DoAction(S1,Use);"},
    {"MainMenuPredej", "Předej", "DoAction(S1,Give);"},
    {"MainMenuPromluv", "Promluv si", "DoAction(S1,Talk);"},
    {"MainMenuKup", "Kup", "DoAction(S1,Buy);"},
    {"MainMenuProdej", "Prodej", "DoAction(S1,Sell);"},
    {"MainMenuCena", "Cena", "WritePrice(S1,1);"},
    {"MainMenuCena2", "Cena", "WritePrice(S1,0);"},
    {"MainMenuUtok", "Zaútočit", "GoFight;"},
    {"MainMenuOblekni", "Nasaď si", "DoAction(S1,Put);"},
    {"MainMenuZvolZbran", "Zvol zbraň", "DoAction(S1,Put);"},
    {"MainMenuOdloz", "Odlož", "DoAction(S1,Unput);"},
    {"MainMenuPopisPostavy", "Popis", "DoAction(D,Look);"},
    {"PCMenuZmenStylBoje", "Změň styl boje", "MenuSet(FightStyleMenu);"},
    {"PCMenuZdravi", "Zdraví", "Zdraví: WriteAttrib(D,HPT);\nMaximum: WriteAttrib(D,MHP);"},
    {"PCMenuMana", "Mana", "Mana: WriteAttrib(D,MPT);\nMaximum: WriteAttrib(D,MMP);"},
    {"PCMenuUroven", "Úroveň",
     "WriteClass(D);\nÚroveň: WriteAttrib(D,LEV);\nZkušenost: WriteAttrib(D,EXP);\n"
     "Další úroveň: WriteNextLevel(D);"},
    {"PCMenuVlastnosti", "Vlastnosti",
     "Síla: WriteAttrib(D,STR);\nObratnost: WriteAttrib(D,DEX);\nRychlost: WriteAttrib(D,SPD);\n"
     "Intuice: WriteAttrib(D,INT);"},
    {"PCMenuBoj", "Bojové schopnosti",
     "Útok: WriteAttrib(D,ATT);\nObrana: WriteAttrib(D,DEF);\nSíla zbraně: WriteWeaponString(D);\n"
     "Styl boje: WriteFightStyle(D);"},
    {"PCMenuUtok", "Ovládání zbraní",
     "Sečné a bodné: WriteAttrib(D,ABL);\nTupé: WriteAttrib(D,ABO);\n"
     "Střelné: WriteAttrib(D,AFI);\nMagické: WriteAttrib(D,AMG);"},
    {"PCMenuObrana", "Odolnost",
     "Sečné a bodné: WriteAttrib(D,DBL);\nTupé: WriteAttrib(D,DBO);\n"
     "Střelné: WriteAttrib(D,DFI);\nMagické: WriteAttrib(D,DMG);\nOheň: WriteAttrib(D,DFA);\n"
     "Chlad: WriteAttrib(D,DCA);\nJedy a kyseliny: WriteAttrib(D,DAA);"},
    {"PCMenuSeznamVlivu", "Vlivy", "WriteInfluenceList(D);"},
    {"PCMenuFinance", "Finance", "WriteMoney;"},
    {"PCMenuBonus", "Zvýšení vlastností", "MenuSet(BonusMenu);"},
    {"PCMenuStrelivo", "Střelivo", "Šípy: WriteAmmo(D,sipy);\nKameny: WriteAmmo(D,kameny);"},
    {"BonMenuSila", "Síla", "SETATTRIB(D,STR+1);REMBONUS(D);\nMenuSet(CharacterMenu);"},
    {"BonMenuObratnost", "Obratnost", "SETATTRIB(D,DEX+1);REMBONUS(D);\nMenuSet(CharacterMenu);"},
    {"BonMenuRychlost", "Rychlost", "SETATTRIB(D,SPD+1);REMBONUS(D);\nMenuSet(CharacterMenu);"},
    {"BonMenuIntuice", "Intuice", "SETATTRIB(D,INT+1);REMBONUS(D);\nMenuSet(CharacterMenu);"},
    {"FSMenuNormalni", "Normální", "SetFightStyle(D,0);\nMenuSet(CharacterMenu);"},
    {"FSMenuBezhlavy", "Bezhlavý", "SetFightStyle(D,1);\nMenuSet(CharacterMenu);"},
    {"FSMenuVzadu", "Držet se vzadu", "SetFightStyle(D,2);\nMenuSet(CharacterMenu);"},
    {"PBMenuReloadBoj", "Začni znovu poslední boj", "LoadGame(0);GoFight;"},
    {"BMMenuUtok", "Zaútočit", "MenuSet(ChooseTargetMenu);"},
    {"BMMenuKryt", "Krýt se", "Kryt(D);"},
    {"BMMenuEnemySett", "Vlastnosti",
     "WriteName(S1);\nZdraví: WriteAttrib(S1,HPT);\nÚroveň: WriteAttrib(S1,LEV);\n"
     "Síla: WriteAttrib(S1,STR);\nObratnost: WriteAttrib(S1,DEX);\n"
     "Rychlost: WriteAttrib(S1,SPD);\nIntuice: WriteAttrib(S1,INT);"},
    {"SSMenuZakouzli", "Použij", "DoAction(S1,UseSpell);"},
    {"MainMenuMenu", "Menu", "MainActionSystemMenu;"},
};

// Three property lines; a script of several lines spans several lines,
// the first carrying the opening tag and the last the closing tag.
ObjPtr MakeItem(EngineContext* engine, std::string id, const std::string& name,
                const std::string& script) {
    auto item = std::make_shared<TObjekt>(engine);
    item->Id = std::move(id);
    std::vector<std::string> lines = {"<Name>" + name + "</Name>", "<Type>MenuItem</Type>"};
    std::vector<std::string> scriptLines = SplitLines(script);
    scriptLines.front() = "<MenuAction>" + scriptLines.front();
    scriptLines.back() += "</MenuAction>";
    lines.insert(lines.end(), scriptLines.begin(), scriptLines.end());
    item->SetProperties(std::move(lines));
    item->InitFromProperties();
    return item;
}

void AddAll(TSeznamObjektu& registry, EngineContext* engine, const BuiltinItem* begin,
            const BuiltinItem* end) {
    for (const BuiltinItem* it = begin; it != end; ++it)
        registry.AddObjekt(MakeItem(engine, it->id, Cp(it->name), Cp(it->script)));
}

}  // namespace

void AddBuiltinMenuItems(TSeznamObjektu& registry, EngineContext* engine) {
    AddAll(registry, engine, std::begin(kSystemItems), std::end(kSystemItems));
    std::vector<std::string> labels;
    if (engine) {
        if (auto lines = engine->Host().ReadLines("saves.cfg")) labels = std::move(*lines);
    }
    for (int n = 1; n <= kSlotCount; ++n) {
        if (static_cast<int>(labels.size()) < n)
            labels.push_back(Cp("Prázdná pozice ") + std::to_string(n));
        std::string num = std::to_string(n);
        registry.AddObjekt(
            MakeItem(engine, "SysMenuSlot" + num, labels[n - 1], "SystemActionSlot(" + num + ");"));
    }
    AddAll(registry, engine, std::begin(kGameItems), std::end(kGameItems));
}

}  // namespace ostrimar
