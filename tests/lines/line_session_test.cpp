// The line mode played in process: lines in, plain lines out, compared as a
// whole transcript.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

#include "engine/engine.h"
#include "support/fixture.h"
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

class LineMode : public ::testing::Test {
  protected:
    test::TempFolder folder;

    // Plays `input` (one command a line) and returns all that was printed.
    std::string Play(const std::string& input, const std::string& scenario = kGate) {
        folder.WriteBytes("ostrimar.vmr", test::Cp1250File(scenario));
        lines::LinesHost host(folder.Path(), 1);
        host.SetClock([] { return std::int64_t{0}; });
        Engine engine(host);
        std::istringstream in(input);
        std::ostringstream out;
        lines::StreamInput source(in);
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
        R"--(Napiš číslo nebo název volby a Enter. ? nabídka, ; družina, o nastavení, z zpět, k konec.

Nabídka:
1. Nová hra
2. Načti
3. Nastavení
4. Konec
> 
Stojíš před branou. Strážný se ptá: Jak se jmenuješ?
Vlož text: 
Strážný kývne: Vítej.

Nabídka:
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
Nabídka:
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
        R"--(Napiš číslo nebo název volby a Enter. ? nabídka, ; družina, o nastavení, z zpět, k konec.

Nabídka:
1. Nová hra
2. Načti
3. Nastavení
4. Konec
> 
Stojíš před branou. Strážný se ptá: Jak se jmenuješ?
Vlož text: 
Strážný pokrčí rameny.

Nabídka:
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
Nabídka:
1. Vlk
2. Vlk
> 
Družina:
Hrdina 40/40 0/100 úroveň 1 (0), boj: Normální, zbraň: žádná
> 
Nabídka:
1. Zaútočit
2. Popis
> 
Nabídka:
1. Vlk
2. Vlk
> 
Nabídka:
1. Zaútočit
2. Popis
> 
Vlci vyrazili.
*Na řadě Hrdina*

Nabídka:
1. Zaútočit
2. Krýt se
3. Prostředí
4. V dohledu
5. Inventář
6. Vybavení
7. Postava
> 
Nabídka:
1. Vlk
2. Vlk
> 
Hrdina útočí (beze zbraně).
Vlk zraněn za 5
Vlk umírá.
Vlk útočí.
Hrdina úspěšně kryje.
*Na řadě Hrdina*

Nabídka:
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
        R"--(Napiš číslo nebo název volby a Enter. ? nabídka, ; družina, o nastavení, z zpět, k konec.

Nabídka:
1. Nová hra
2. Načti
3. Nastavení
4. Konec
> Volba 99 není: nabídka má řádky 1 až 4.
> Taková volba není: xyz
Napiš číslo nebo název volby a Enter. ? nabídka, ; družina, o nastavení, z zpět, k konec.
> Tak začíná víc voleb: N
Napiš číslo nebo název volby a Enter. ? nabídka, ; družina, o nastavení, z zpět, k konec.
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
> > 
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
> > 
)--");
    EXPECT_EQ(folder.ReadBytes("ostrimar.cfg"),
              "AutoFocus=1\r\nSelect=0\r\nShortFightOutput=0\r\n");
}

// The program itself, its input a pipe: the same lines come out, and the end
// of the input ends it.
TEST_F(LineMode, TheProgramReadsAPipeAndEndsWithItsInput) {
    folder.WriteBytes("ostrimar.vmr", test::Cp1250File(kGate));
    const std::string command = "cd '" + folder.Path().string() +
                                "' && printf '1\\nJirka\\n;\\n' | '" + OSTRIMAR_LINES_PATH +
                                "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char buffer[4096];
    while (std::size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
    EXPECT_EQ(pclose(pipe), 0) << out;
    EXPECT_NE(out.find("Stojíš před branou. Strážný se ptá: Jak se jmenuješ?\nVlož text: \n"
                       "Strážný kývne: Vítej.\n"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("Družina:\nHrdina 40/40"), std::string::npos) << out;
}

}  // namespace
}  // namespace ostrimar
