// The line mode played in process: lines in, plain lines out, compared as a
// whole transcript.
#include <gtest/gtest.h>

#include <deque>
#include <sstream>

#include "engine/engine.h"
#include "support/fixture.h"
#include "support/shell.h"
#include "ui/lines/line_session.h"
#include "ui/lines/lines_host.h"

namespace ostrimar {
namespace {

// A gate with two wolves; the guard asks the hero's name first. The hero's
// bare fists kill a wolf with each blow.
const char* const kGate = R"(<ScenarioStart>brana</ScenarioStart>
<NewObject><ID>GlobalActions</ID><IntroText>Stojíš před branou. Strážný se ptá: Jak se jmenuješ?#READ(S01);RUNACTION(uvitani);</IntroText></NewObject>
<NewObject><ID>uvitani</ID><Type>objekt</Type><Name>Uvítání</Name><Use>[S01=''] Strážný pokrčí rameny.#[ELSE] Strážný kývne: Vítej.</Use></NewObject>
<NewObject><ID>brana</ID><Type>okno</Type><Name>Brána</Name><ItemsOnStart>vlk#vlk</ItemsOnStart>
<OnStartFight>Vlci vyrazili.</OnStartFight><OnWinFight>Brána je volná.</OnWinFight></NewObject>
<NewObject><ID>hrdina</ID><Type>postava</Type><Name>Hrdina</Name><WeaponStrength>10</WeaponStrength>
<AttributesOnStart>SPD30,DEX30,STR10,MHP40,HPT40</AttributesOnStart></NewObject>
<NewObject><ID>vlk</ID><Type>bytost</Type><Name>Vlk</Name><WeaponStrength>1</WeaponStrength>
<AttributesOnStart>SPD30,HPT5,MHP5,EXP50,DEX1,INT1</AttributesOnStart></NewObject>
)";

// The player's lines, and waits: "@wait N" lets N milliseconds of the game's
// clock pass while the player types nothing.
class ScriptedInput : public lines::LineInput {
  public:
    ScriptedInput(const std::string& script, std::int64_t& clock) : clock_(clock) {
        std::istringstream in(script);
        for (std::string line; std::getline(in, line);) {
            if (line.rfind("@wait ", 0) == 0)
                for (int ms = std::stoi(line.substr(6)); ms > 0; ms -= 20) lines_.push_back("@20");
            else
                lines_.push_back(line);
        }
    }
    Result Read(std::string& line, int) override {
        if (lines_.empty()) return Result::End;
        line = lines_.front();
        lines_.pop_front();
        if (line != "@20") return Result::Line;
        clock_ += 20;
        return Result::Timeout;
    }

  private:
    std::deque<std::string> lines_;
    std::int64_t& clock_;
};

class LineMode : public ::testing::Test {
  protected:
    test::TempFolder folder;
    std::int64_t clock = 1000;

    // Plays `input` (one command a line) and returns all that was printed.
    std::string Play(const std::string& input, const std::string& scenario = kGate) {
        folder.WriteBytes("ostrimar.vmr", test::Cp1250File(scenario));
        lines::LinesHost host(folder.Path(), 1);
        host.SetClock([this] { return clock; });
        Engine engine(host);
        engine.Options().Load(host);
        ScriptedInput source(input, clock);
        std::ostringstream out;
        lines::LineSession session(engine, host, source, out);
        host.SetDialogs(&session);
        session.Run();
        host.SetDialogs(nullptr);
        return out.str();
    }
};

TEST_F(LineMode, ANewGameAsksTheNameAsAPlainPromptAndPrintsTheTextOnce) {
    const std::string out = Play("Nová hra\nJirka\n?\n");
    EXPECT_EQ(
        out,
        R"--(Napiš číslo nebo název volby a Enter. ? nabídka, ; družina, o nastavení, z zpět, k konec, pomoc další příkazy.

Menu hry:
1. Nová hra
2. Načti
3. Nastavení
4. Konec
> 
Místo: Brána

Stojíš před branou. Strážný se ptá: Jak se jmenuješ?
Vlož text: 
Strážný kývne: Vítej.

Hlavní nabídka:
1. Prostředí
2. Jdi
3. V dohledu
4. Inventář
5. Vybavení
6. Postava
7. Výběr postavy
8. Neznámý objekt
9. Menu
> 
Hlavní nabídka:
1. Prostředí
2. Jdi
3. V dohledu
4. Inventář
5. Vybavení
6. Postava
7. Výběr postavy
8. Neznámý objekt
9. Menu
> 
)--");
}

TEST_F(LineMode, WalkingTheStatusAndAFightTurn) {
    const std::string out = Play("1\n\nv dohledu\n;\nvlk\nz\n2\nZaútočit\n1\n1\nk\nn\nk\na\n");
    EXPECT_EQ(
        out,
        R"--(Napiš číslo nebo název volby a Enter. ? nabídka, ; družina, o nastavení, z zpět, k konec, pomoc další příkazy.

Menu hry:
1. Nová hra
2. Načti
3. Nastavení
4. Konec
> 
Místo: Brána

Stojíš před branou. Strážný se ptá: Jak se jmenuješ?
Vlož text: 
Strážný pokrčí rameny.

Hlavní nabídka:
1. Prostředí
2. Jdi
3. V dohledu
4. Inventář
5. Vybavení
6. Postava
7. Výběr postavy
8. Neznámý objekt
9. Menu
> 
V dohledu:
1. Vlk
2. Vlk
> 
Družina:
Hrdina 40/40 0/100 úroveň 1 (0), boj: Normální, zbraň: žádná
> 
Vlk:
1. Zaútočit
2. Popis
> 
V dohledu:
1. Vlk
2. Vlk
> 
Vlk:
1. Zaútočit
2. Popis
> 
Vlci vyrazili.
*Na řadě Hrdina*

Boj – Hrdina:
1. Zaútočit
2. Krýt se
3. Prostředí
4. V dohledu
5. Inventář
6. Vybavení
7. Postava
> 
Cíl útoku – Hrdina:
1. Vlk
2. Vlk
> 
Hrdina útočí (beze zbraně).
Vlk zraněn za 5
Vlk umírá.
Vlk útočí.
Hrdina úspěšně kryje.
*Na řadě Hrdina*
Družina:
Hrdina 40/40 0/100 úroveň 1 (10), boj: Normální, zbraň: žádná

Boj – Hrdina:
1. Zaútočit
2. Krýt se
3. Prostředí
4. V dohledu
5. Inventář
6. Vybavení
7. Postava
> Opravdu chcete ukončit hru? (a/n) > Opravdu chcete ukončit hru? (a/n) 
)--");
}

TEST_F(LineMode, UnknownChoicesAreToldAndTheOptionsArePlainToo) {
    const std::string out = Play("99\nxyz\nN\no\n2\nok\no\n3\nz\n");
    EXPECT_EQ(
        out,
        R"--(Napiš číslo nebo název volby a Enter. ? nabídka, ; družina, o nastavení, z zpět, k konec, pomoc další příkazy.

Menu hry:
1. Nová hra
2. Načti
3. Nastavení
4. Konec
> Volba 99 není: nabídka má řádky 1 až 4.
> Taková volba není: xyz
Napiš číslo nebo název volby a Enter. ? nabídka, ; družina, o nastavení, z zpět, k konec, pomoc další příkazy.
> Tak začíná víc voleb: 1. Nová hra, 2. Načti, 3. Nastavení
> 
Nastavení:
1. [x] Automaticky přepínat kurzor při výpisu
2. [x] Vybrat text
3. [ ] V boji zobrazit jen poslední kolo
Číslo přepne volbu, prázdný řádek nebo ok uloží, z zruší.
> 
Nastavení:
1. [x] Automaticky přepínat kurzor při výpisu
2. [ ] Vybrat text
3. [ ] V boji zobrazit jen poslední kolo
Číslo přepne volbu, prázdný řádek nebo ok uloží, z zruší.
> Nastavení uloženo.
> 
Nastavení:
1. [x] Automaticky přepínat kurzor při výpisu
2. [ ] Vybrat text
3. [ ] V boji zobrazit jen poslední kolo
Číslo přepne volbu, prázdný řádek nebo ok uloží, z zruší.
> 
Nastavení:
1. [x] Automaticky přepínat kurzor při výpisu
2. [ ] Vybrat text
3. [x] V boji zobrazit jen poslední kolo
Číslo přepne volbu, prázdný řádek nebo ok uloží, z zruší.
> Nastavení zrušeno.
> 
)--");
    EXPECT_EQ(folder.ReadBytes("ostrimar.cfg"),
              "AutoFocus=1\r\nSelect=0\r\nShortFightOutput=0\r\n");
}

int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// The victory clears the pane in the same step as the last blow: the blow is
// printed all the same. With only the last turn kept in the pane, each turn
// is still printed once.
TEST_F(LineMode, EveryLineOfAFightIsPrintedOnceTheLastBlowToo) {
    for (const char* shortOutput : {"0", "1"}) {
        SCOPED_TRACE(shortOutput);
        folder.WriteBytes(
            "ostrimar.cfg",
            std::string("AutoFocus=1\r\nSelect=1\r\nShortFightOutput=") + shortOutput + "\r\n");
        const std::string out =
            Play("1\nJirka\nv dohledu\nvlk\nzaútočit\nzaútočit\n1\nzaútočit\n1\n");
        EXPECT_NE(out.find("\nHrdina útočí (beze zbraně).\nVlk zraněn za 5\nVlk umírá.\nBrána je "
                           "volná.\n"),
                  std::string::npos)
            << out;
        EXPECT_EQ(Count(out, "*Na řadě Hrdina*"), 2) << out;
        EXPECT_EQ(Count(out, "Vlci vyrazili."), 1) << out;
    }
}

// The flood of a cave: the clock ends the game while the player reads the
// main menu.
const char* const kCave = R"(<ScenarioStart>jeskyne</ScenarioStart>
<NewObject><ID>GlobalActions</ID><IntroText>Voda stoupá. RUNDELAYEDACTION(priliv,1000);</IntroText>
<LoseText>KONEC HRY.</LoseText></NewObject>
<NewObject><ID>priliv</ID><Type>objekt</Type><Use>Voda tě zalila. LOSE;</Use></NewObject>
<NewObject><ID>jeskyne</ID><Type>okno</Type><Name>Jeskyně</Name></NewObject>
<NewObject><ID>hrdina</ID><Type>postava</Type><Name>Hrdina</Name></NewObject>
)";

TEST_F(LineMode, TheClocksTextBringsTheChangedMenuAndAStaleNumberIsRefused) {
    const std::string out = Play("1\n@wait 1500\n1\n4\nn\n", kCave);
    // The text, the new menu and the prompt again, after the prompt it broke.
    const std::string flood =
        "> \nVoda tě zalila.\nKONEC HRY.\n\nMenu hry:\n1. Nová hra\n2. Načti\n3. Nastavení\n4. "
        "Konec\n> ";
    EXPECT_NE(out.find(flood), std::string::npos) << out;
    // "1" meant "Prostředí" of the menu that was read: refused, not a new game.
    EXPECT_NE(
        out.find(flood + "Nabídka se mezitím změnila, vyber znovu:\n\nMenu hry:\n1. Nová hra"),
        std::string::npos)
        << out;
    EXPECT_EQ(Count(out, "Voda stoupá."), 1) << out;
    // The menu read since: a number chooses.
    EXPECT_NE(out.find("> Opravdu chcete ukončit hru? (a/n) "), std::string::npos) << out;
}

// A yard and a hall; Vesna joins at once. The hero carries a knife and bread.
const char* const kHouse = R"(<ScenarioStart>dvur</ScenarioStart>
<NewObject><ID>GlobalActions</ID><IntroText>Jsi doma. ADDCHAR(vesna);</IntroText></NewObject>
<NewObject><ID>dvur</ID><Type>okno</Type><Name>Dvůr</Name><PathsOnStart>sin</PathsOnStart><Look>Na dvoře roste lípa.</Look></NewObject>
<NewObject><ID>sin</ID><Type>okno</Type><Name>Síň</Name><PathsOnStart>dvur</PathsOnStart><OnEnter>Vejdeš do síně.</OnEnter></NewObject>
<NewObject><ID>hrdina</ID><Type>postava</Type><Name>Hrdina</Name><ItemsOnStart>nuz#chleba</ItemsOnStart></NewObject>
<NewObject><ID>vesna</ID><Type>postava</Type><Name>Vesna</Name></NewObject>
<NewObject><ID>nuz</ID><Type>zbran</Type><Name>Nůž</Name></NewObject>
<NewObject><ID>chleba</ID><Type>predmet</Type><Name>Chléb</Name></NewObject>
)";

// Where the player is, what each menu is, and a word for every choice that
// the game itself passes over in silence.
TEST_F(LineMode, PlacesMenusAndSilentChoicesAreNamed) {
    const std::string out = Play(
        "nova\nz\nprostredi\nkde\nvyber\n2\nvýběr\nhrdina\ninventar\nnuz\nzvol\ninventar\nchleb\n"
        "predej\nvesna\nz\nz\nmenu\nuloz\n1\njdi\nsin\nmenu\nnacti\n1\nznovu\n",
        kHouse);
    const char* const said[] = {
        "\nMísto: Dvůr\n\nJsi doma.\n\nHlavní nabídka:\n1. Prostředí\n",
        "> Odsud zpět nevede.\n",
        "> \nNa dvoře roste lípa.\n(Hlavní nabídka beze změny, ? ji vypíše.)\n",
        "> \nMísto: Dvůr\nNabídka: Hlavní nabídka.\n",
        "\nVýběr postavy:\n1. Hrdina (aktivní)\n2. Vesna\n",
        "> \nVybraná postava: Vesna.\n\nHlavní nabídka:",
        "\nInventář – Hrdina:\n1. Nůž\n2. Chléb\n",
        "\nNůž (v inventáři):\n1. Popis\n2. Zvol zbraň\n",
        "> \nZvolená zbraň: Nůž.\n",
        "\nPředej Chléb komu:\n1. Hrdina (aktivní)\n2. Vesna\n",
        "> \nPředáno postavě Vesna: Chléb.\n",
        "\nUložit hru:\n1. Prázdná pozice 1\n",
        "> \nUloženo do pozice 1.\n",
        "> \nMísto: Síň\n\nVejdeš do síně.\n",
        "> \nMísto: Dvůr\nNačtena pozice 1.\n",
        "> \nVejdeš do síně.\n> ",
    };
    for (const char* text : said)
        EXPECT_NE(out.find(text), std::string::npos) << text << "\n" << out;
}

// The program itself, its input a pipe: the same lines come out, and the end
// of the input ends it.
TEST_F(LineMode, TheProgramReadsAPipeAndEndsWithItsInput) {
    folder.WriteBytes("ostrimar.vmr", test::Cp1250File(kGate));
    const auto [status, out] =
        test::RunShell("cd " + test::Q(folder.Path()) + " && printf '1\\nJirka\\n;\\n' | " +
                       test::Q(OSTRIMAR_LINES_PATH) + " 2>&1");
    EXPECT_EQ(status, 0) << out;
    EXPECT_NE(out.find("Stojíš před branou. Strážný se ptá: Jak se jmenuješ?\nVlož text: \n"
                       "Strážný kývne: Vítej.\n"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("Družina:\nHrdina 40/40"), std::string::npos) << out;
}

// --transcript: the file gets all that is printed and, after each prompt,
// what the player typed (a pipe does not echo it), named from where the
// program was started.
TEST_F(LineMode, TheTranscriptKeepsWhatWasPrintedAndWhatWasTyped) {
    folder.WriteBytes("ostrimar.vmr", test::Cp1250File(kGate));
    const auto [status, out] =
        test::RunShell("cd " + test::Q(folder.Path()) + " && printf '1\\nJirka\\n;\\n' | " +
                       test::Q(OSTRIMAR_LINES_PATH) + " --transcript zapis-hry.txt 2>&1");
    ASSERT_EQ(status, 0) << out;
    const std::string kept = folder.ReadBytes("zapis-hry.txt");
    // The printed lines, the typed ones after their prompts.
    EXPECT_EQ(kept.rfind(out.substr(0, out.find("> ")), 0), 0u) << kept;
    EXPECT_NE(kept.find("> 1\n"), std::string::npos) << kept;
    EXPECT_NE(kept.find("Jak se jmenuješ?\nVlož text: Jirka\n\nStrážný kývne: Vítej.\n"),
              std::string::npos)
        << kept;
    EXPECT_NE(kept.find("> ;\n\nDružina:\nHrdina 40/40"), std::string::npos) << kept;
    EXPECT_EQ(out.find("Vlož text: Jirka"), std::string::npos) << out;
}

}  // namespace
}  // namespace ostrimar
