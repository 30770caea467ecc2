/*
 * Turns the engine's built-in menu items into registry objects. Each table row's label and script
 * are converted with Cp and wrapped in a property text (Name, Type MenuItem, MenuAction), which a
 * fresh TObjekt then parses. The two static tables are prepared once per process, and every later
 * registration shares those texts. AddBuiltinMenuItems registers the system rows first, then one
 * row per save slot with labels read from saves.cfg on each call, then the game rows.
 * BuiltinItemIds walks the same two tables and slot range in the same order, so a row added to a
 * table shows up in both.
 */
#include "session/builtin_items.h"

#include <memory>
#include <string>
#include <vector>

#include "platform/host.h"
#include "scenario/engine_context.h"
#include "scenario/registry.h"
#include "scenario/strutil.h"

namespace ostrimar {
namespace {

// One row of a built-in table: registry ID, display label and MenuAction script, all string
// literals that live for the whole program.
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
std::shared_ptr<const std::string> ItemText(const std::string& name, const std::string& script) {
    // A one-line script becomes three CRLF-ended lines. For example, "GoFight;" gives
    // "<MenuAction>GoFight;</MenuAction>\r\n" after the Name and Type lines.
    if (!script.empty() && script.find_first_of("\r\n") == std::string::npos)
        return std::make_shared<const std::string>(
            "<Name>" + name + "</Name>\r\n<Type>MenuItem</Type>\r\n<MenuAction>" + script +
            "</MenuAction>\r\n");
    std::vector<std::string> lines = {"<Name>" + name + "</Name>", "<Type>MenuItem</Type>"};
    std::vector<std::string> scriptLines = SplitLines(script);
    // The tags wrap the whole script, not each line. PCMenuZdravi's two lines become
    // "<MenuAction>Zdraví: WriteAttrib(D,HPT);" and "Maximum: WriteAttrib(D,MMP);</MenuAction>".
    scriptLines.front() = "<MenuAction>" + scriptLines.front();
    scriptLines.back() += "</MenuAction>";
    lines.insert(lines.end(), scriptLines.begin(), scriptLines.end());
    return std::make_shared<const std::string>(JoinLines(lines));
}

// The view is taken before the shared pointer is moved. Moving the pointer leaves the string where
// it is, so the view given to SetPropertiesShared still points into the text the object now holds.
// InitFromProperties runs only after those properties are set.
ObjPtr MakeItem(EngineContext* engine, std::string id, std::shared_ptr<const std::string> text) {
    auto item = std::make_shared<TObjekt>(engine);
    item->Id = std::move(id);
    const std::string_view view = *text;
    item->SetPropertiesShared(std::move(text), view);
    item->InitFromProperties();
    return item;
}

// A registry ID paired with its finished, immutable property text, ready to be turned into an
// object any number of times.
struct PreparedItem {
    std::string id;
    std::shared_ptr<const std::string> text;
};

// Every new game and every load registers the items again: their texts are
// made once per process and shared, read-only, by every copy.
std::vector<PreparedItem> Prepare(const BuiltinItem* begin, const BuiltinItem* end) {
    std::vector<PreparedItem> items;
    for (const BuiltinItem* it = begin; it != end; ++it)
        items.push_back({it->id, ItemText(Cp(it->name), Cp(it->script))});
    return items;
}

// Creates a new object for every row on every call, so each registry owns its own objects while
// their property texts stay shared.
void AddAll(TSeznamObjektu& registry, EngineContext* engine,
            const std::vector<PreparedItem>& items) {
    for (const PreparedItem& item : items) registry.AddObjekt(MakeItem(engine, item.id, item.text));
}

}  // namespace

// Built on the first call: the placeholder, the four system IDs, SysMenuSlot1 to SysMenuSlot30,
// then the game IDs. This is the same order AddBuiltinMenuItems registers them in, minus the
// placeholder.
const std::vector<std::string>& BuiltinItemIds() {
    static const std::vector<std::string> ids = [] {
        std::vector<std::string> v = {"SysObjectUnknown"};
        for (const BuiltinItem& item : kSystemItems) v.emplace_back(item.id);
        for (int n = 1; n <= kSlotCount; ++n) v.push_back("SysMenuSlot" + std::to_string(n));
        for (const BuiltinItem& item : kGameItems) v.emplace_back(item.id);
        return v;
    }();
    return ids;
}

// The static tables are prepared on the first call only. The slot rows are rebuilt every time,
// because saves.cfg can change between games. A null engine skips reading saves.cfg, so every slot
// gets the default label.
void AddBuiltinMenuItems(TSeznamObjektu& registry, EngineContext* engine) {
    static const std::vector<PreparedItem> systemItems =
        Prepare(std::begin(kSystemItems), std::end(kSystemItems));
    static const std::vector<PreparedItem> gameItems =
        Prepare(std::begin(kGameItems), std::end(kGameItems));
    AddAll(registry, engine, systemItems);
    // Default label for a slot with no saves.cfg line; slot 7, for instance, gets this text
    // followed by "7".
    static const std::string emptySlot = Cp("Prázdná pozice ");
    std::vector<std::string> labels;
    if (engine) {
        // Line n-1 of saves.cfg labels slot n. Lines past the thirtieth are ignored. These lines
        // are used as read, without Cp, unlike the default label.
        if (auto lines = engine->Host().ReadLines("saves.cfg")) labels = std::move(*lines);
    }
    for (int n = 1; n <= kSlotCount; ++n) {
        // The loop runs upward, so each missing label is appended exactly when needed. With three
        // lines in saves.cfg, slots 1 to 3 use them, n=4 pushes the default making the size 4, and
        // labels[3] then exists.
        if (static_cast<int>(labels.size()) < n) labels.push_back(emptySlot + std::to_string(n));
        std::string num = std::to_string(n);
        // Each slot's script is SystemActionSlot with its own number, for example
        // SystemActionSlot(12); for slot 12.
        registry.AddObjekt(MakeItem(engine, "SysMenuSlot" + num,
                                    ItemText(labels[n - 1], "SystemActionSlot(" + num + ");")));
    }
    AddAll(registry, engine, gameItems);
}

}  // namespace ostrimar
