// vmr lint and vmr map, run as the program an author runs.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <random>
#include <regex>
#include <set>

#include "support/fixture.h"
#include "support/repo.h"
#include "support/shell.h"

namespace ostrimar {
namespace {

using test::Cp1250File;
using test::TempFolder;

using ToolRun = test::ShellRun;
using test::Q;

using test::Vmr;

// The bundled game's path, shared by the tests that lint it, map it, compare its drawing with the
// copy in docs and cut it into malformed inputs.
std::filesystem::path Game() {
    return test::BundledGame();
}

// The findings of one check, as "LINE:COLUMN: severity".
std::vector<std::string> FindingsOf(const std::string& out, const std::string& check) {
    // Findings in the order the tool printed them; the tests compare whole vectors, so the count
    // and the order both matter, and a check reported twice appears twice.
    std::vector<std::string> found;
    // A finding line reads "file:LINE:COLUMN: severity: message [check]". The file part may hold
    // no colon, and the line must end in the bracketed check name, so lines of other checks or
    // plain text never match. Check names here are letters and hyphens, which the pattern takes
    // literally. For "f.vmr:2:33: warning: ... [unknown-command]" and the check "unknown-command",
    // the result is "2:33: warning".
    std::regex line("^[^:\\n]*:([0-9]+):([0-9]+): (error|warning): .*\\[" + check + "\\]$");
    std::size_t start = 0;
    // Lines are cut by hand at each '\n'; an empty output gives no findings.
    while (start < out.size()) {
        std::size_t end = out.find('\n', start);
        // The last line may lack its newline; it then runs to the end of the output.
        if (end == std::string::npos) end = out.size();
        std::smatch m;
        std::string one = out.substr(start, end - start);
        // regex_match needs the whole line to fit the pattern, not only a part of it.
        if (std::regex_match(one, m, line))
            found.push_back(m[1].str() + ":" + m[2].str() + ": " + m[3].str());
        // Steps past the newline; after the last line, start passes the size and the loop ends.
        start = end + 1;
    }
    // The caller compares the result with the one place a fixture expects, so an extra finding of
    // the same check fails the test as surely as a missing one.
    return found;
}

// The journal row the engine's main menu lists; a scenario must define it.
const std::string kDenik = "<NewObject><ID>StandardMenuDenik</ID><Type>MenuItem</Type></NewObject>";
// One location and the journal on the first line, so that a fixture is not
// also a file without objects or without the journal.
const std::string kSin = "<NewObject><ID>sin</ID><Type>okno</Type></NewObject>" + kDenik + "\n";

// A scrambled file of these bytes as they stand, as vmr scramble wrote a
// UTF-8 file before it converted one.
std::string ScrambledAsWritten(std::string bytes) {
    ScrambleText(bytes, kScrambleKey1, kScrambleKey2, false);
    return std::string(kScrambleMarker) + " soubor\r\n" + bytes;
}

// One fixture pair for a check: a file that the check must flag at one exact place, and a similar
// file that the format allows.
struct CheckCase {
    const char* check;
    std::string bad;    // UTF-8; lines separated by \n
    // Written exactly as FindingsOf gives it, "LINE:COLUMN: severity"; the word "error" in it
    // makes the expected exit status 2, otherwise 1.
    const char* where;  // the one finding it must give
    // Other checks may still report on it; only findings of `check` must be absent.
    std::string good;   // what the format allows: no finding of this check
    // When true, the test writes `bad` byte for byte with LintRaw; `good` is always converted to
    // code page 1250.
    bool utf8 = false;  // `bad` written as it stands instead of in code page 1250
};

// Built once, on the first call, and kept for the rest of the run, so the returned reference stays
// valid. A check may have several entries, and each entry is linted twice: once bad and once good.
const std::vector<CheckCase>& Cases() {
    static const std::vector<CheckCase> cases = {
        {"unclosed-element", kSin + "<NewObject><ID>dvur</ID><Type>okno</Type>", "2:1: error",
         kSin + "<NewObject><ID>dvur</ID><Type>okno</Type></NewObject>"},
        {"unclosed-element", kSin + "<NewObject><ID>x</ID><Look>Ahoj</NewObject>", "2:22: error",
         kSin + "<NewObject><ID>x</ID><Look>Ahoj</Look></NewObject>"},
        {"unclosed-element", kSin + "<NewObject a><ID>x</ID></NewObject>", "2:1: error",
         kSin + "<NewObject><ID>x</ID></NewObject>"},
        {"misplaced-end-tag", "<NewObject><ID>sin</ID><Type>okno</Type>\n" + kSin, "2:1: error",
         kSin + kSin.substr(0, 15) + "dvur" + kSin.substr(18)},
        {"misplaced-end-tag", kSin + "<NewObject><ID>x</ID></Name></NewObject>", "2:22: error",
         kSin + "<NewObject><ID>x</ID><Name>X</Name></NewObject>"},
        {"text-outside-element", kSin + "<NewObject><ID>a</ID>Name>x</NewObject>", "2:22: warning",
         "Poznámky mimo značky, jak je píše vestavěná hra.\n=====\n" + kSin +
             "<NewObject>#<ID>a</ID>#  <Name>A</Name>\n</NewObject>"},
        {"tag-typo", kSin + "<NewObject><ID>a</ID><name>A</name></NewObject>", "2:22: warning",
         kSin + "<NewObject><ID>a</ID><Name>A</Name></NewObject>"},
        {"tag-typo", kSin + "<Scenariostart>sin</Scenariostart>", "2:1: warning",
         kSin + "<ScenarioStart>sin</ScenarioStart>"},
        {"unknown-tag", kSin + "<Autor>Já</Autor>", "2:1: warning",
         kSin + "<ScenarioName>Hra</ScenarioName>"},
        {"root-line",
         "<vemra>\n" + kSin + "<NewObject><ID>b</ID><Type>okno</Type></NewObject></vemra>",
         "3:1: error", "<?XML version=\"1.0\"?>\n<vemra>\n" + kSin + "</vemra>\n"},
        {"root-line", "<vemra> <!-- hra -->\n" + kSin + "</vemra>", "1:1: error",
         "<vemra>\n" + kSin + "</vemra>"},
        {"unknown-property",
         kSin + "<NewObject><ID>a</ID><Type>predmet</Type><Shopping>120</Shopping></NewObject>",
         "2:42: warning",
         kSin + "<NewObject><ID>a</ID><Type>predmet</Type><Price>5</Price>"
                "<Prozkoumej>Stará mince.</Prozkoumej><Use>DoAction(a,Prozkoumej);</Use>"
                "</NewObject>"},
        {"unknown-type", kSin + "<NewObject><ID>a</ID><Type>predmett</Type></NewObject>",
         "2:28: warning", kSin + "<NewObject><ID>a</ID><Type>MENUITEM</Type></NewObject>"},
        {"duplicate-property",
         kSin + "<NewObject><ID>a</ID><Name>A</Name><Name>B</Name></NewObject>", "2:36: warning",
         kSin + "<NewObject><ID>a</ID><Name>A</Name><Name2p>B</Name2p></NewObject>"},
        {"not-a-number", kSin + "<NewObject><ID>a</ID><Price>deset</Price></NewObject>",
         "2:29: warning",
         kSin +
             "<CoinsOnStart>-5</CoinsOnStart><NewObject><ID>a</ID><Price> 10</Price></NewObject>"},
        {"not-a-number", kSin + "<MaxItems>mnoho</MaxItems>", "2:11: warning",
         kSin + "<MaxItems>30</MaxItems>"},
        {"bad-dice",
         kSin + "<NewObject><ID>m</ID><Type>zbran</Type><WeaponAttack>1K10+3XY</WeaponAttack></"
                "NewObject>",
         "2:54: warning",
         kSin + "<NewObject><ID>m</ID><Type>zbran</Type><WeaponAttack>1K10+3BL, "
                "1k4FA,K6,5</WeaponAttack></NewObject>"},
        {"bad-attribute-change",
         kSin + "<NewObject><ID>t</ID><Type>bytost</Type><AttributesOnStart>MHP14,HPT1x4</"
                "AttributesOnStart></NewObject>",
         "2:66: warning",
         kSin + "<NewObject><ID>t</ID><Type>bytost</Type><AttributesOnStart>MHP14,HPT14,str+2,DEX/"
                "10,DEF\\20,HPT-2K6,</AttributesOnStart></NewObject>"},
        {"bad-attribute-change",
         kSin + "<NewObject><ID>a</ID><Use>SETATTRIB(D,SIL+1);</Use></NewObject>", "2:39: warning",
         kSin + "<NewObject><ID>a</ID><Use>SETATTRIB(D,STR+1);CHANGEATTRIB(D,remall);</Use></"
                "NewObject>"},
        {"duplicate-id", kSin + "<NewObject><ID>SIN</ID><Type>okno</Type></NewObject>",
         "2:16: error", kSin + "<NewObject><ID>sin2</ID><Type>okno</Type></NewObject>"},
        {"duplicate-id", kSin + "<NewObject><ID>MainMenuJdi</ID></NewObject>", "2:16: warning",
         kSin + "<NewObject><ID>SysMenuSlot31</ID></NewObject>"},
        {"unknown-id",
         "<NewObject><ID>sin</ID><Type>okno</Type><PathsOnStart>dvur</PathsOnStart></NewObject>\n" +
             kDenik,
         "1:55: warning",
         "<NewObject><ID>sin</ID><Type>okno</Type><PathsOnStart>Dvur</PathsOnStart></NewObject>\n"
         "<NewObject><ID>dvur</ID><Type>okno</Type><PathsOnStart>sin</PathsOnStart></NewObject>\n" +
             kDenik},
        {"unknown-id", "<NewObject><ID>sin</ID><Type>okno</Type></NewObject>", "1:1: warning",
         "<NewObject><ID>sin</ID><Type>okno</Type></NewObject>"
         "<NewObject><ID>SysItemUnknown</ID><Name>Nic</Name></NewObject>"},
        {"unknown-id", kSin + "<NewObject><ID>a</ID><Use>ADD(A, sin);</Use></NewObject>",
         "2:33: warning",
         kSin + "<NewObject><ID>a</ID><Use>ADD(A,sin);REM(AC,*);GO(B);DoAction(S1,Look);"
                "MenuSet(PathsMenu);RUNACTION(@S1.name;);</Use></NewObject>"},
        {"unknown-id", kSin + "<NewObject><ID>a</ID><Use>[IN(C,klic)] Máš klíč.</Use></NewObject>",
         "2:33: warning",
         kSin +
             "<NewObject><ID>a</ID><Use>[IN(C,a)|INCS(A,sin)|A=sin|%1=a] Ano.</Use></NewObject>"},
        {"unknown-command", kSin + "<NewObject><ID>a</ID><Use>Ahoj. SETT(P01,1);</Use></NewObject>",
         "2:33: warning",
         kSin + "<NewObject><ID>a</ID><Use>Bylo ticho; nikdo nepřišel. "
                "Set(P01,1);GoFight;HALT;</Use></NewObject>"},
        {"unknown-command", kSin + "<NewObject><ID>a</ID><Use>Konec. GOFIGTH;</Use></NewObject>",
         "2:34: warning", kSin + "<NewObject><ID>a</ID><Use>Konec. GOFIGHT;</Use></NewObject>"},
        {"unbalanced-brackets", kSin + "<NewObject><ID>a</ID><Use>[P01=1 Ahoj.</Use></NewObject>",
         "2:27: warning",
         kSin + "<NewObject><ID>a</ID><Use>[P01=1] Ahoj.#![(P01=1|P02=1);[C03v9]] "
                "Jinak.</Use></NewObject>"},
        {"unbalanced-brackets", kSin + "<NewObject><ID>a</ID><Use>[ELSE]</Use></NewObject>",
         "2:27: warning", kSin + "<NewObject><ID>a</ID><Use>[ELSE] Jinak.</Use></NewObject>"},
        {"unbalanced-parens", kSin + "<NewObject><ID>a</ID><Use>Ahoj. ADD(A,sin;</Use></NewObject>",
         "2:36: warning",
         kSin + "<NewObject><ID>a</ID><Use>Ahoj (tiše). ADD(A,sin);</Use></NewObject>"},
        {"unclosed-placeholder",
         kSin + "<NewObject><ID>a</ID><Use>Ahoj @D.name a dost.</Use></NewObject>", "2:32: warning",
         kSin + "<NewObject><ID>a</ID><Use>Ahoj @D.name;! Síla: @D.str;</Use></NewObject>"},
        {"unknown-condition", kSin + "<NewObject><ID>a</ID><Use>[HELLO] Ahoj.</Use></NewObject>",
         "2:28: warning",
         kSin + "<NewObject><ID>a</ID><Use>[p01=1|c02v3;FIRST;nofirst;S01='Ahoj';T19m30;"
                "PST(12.5);ISPOINT(brana);MINMONEY(5);ISATTR(D,STRv5)] Ahoj.#[LAST] "
                "Dál.</Use></NewObject>"},
        {"unknown-condition", kSin + "<NewObject><ID>a</ID><Use>[C01?5] Ahoj.</Use></NewObject>",
         "2:28: warning", kSin + "<NewObject><ID>a</ID><Use>[C01x5] Ahoj.</Use></NewObject>"},
        {"unreachable", kSin + "<NewObject><ID>ostrov</ID><Type>okno</Type></NewObject>",
         "2:16: warning",
         "<NewObject><ID>sin</ID><Type>okno</Type><OnEnter>ADDCS(A,ostrov);</OnEnter></NewObject>\n"
         "<NewObject><ID>ostrov</ID><Type>okno</Type></NewObject>"},
        {"unreachable", kSin + "<NewObject><ID>ostrov</ID><Type>okno</Type></NewObject>",
         "2:16: warning",
         // A menu row that takes the party there.
         kSin + "<NewObject><ID>ostrov</ID><Type>okno</Type></NewObject><NewObject><ID>prevoz"
                "</ID><Type>MenuItem</Type><MenuAction>DOACTION(ostrov,OnEnter);</MenuAction>"
                "</NewObject>"},
        {"unpaired-register", kSin + "<NewObject><ID>a</ID><Use>[P05=1] Ahoj.</Use></NewObject>",
         "2:28: warning",
         kSin + "<NewObject><ID>a</ID><Use>[P05=1] Ahoj. SET(P05,0);</Use></NewObject>"},
        {"upper-menu",
         kSin +
             "<NewObject><ID>m</ID><Type>MenuItem</Type><UpperMenu>zadne</UpperMenu></NewObject>",
         "2:54: warning",
         kSin + "<NewObject><ID>m</ID><Type>MenuItem</Type><UpperMenu>CharacterMenu</UpperMenu></"
                "NewObject>"
                "<NewObject><ID>n</ID><Type>MenuItem</Type><SubType>Menu</SubType><UpperMenu>m2</"
                "UpperMenu></NewObject>"
                "<NewObject><ID>m2</ID><Type>MenuItem</Type><SubType>Menu</SubType></NewObject>"},
        {"upper-menu",
         kSin + "<NewObject><ID>m</ID><Type>MenuItem</Type><UpperMenu>n</UpperMenu></NewObject>"
                "<NewObject><ID>n</ID><Type>MenuItem</Type><SubType>menu</SubType></NewObject>",
         "2:54: warning", kSin},
        {"wrong-kind",
         "<NewObject><ID>sin</ID><Type>okno</Type><PathsOnStart>klic</PathsOnStart></NewObject>\n"
         "<NewObject><ID>klic</ID><Type>predmet</Type></NewObject>",
         "1:55: warning",
         "<NewObject><ID>sin</ID><Type>okno</Type><PathsOnStart>dvur</PathsOnStart></NewObject>\n"
         "<NewObject><ID>dvur</ID><Type>Okno</Type><PathsOnStart>sin</PathsOnStart></NewObject>"},
        {"wrong-kind", kSin + "<NewObject><ID>a</ID><Use>ADDSPELL(D,a);</Use></NewObject>",
         "2:38: warning",
         kSin + "<NewObject><ID>a</ID><Type>kouzlo</Type><Use>ADDSPELL(D,a);MenuItemSet(m);</Use></"
                "NewObject>"
                "<NewObject><ID>m</ID><Type>MenuItem</Type><SubType>Menu</SubType></NewObject>"},
        {"no-objects", "<ScenarioName>Prázdná</ScenarioName>", "1:1: error", kSin},
        {"end-not-last",
         kSin + "<NewObject><ID>a</ID><Use>Vyhrál jsi. WIN;RUNACTION(a,Use);</Use></NewObject>",
         "2:39: warning",
         kSin + "<NewObject><ID>a</ID><Use>Vyhrál jsi. RUNACTION(a,Use); WIN;</Use></NewObject>"},
        {"missing-semicolon",
         kSin + "<NewObject><ID>a</ID><Use>Našel jsi kalich. ADDPOINT(kalich)</Use></NewObject>",
         "2:45: warning",
         kSin + "<NewObject><ID>a</ID><Use>Našel jsi kalich. ADDPOINT(kalich); "
                "(Pěkný.)</Use></NewObject>"},
        {"no-operator",
         kSin + "<NewObject><ID>a</ID><Use>[IN(D,a)ISPOINT(y)] Ano.</Use></NewObject>",
         "2:35: warning",
         kSin + "<NewObject><ID>a</ID><Use>[IN(D,a);ISPOINT(y)|P01=1] Ano.</Use></NewObject>"},
        {"no-operator", kSin + "<NewObject><ID>a</ID><Use>[P01=1 P02=1] Ano.</Use></NewObject>",
         "2:28: warning", kSin + "<NewObject><ID>a</ID><Use>[P01=1 ;P02=1] Ano.</Use></NewObject>"},
        {"wait-blank", kSin + "<NewObject><ID>a</ID><Use>Stojíš. WAIT;Jdeš dál.</Use></NewObject>",
         "2:40: warning",
         kSin + "<NewObject><ID>a</ID><Use>Stojíš. WAIT; Jdeš dál.#Čekáš. WAIT;</Use></NewObject>"},
        {"condition-in-text",
         kSin + "<NewObject><ID>a</ID><Use>Jdeš dál.[!ISPOINT(ukol)] Další.</Use></NewObject>",
         "2:36: warning",
         kSin + "<NewObject><ID>a</ID><Use>Vidíš nápis [stará mapa] na zdi.#"
                "[!ISPOINT(ukol)] Další.</Use></NewObject>"},
        {"shop-price",
         "<NewObject><ID>sin</ID><Type>okno</Type><Shopping>100</Shopping><ItemsOnStart>chleb</"
         "ItemsOnStart></NewObject>" +
             kDenik +
             "\n<NewObject><ID>chleb</ID><Type>predmet</Type><Takeable>1</Takeable></NewObject>",
         "1:79: warning",
         "<NewObject><ID>sin</ID><Type>okno</Type><Shopping>100</Shopping><ItemsOnStart>chleb#"
         "medovina</ItemsOnStart></NewObject>" +
             kDenik +
             "\n<NewObject><ID>chleb</ID><Type>predmet</Type><Price>5</Price></NewObject>"
             "<NewObject><ID>medovina</ID><Type>predmet</Type><Takeable>1</Takeable><Price>0"
             "</Price><Take>Ta není na prodej. NOACTION;</Take></NewObject>"},
        {"self-scheduling",
         kSin + "<NewObject><ID>a</ID><Use>Kape voda. RUNDELAYEDACTION(a,5000);</Use></NewObject>",
         "2:38: warning",
         kSin + "<NewObject><ID>a</ID><Use>[P01=1] HALT;#Kape voda. RUNDELAYEDACTION(A,5000);#"
                "[C01m5] RUNDELAYEDACTION(a);</Use></NewObject>"
                "<NewObject><ID>b</ID><Use>Kape. RUNDELAYEDACTION(a);</Use></NewObject>"},
        {"fight-without-creature",
         "<NewObject><ID>sin</ID><Type>okno</Type><OnEnter>Útok! GoFight;</OnEnter></NewObject>" +
             kDenik,
         "1:56: warning",
         "<NewObject><ID>sin</ID><Type>okno</Type><OnEnter>Útok! ADD(A,vlk);GoFight;</OnEnter>"
         "</NewObject>" +
             kDenik + "\n<NewObject><ID>vlk</ID><Type>bytost</Type></NewObject>"},
        {"creature-outside-fight",
         kSin + "<NewObject><ID>les</ID><Type>okno</Type><OnEnter>Vlk kulhá. "
                "SETATTRIB(vlk,SPD-3);</OnEnter><ItemsOnStart>vlk</ItemsOnStart></NewObject>"
                "<NewObject><ID>vlk</ID><Type>bytost</Type></NewObject>",
         "2:71: warning",
         kSin + "<NewObject><ID>les</ID><Type>okno</Type><OnEnter>Jsi unavený. SETATTRIB(D,SPD-1);"
                "</OnEnter><OnStartFight>Vlk kulhá. SETATTRIB(vlk,SPD-3);</OnStartFight>"
                "<ItemsOnStart>vlk</ItemsOnStart></NewObject>"
                "<NewObject><ID>vlk</ID><Type>bytost</Type></NewObject>"},
        {"creature-outside-fight",
         kSin + "<NewObject><ID>les</ID><Type>okno</Type><OnWinFight>Vyhráli jste. HARM(vlk,5);"
                "</OnWinFight></NewObject><NewObject><ID>vlk</ID><Type>bytost</Type></NewObject>",
         "2:72: warning",
         // A location a script enters may be entered in a fight.
         kSin + "<NewObject><ID>les</ID><Type>okno</Type><OnEnter>Vlk kulhá. ADDVLIV(vlk,jed);"
                "</OnEnter><OnFigthRound>[P01=1] DoAction(les,OnEnter);</OnFigthRound></NewObject>"
                "<NewObject><ID>vlk</ID><Type>bytost</Type></NewObject>"
                "<NewObject><ID>jed</ID><Type>vliv</Type></NewObject>"},
        {"end-not-last",
         kSin + "<NewObject><ID>a</ID><Use>[P01=1] Odemkneš. WIN;#[P01=1] RUNACTION(b);</Use>"
                "</NewObject><NewObject><ID>b</ID></NewObject>",
         "2:58: warning",
         kSin + "<NewObject><ID>a</ID><Use>[P01=1] Odemkneš. RUNACTION(b);WIN;#[P01=0] "
                "RUNACTION(b);</Use></NewObject><NewObject><ID>b</ID></NewObject>"},
        {"read-answer",
         kSin + "<NewObject><ID>a</ID><Use>Hádej. READ(S01);#[S01='hreben'] Správně.</Use>"
                "</NewObject>",
         "2:46: warning",
         // The answer judged in the script RUNACTION runs; a test on READ's own line asks
         // only once.
         kSin + "<NewObject><ID>a</ID><Use>[S01=''] Hádej. READ(S01);RUNACTION(b);</Use>"
                "</NewObject><NewObject><ID>b</ID><Use>[S01='hreben'] Správně.</Use></NewObject>"},
        {"never-runs",
         kSin + "<NewObject><ID>vez</ID><Type>okno</Type><Use>Odemkneš. WIN;</Use></NewObject>",
         "2:41: warning",
         kSin + "<NewObject><ID>vez</ID><Type>okno</Type><Use>Odemkneš. WIN;</Use></NewObject>"
                "<NewObject><ID>klic</ID><Use>RUNACTION(vez);</Use></NewObject>"},
        {"never-runs",
         kSin + "<NewObject><ID>jiskra</ID><Type>kouzlo</Type><Use>HARM(%1,5);</Use></NewObject>",
         "2:46: warning",
         kSin + "<NewObject><ID>jiskra</ID><Type>kouzlo</Type><UseSpell>HARM(%1,5);</UseSpell>"
                "</NewObject>"},
        {"unknown-value", kSin + "<NewObject><ID>klic</ID><Takeable>ano</Takeable></NewObject>",
         "2:35: warning", kSin + "<NewObject><ID>klic</ID><Takeable>1</Takeable></NewObject>"},
        {"unknown-value",
         kSin + "<NewObject><ID>sila</ID><Type>vliv</Type><ExpireType>Time</ExpireType>"
                "<Expire>3</Expire></NewObject>",
         "2:54: warning",
         kSin + "<NewObject><ID>sila</ID><Type>vliv</Type><ExpireType>time</ExpireType>"
                "<Expire>3</Expire></NewObject>"},
        {"unknown-value",
         kSin + "<NewObject><ID>sila</ID><Type>vliv</Type><Expire>3</Expire></NewObject>",
         "2:50: warning",
         kSin + "<NewObject><ID>sila</ID><Type>vliv</Type><Expire>3</Expire>"
                "<ExpireType>combine</ExpireType></NewObject>"},
        {"unknown-value",
         kSin + "<NewObject><ID>hrdina</ID><Type>postava</Type><Class>kouzelnik</Class>"
                "<SpellsOnStart>jiskra</SpellsOnStart></NewObject>"
                "<NewObject><ID>jiskra</ID><Type>kouzlo</Type></NewObject>",
         "2:54: warning",
         kSin + "<NewObject><ID>hrdina</ID><Type>postava</Type><Class>Kouzelník</Class>"
                "<SpellsOnStart>jiskra</SpellsOnStart></NewObject>"
                "<NewObject><ID>jiskra</ID><Type>kouzlo</Type></NewObject>"},
        {"unknown-value",
         kSin + "<NewObject><ID>jiskra</ID><Type>kouzlo</Type><Applicable>enemies</Applicable>"
                "</NewObject>",
         "2:58: warning",
         kSin + "<NewObject><ID>jiskra</ID><Type>kouzlo</Type><Applicable>enemy</Applicable>"
                "</NewObject>"},
        {"unknown-value",
         kSin + "<NewObject><ID>jiskra</ID><Type>kouzlo</Type><Usable>boj</Usable></NewObject>",
         "2:54: warning",
         kSin + "<NewObject><ID>jiskra</ID><Type>kouzlo</Type><Usable>nofight</Usable>"
                "</NewObject>"},
        {"unknown-value",
         kSin + "<NewObject><ID>krcma</ID><Type>okno</Type><Shopping>100</Shopping>"
                "<ShoppingType>předměty,zbran</ShoppingType></NewObject>"
                "<NewObject><ID>mec</ID><Type>zbran</Type></NewObject>",
         "2:81: warning",
         kSin + "<NewObject><ID>krcma</ID><Type>okno</Type><Shopping>100</Shopping>"
                "<ShoppingType>predmet, zbran,lektvary</ShoppingType></NewObject>"
                "<NewObject><ID>elixir</ID><SubType>lektvar</SubType></NewObject>"},
        {"not-takeable",
         "<NewObject><ID>sin</ID><Type>okno</Type><Shopping>100</Shopping><ItemsOnStart>mec</"
         "ItemsOnStart></NewObject>" +
             kDenik + "\n<NewObject><ID>mec</ID><Type>zbran</Type><Price>30</Price></NewObject>",
         "1:79: warning",
         "<NewObject><ID>sin</ID><Type>okno</Type><Shopping>100</Shopping><ItemsOnStart>mec</"
         "ItemsOnStart></NewObject>" +
             kDenik +
             "\n<NewObject><ID>mec</ID><Type>zbran</Type><Price>30</Price><Takeable>1</Takeable>"
             "</NewObject>"},
        {"keyword-case", kSin + "<NewObject><ID>a</ID><Use>Ticho. Halt;Konec.</Use></NewObject>",
         "2:34: warning", kSin + "<NewObject><ID>a</ID><Use>Ticho. HALT;Konec.</Use></NewObject>"},
        {"keyword-case", kSin + "<NewObject><ID>a</ID><Use>Ticho. Wait; Konec.</Use></NewObject>",
         "2:34: warning", kSin + "<NewObject><ID>a</ID><Use>Ticho. WAIT; Konec.</Use></NewObject>"},
        {"set-value", kSin + "<NewObject><ID>a</ID><Use>Skok. SET(P30,true);</Use></NewObject>",
         "2:41: warning",
         kSin + "<NewObject><ID>a</ID><Use>Skok. SET(P30,1);SET(P31,+1);SET(P32,0);</Use>"
                "</NewObject>"},
        {"set-value", kSin + "<NewObject><ID>a</ID><Use>Skok. SET(C01,C01+1);</Use></NewObject>",
         "2:41: warning",
         kSin + "<NewObject><ID>a</ID><Use>Skok. SET(C01,+1);SET(T02,-30);SET(C03,5);"
                "SET(MAX,+2);</Use></NewObject>"},
        {"set-value", kSin + "<NewObject><ID>a</ID><Use>Skok. SET(S02,vlk);</Use></NewObject>",
         "2:41: warning",
         kSin + "<NewObject><ID>a</ID><Use>Skok. SET(S02,'vlk');SET(S03,\"Petr\");SET(S04,12);"
                "SET(S05,@D.name;);</Use></NewObject>"},
        {"set-value",
         kSin + "<NewObject><ID>a</ID><Use>Skok. RUNDELAYEDACTION(sin,3s);</Use></NewObject>",
         "2:54: warning",
         kSin + "<NewObject><ID>a</ID><Use>Skok. RUNDELAYEDACTION(sin,3000);</Use></NewObject>"},
        {"placeholder-field", kSin + "<NewObject><ID>a</ID><Use>@D.jmeno; pije.</Use></NewObject>",
         "2:30: warning",
         kSin + "<NewObject><ID>a</ID><Use>@D.name; pije. @D.STR; @D.Sex; @D.hp;</Use>"
                "</NewObject>"},
        {"placeholder-field", kSin + "<NewObject><ID>a</ID><Use>@Dname; pije.</Use></NewObject>",
         "2:27: warning", kSin + "<NewObject><ID>a</ID><Use>@D.Name; pije.</Use></NewObject>"},
        {"wrong-kind",
         kSin + "<NewObject><ID>hrdina</ID><Type>postava</Type><ItemsOnStart>jiskra</ItemsOnStart>"
                "</NewObject><NewObject><ID>jiskra</ID><Type>kouzlo</Type></NewObject>",
         "2:61: warning",
         kSin + "<NewObject><ID>hrdina</ID><Type>postava</Type><SpellsOnStart>jiskra"
                "</SpellsOnStart></NewObject><NewObject><ID>jiskra</ID><Type>kouzlo</Type>"
                "</NewObject>"},
        {"unknown-id",
         kSin + "<NewObject><ID>vlk</ID><Use>Vlk padl. ADD(klic,A);</Use></NewObject>"
                "<NewObject><ID>klic</ID></NewObject>",
         "2:48: warning",
         kSin + "<NewObject><ID>vlk</ID><Use>Vlk padl. ADD(A,klic);</Use></NewObject>"
                "<NewObject><ID>klic</ID></NewObject>"},
        {"condition-in-text",
         kSin + "<NewObject><ID>a</ID><Use>[FIRST] Vejdeš.#NOFIRST Jsi v krčmě.</Use></NewObject>",
         "2:43: warning",
         kSin + "<NewObject><ID>a</ID><Use>[FIRST] Vejdeš.#[NOFIRST] Jsi v krčmě.#FIRST MATE "
                "JOHN WARD#LASTOVKA "
                "letí.</Use></NewObject>"},
        {"unknown-condition",
         kSin + "<NewObject><ID>a</ID><Use>[PST(12,5)] Zakuká kukačka.</Use></NewObject>",
         "2:28: warning",
         kSin + "<NewObject><ID>a</ID><Use>[PST(12.5)|PST(40)|MINMONEY(10)] Zakuká kukačka."
                "</Use></NewObject>"},
        {"start-health",
         kSin + "<NewObject><ID>vlk</ID><Type>bytost</Type><AttributesOnStart>MHP20,STR10"
                "</AttributesOnStart></NewObject>",
         "2:62: warning",
         kSin + "<NewObject><ID>vlk</ID><Type>bytost</Type><AttributesOnStart>MHP20, hpt20,STR10"
                "</AttributesOnStart></NewObject>"},
        {"start-health",
         kSin + "<NewObject><ID>vlk</ID><Type>bytost</Type><AttributesOnStart>STR10,HPT120,MHP20"
                "</AttributesOnStart></NewObject>",
         "2:68: warning",
         kSin + "<NewObject><ID>vlk</ID><Type>bytost</Type><AttributesOnStart>HPT20,MHP20,STR10,MH"
                "</AttributesOnStart></NewObject>"},
        {"path-exists",
         kSin + "<NewObject><ID>most</ID><Type>okno</Type><Talk>Správně. ADDCS(vez,most);</Talk>"
                "</NewObject><NewObject><ID>vez</ID><Type>okno</Type><PathsOnStart>most"
                "</PathsOnStart></NewObject>",
         "2:57: warning",
         // A path that a script closes may be opened again.
         kSin + "<NewObject><ID>most</ID><Type>okno</Type><Talk>Správně. ADDCS(vez,most);</Talk>"
                "</NewObject><NewObject><ID>vez</ID><Type>okno</Type><PathsOnStart>most"
                "</PathsOnStart><OnEnter>REMCS(vez,most);</OnEnter></NewObject>"},
        {"remark-in-text",
         kSin +
             "<NewObject><ID>a</ID><Use>Sedí tu troll & jeho kyj. SET(C01,+1);</Use></NewObject>",
         "2:41: warning",
         kSin + "<NewObject><ID>a</ID><Use>Sedí tu troll a jeho kyj. & později: SET(C01,+1);#"
                "&SET(C02,+1);#Ticho.&staré</Use></NewObject>"},
        {"no-target",
         kSin + "<NewObject><ID>lektvar</ID><Type>predmet</Type><Use>Piješ. SETATTRIB(%1,HPT+15);"
                "</Use></NewObject>",
         "2:70: warning",
         kSin + "<NewObject><ID>lektvar</ID><Type>predmet</Type><UseTo>1</UseTo><Use>Piješ. "
                "SETATTRIB(%1,HPT+15);</Use></NewObject><NewObject><ID>jed</ID><Use>HARM(%1,5);"
                "</Use></NewObject><NewObject><ID>dyka</ID><UseTo>1</UseTo><Use>RUNACTION(jed);"
                "</Use></NewObject>"},
        {"dead-end",
         kSin + "<NewObject><ID>brana</ID><Type>okno</Type><PathsOnStart>jeskyne</PathsOnStart>"
                "</NewObject><NewObject><ID>jeskyne</ID><Type>okno</Type></NewObject>"
                "<ScenarioStart>brana</ScenarioStart>",
         "2:106: warning",
         // A way out: a path, the end of the game, or a thing lying there that acts.
         kSin +
             "<NewObject><ID>brana</ID><Type>okno</Type><PathsOnStart>jeskyne#vez#sluj#trun"
             "</PathsOnStart></NewObject><NewObject><ID>jeskyne</ID><Type>okno</Type>"
             "<PathsOnStart>brana</PathsOnStart></NewObject><NewObject><ID>vez</ID><Type>okno"
             "</Type><OnEnter>Vyhrál jsi. WIN;</OnEnter></NewObject><NewObject><ID>sluj</ID>"
             "<Type>okno</Type><ItemsOnStart>lano</ItemsOnStart></NewObject><NewObject><ID>lano"
             "</ID><Use>Šplháš ven. ADDCS(A,brana);</Use></NewObject>"
             "<NewObject><ID>trun</ID><Type>okno</Type><ItemsOnStart>kral</ItemsOnStart>"
             "</NewObject><NewObject><ID>kral</ID><Type>postava</Type><Talk>MenuItemSet(slyseni);"
             "</Talk></NewObject><NewObject><ID>slyseni</ID><Type>MenuItem</Type><SubType>Menu"
             "</SubType></NewObject><ScenarioStart>brana</ScenarioStart>"},
        {"end-not-last",
         kSin + "<NewObject><ID>a</ID><Use>Vyhrál jsi. WIN;#[P05=1] RUNACTION(b);</Use>"
                "</NewObject><NewObject><ID>b</ID></NewObject>",
         "2:52: warning",
         // SET runs no script; WIN; and RUNACTION under conditions that exclude each other.
         kSin + "<NewObject><ID>a</ID><Use>Vyhrál jsi. WIN;SET(P40,1);#Konec.</Use></NewObject>"
                "<NewObject><ID>b</ID><Use>[P05=1] WIN;#![P05=1] RUNACTION(a);</Use></NewObject>"},
        {"path-exists",
         kSin + "<NewObject><ID>sklep</ID><Type>okno</Type><Use>ADDCS(propadlo,sklep);</Use>"
                "</NewObject><NewObject><ID>propadlo</ID><Type>okno</Type><PathsOnStart>sklep"
                "</PathsOnStart></NewObject>",
         "2:48: warning",
         kSin + "<NewObject><ID>sklep</ID><Type>okno</Type><OnEnter>REMCS(B,sklep);</OnEnter>"
                "<Use>ADDCS(propadlo,sklep);</Use></NewObject><NewObject><ID>propadlo</ID>"
                "<Type>okno</Type><PathsOnStart>sklep</PathsOnStart></NewObject>"},
        {"creature-outside-fight",
         kSin + "<NewObject><ID>les</ID><Type>okno</Type><OnEnter>Vlk kulhá. HARM(vlk,3);"
                "</OnEnter></NewObject><NewObject><ID>hrad</ID><Type>okno</Type></NewObject>"
                "<NewObject><ID>vlk</ID><Type>bytost</Type></NewObject>"
                "<NewObject><ID>kouzlo</ID><Use>DoAction(hrad,OnEnter);</Use></NewObject>",
         "2:66: warning",
         kSin + "<NewObject><ID>les</ID><Type>okno</Type><OnEnter>Vlk kulhá. HARM(vlk,3);"
                "</OnEnter></NewObject><NewObject><ID>vlk</ID><Type>bytost</Type></NewObject>"
                "<NewObject><ID>kouzlo</ID><Use>DoAction(B,OnEnter);</Use></NewObject>"},
        {"unknown-condition",
         kSin + "<NewObject><ID>a</ID><Use>[ISPOINT(most)=0] Troll spí.</Use></NewObject>",
         "2:28: warning",
         kSin + "<NewObject><ID>a</ID><Use>[!ISPOINT(most)] Troll spí.</Use></NewObject>"},
        {"start-health",
         kSin + "<NewObject><ID>les</ID><Type>okno</Type><ItemsOnStart>vlk</ItemsOnStart>"
                "<OnEnter>GoFight;</OnEnter></NewObject><NewObject><ID>vlk</ID><Type>bytost"
                "</Type></NewObject>",
         "2:127: warning",
         kSin + "<NewObject><ID>les</ID><Type>okno</Type><ItemsOnStart>vlk#kocka</ItemsOnStart>"
                "<OnEnter>GoFight;</OnEnter></NewObject><NewObject><ID>vlk</ID><Type>bytost"
                "</Type><AttributesOnStart>HPT8,MHP8</AttributesOnStart></NewObject>"
                "<NewObject><ID>kocka</ID><Type>objekt</Type></NewObject>"},
        {"never-runs",
         kSin + "<NewObject><ID>troll</ID><Type>bytost</Type><Talk>Hádanka!</Talk></NewObject>",
         "2:45: warning",
         kSin + "<NewObject><ID>troll</ID><Type>postava</Type><Talk>Hádanka!</Talk></NewObject>"},
        {"unknown-value",
         kSin + "<NewObject><ID>blesk</ID><Type>kouzlo</Type><Applicable>Enemy</Applicable>"
                "</NewObject><NewObject><ID>carodej</ID><Type>bytost</Type><Class>mág</Class>"
                "<SpellsOnStart>blesk</SpellsOnStart></NewObject>",
         "2:57: warning",
         // The party's spells are read in any case.
         kSin + "<NewObject><ID>blesk</ID><Type>kouzlo</Type><Applicable>Enemy</Applicable>"
                "</NewObject><NewObject><ID>hrdina</ID><Type>postava</Type><Class>mág</Class>"
                "<SpellsOnStart>blesk</SpellsOnStart></NewObject>"},
        {"cycle-text",
         kSin + "<NewObject><ID>GlobalActions</ID><Cyklus>[A=sin] Ve větvích šumí vítr.</Cyklus>"
                "</NewObject>",
         "2:42: warning",
         // Rare events: a line that changes what it tests, a timer, chance.
         kSin + "<NewObject><ID>GlobalActions</ID><Cyklus>[A=sin,P20=0] Šumí vítr. SET(P20,1);#"
                "[T01v120] Voda stoupá.#[PST(5)] Zafouká.</Cyklus></NewObject>"},
        {"continued-condition",
         kSin + "<NewObject><ID>a</ID><Use>[P01=1] Dveře jsou otevřené a #za nimi je "
                "tma.</Use></NewObject>",
         "2:58: warning",
         kSin + "<NewObject><ID>a</ID><Use>[P01=1] Dveře jsou otevřené a #[P01=1] za nimi je "
                "tma.#Konec.</Use></NewObject>"},
        {"encoding",
         ScrambledAsWritten(kSin + "<NewObject><ID>a</ID><Name>Městská brána</Name></NewObject>"),
         "2:29: error", kSin + "<NewObject><ID>a</ID><Name>Městská brána</Name></NewObject>", true},
        {"unencodable", kSin + "<NewObject><ID>a</ID><Name>Šipka → sever</Name></NewObject>",
         "2:34: error", kSin + "<NewObject><ID>a</ID><Name>Šipka – sever</Name></NewObject>", true},
        {"not-text", kSin + std::string("\0\x01\x02", 3), "2:1: error", kSin},
    };
    // In the second misplaced-end-tag good file, kSin.substr(0, 15) is "<NewObject><ID>" and
    // substr(18) begins right after "sin", so "dvur" takes the place of that ID.
    return cases;
}

// Each test of this class has its own folder; Lint and LintRaw both write f.vmr, so a second call
// replaces the file the first one linted.
class VmrLintTest : public ::testing::Test {
  protected:
    TempFolder folder;
    // The text is converted to code page 1250, the encoding the game is played in, and then
    // linted; `options` goes before the path, and through Vmr the error stream is part of the
    // output.
    ToolRun Lint(const std::string& utf8, const std::string& options = "") {
        folder.WriteBytes("f.vmr", Cp1250File(utf8));
        return Vmr("lint " + options + " " + Q(folder.Path() / "f.vmr"));
    }
    // The bytes go to the file unchanged: UTF-8 text, a scrambled file or binary data.
    ToolRun LintRaw(const std::string& bytes) {
        folder.WriteBytes("f.vmr", bytes);
        return Vmr("lint " + Q(folder.Path() / "f.vmr"));
    }
};

// For each fixture pair, the bad file gives exactly one finding of its check at the exact place
// and severity, and the exit status follows that severity; the good file gives no finding of the
// check. Afterwards, every check that lint --help names must have been covered.
TEST_F(VmrLintTest, EveryCheckFindsItsFixtureAtTheExactPlaceAndSparesWhatTheFormatAllows) {
    // Names of the checks that have at least one fixture, filled by the loop and read by the help
    // scan below.
    std::set<std::string> covered;
    for (const CheckCase& c : Cases()) {
        // Every failure in this pass is tagged with the check and the bad text that caused it.
        SCOPED_TRACE(std::string(c.check) + " in: " + c.bad);
        ToolRun bad = c.utf8 ? LintRaw(c.bad) : Lint(c.bad);
        EXPECT_EQ(FindingsOf(bad.out, c.check), std::vector<std::string>{c.where}) << bad.out;
        // Status 2 for an error, 1 for a warning. A warning fixture must therefore raise no error
        // of any other check, because that error would lift the status to 2.
        EXPECT_EQ(bad.status, std::string(c.where).find("error") != std::string::npos ? 2 : 1);
        ToolRun good = Lint(c.good);
        EXPECT_EQ(FindingsOf(good.out, c.check), std::vector<std::string>{}) << good.out;
        covered.insert(c.check);
    }
    // Every check the tool names has its fixtures here.
    ToolRun help = Vmr("lint --help");
    // Scans the help text after "Checks:". Each row that begins with a newline and two spaces is
    // taken as a check, and its name runs to the next space, so "\n  tag-typo  ..." gives
    // "tag-typo". Every later indented row counts, so the list of checks must be the last indented
    // list in the help. Without "Checks:", the scan asserts nothing.
    for (std::size_t at = help.out.find("Checks:"); at != std::string::npos;) {
        std::size_t line = help.out.find("\n  ", at);
        if (line == std::string::npos) break;
        // The name begins three characters past the match, after the newline and both spaces.
        std::size_t end = help.out.find(' ', line + 3);
        std::string name = help.out.substr(line + 3, end - line - 3);
        EXPECT_TRUE(covered.count(name)) << "no fixture for " << name;
        // Resumes one past this newline, so the next search finds the following row.
        at = line + 1;
    }
}

// The game shipped with the repository must give no finding at all, not even a warning: empty
// output and status 0.
TEST_F(VmrLintTest, TheBundledGameLintsClean) {
    ToolRun r = Vmr("lint " + Q(Game()));
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.status, 0);
}

TEST_F(VmrLintTest, AScrambledFileReportsThePositionsOfItsDecodedText) {
    const std::string text =
        kSin + "<NewObject><ID>a</ID><Use>Ahoj. SETT(P01,1);</Use></NewObject>";
    folder.WriteBytes("plain.vmr", Cp1250File(text));
    // Scrambling must succeed, or the lint below would have no file to read.
    ASSERT_EQ(
        Vmr("scramble " + Q(folder.Path() / "plain.vmr") + " " + Q(folder.Path() / "s.vmr")).status,
        0);
    ToolRun r = Vmr("lint " + Q(folder.Path() / "s.vmr"));
    EXPECT_EQ(FindingsOf(r.out, "unknown-command"), std::vector<std::string>{"2:33: warning"});
}

TEST_F(VmrLintTest, AFileInUtf8IsCheckedAsTheEnginePlaysItWithColumnsCountingCharacters) {
    // Letters with diacritics before each finding on its line: a column counts
    // them once, as an editor does.
    const std::string text =
        kSin +
        "<NewObject><ID>kun</ID><Name>Žluťoučký kůň</Name><Lok>x</Lok></NewObject>\n"
        "<NewObject><ID>b</ID><Name>Šipka → sever, 😀</Name><Use>ADD(C,řeka);</Use>"
        "</NewObject>";
    // Each message must appear whole on a line of its own. The ID 'řeka' begins at column 62,
    // while in bytes the arrow, the emoji and the Š push it to 68.
    const std::string lines[] = {
        "f.vmr:2:50: warning: <Lok> is no known property; did you mean <Look>? (tag names are "
        "case-sensitive) [tag-typo]",
        "f.vmr:3:34: error: the character U+2192 has no place in code page 1250, which the game is "
        "played in: the player sees '?' [unencodable]",
        "f.vmr:3:43: error: the character U+1F600 has no place in code page 1250, which the game "
        "is played in: the player sees '?' [unencodable]",
        "f.vmr:3:62: warning: no object has the ID 'řeka' (ADD): it would become \"Neznámý "
        "objekt\" [unknown-id]",
    };
    // With CR LF and without the mark, and with the mark and LF alone.
    std::string crlf;
    // Every LF becomes CR LF; the CR must not count as a character of the line or shift any
    // column.
    for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    // The same text is written twice: once with CR LF and no byte order mark, and once with the
    // UTF-8 byte order mark and LF alone. Both must give the same findings.
    for (const std::string& file : {crlf, "\xEF\xBB\xBF" + text}) {
        ToolRun r = LintRaw(file);
        for (const std::string& line : lines)
            EXPECT_NE(r.out.find(line + "\n"), std::string::npos) << line << "\n" << r.out;
        // The text is UTF-8 as written, so the encoding check stays silent.
        EXPECT_EQ(FindingsOf(r.out, "encoding"), std::vector<std::string>{});
        // Status 2 comes from the unencodable errors.
        EXPECT_EQ(r.status, 2);
    }
    // Letters with diacritics, the en dash and the low and high quotes all exist in code page
    // 1250, so a UTF-8 file that holds only them gives no output and status 0.
    ToolRun clean = LintRaw(kSin +
                            "<NewObject><ID>kun</ID><Type>predmet</Type><Name>Žluťoučký "
                            "kůň – „hřebec“</Name></NewObject>");
    EXPECT_EQ(clean.out, "");
    EXPECT_EQ(clean.status, 0);
}

// The wording of the messages: the unclosed tag's name and place, the suggested tag, and what a
// load that stops loses.
TEST_F(VmrLintTest, TheMessageNamesTheLossAndTheIntendedName) {
    // The unclosed <Descripton> opens at column 42, after the 41 characters of the object's
    // opening, ID and Type tags; the kSin lines after it give the load more to swallow.
    ToolRun r =
        Lint(kSin + "<NewObject><ID>dvur</ID><Type>okno</Type><Descripton>x\n" + kSin + kSin);
    EXPECT_NE(r.out.find("f.vmr:2:42: error: <Descripton> is never closed"), std::string::npos)
        << r.out;
    // A tag that differs only in case gets the suggestion of the known name.
    ToolRun typo = Lint(kSin + "<NewObject><ID>a</ID><Pathsonstart>sin</Pathsonstart></NewObject>");
    EXPECT_NE(typo.out.find("did you mean <PathsOnStart>?"), std::string::npos) << typo.out;
    ToolRun top = Lint(kSin + "<ScenarioName>Hra\n" + kSin + kSin);
    EXPECT_NE(top.out.find("f.vmr:2:1: error: <ScenarioName> is never closed: the load stops "
                           "here; its value and 4 object(s) after it are lost"),
              std::string::npos)
        << top.out;
    // An object without its end tag swallows the next one, as the loader does:
    // one finding, not one per property of the merged object.
    ToolRun merged = Lint(kSin + "<NewObject><ID>dvur</ID><Type>okno</Type>\n" + kSin);
    // The merged object meets kSin's ID and Type a second time, and these must not be reported as
    // repeated properties.
    EXPECT_EQ(FindingsOf(merged.out, "duplicate-property"), std::vector<std::string>{})
        << merged.out;
}

// Exit statuses: 0 with no finding, 1 when the worst finding is a warning, 2 when any finding is
// an error; over several files, the worst finding of all counts.
TEST_F(VmrLintTest, ExitStatusAndOutputFormats) {
    EXPECT_EQ(Lint(kSin).status, 0);
    // w.vmr has one unknown tag, a warning; e.vmr repeats the ID sin of kSin, an error.
    folder.WriteBytes("w.vmr", Cp1250File(kSin + "<Autor>x</Autor>"));
    folder.WriteBytes("e.vmr", Cp1250File(kSin + "<NewObject><ID>sin</ID></NewObject>"));
    auto w = Q(folder.Path() / "w.vmr"), e = Q(folder.Path() / "e.vmr");
    EXPECT_EQ(Vmr("lint " + w).status, 1);
    EXPECT_EQ(Vmr("lint " + w + " " + e).status, 2);

    // Without the error stream, so the output is the JSON document alone, starting with "[" and a
    // newline, with entries for the findings of both files.
    ToolRun json = Vmr("lint --format=json " + w + " " + e, false);
    EXPECT_EQ(json.out.substr(0, 2), "[\n");
    EXPECT_NE(json.out.find("\"line\": 2, \"column\": 1, \"severity\": \"warning\", \"check\": "
                            "\"unknown-tag\""),
              std::string::npos)
        << json.out;
    EXPECT_NE(json.out.find("\"severity\": \"error\", \"check\": \"duplicate-id\""),
              std::string::npos);
    // The bundled game gives an empty array.
    EXPECT_EQ(Vmr("lint --format=json " + Q(Game()), false).out, "[]\n");

    // SARIF for the file with the duplicate ID. Column 16 is the first letter after
    // "<NewObject><ID>", and the columns are declared as counted in code points, as in the text
    // output.
    ToolRun sarif = Vmr("lint --format=sarif " + e, false);
    for (const char* part :
         {"\"version\": \"2.1.0\"", "\"name\": \"vmr lint\"", "\"ruleId\": \"duplicate-id\"",
          "\"level\": \"error\"", "\"startLine\": 2, \"startColumn\": 16", "e.vmr\"}",
          "\"columnKind\": \"unicodeCodePoints\""})
        EXPECT_NE(sarif.out.find(part), std::string::npos) << part << "\n" << sarif.out;

    // Forced colour marks the severity with an escape sequence; without the option, the output
    // read through the pipe must hold no escape byte.
    ToolRun colour = Vmr("lint --color=always " + w, false);
    EXPECT_NE(colour.out.find("\033[1;35mwarning:"), std::string::npos);
    EXPECT_EQ(Vmr("lint " + w, false).out.find('\033'), std::string::npos);

    // A file that cannot be read is an error: status 2 and a message saying so.
    ToolRun missing = Vmr("lint " + Q(folder.Path() / "none.vmr"));
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.out.find("cannot read"), std::string::npos);
}

// Every input must end with an exit status from 0 to 2 and at least one line of output; a crash
// makes RunShell return -1, which fails the assertion.
TEST_F(VmrLintTest, MalformedAndBinaryInputGivesFindingsNeverACrash) {
    // ReadFile fails the test if the game cannot be read.
    const std::string game = test::ReadFile(Game());
    // With more than 1000 bytes, even the shortest cut below holds more than 40 bytes.
    ASSERT_GT(game.size(), 1000u);
    // A fixed seed, so every run builds the same inputs and a failure repeats.
    std::mt19937 rng(1234);
    std::vector<std::string> inputs;
    // 24 cuts of the game at i/25 of its size for i from 1 to 24; a file of 10000 bytes would give
    // 400, 800 and so on up to 9600 bytes.
    for (int i = 1; i <= 24; ++i) inputs.push_back(game.substr(0, game.size() * i / 25));
    for (int i = 0; i < 10; ++i) {
        // Ten buffers of random bytes, starting at 4096 bytes and growing by 1000 each time, up to
        // 13096.
        std::string bytes(4096 + i * 1000, '\0');
        // Each call yields 32 bits, and the conversion to char keeps the low byte.
        for (char& c : bytes) c = static_cast<char>(rng());
        inputs.push_back(bytes);
        // The game with random bytes spliced into it.
        std::string spliced = game;
        for (int k = 0; k < 50; ++k)
            spliced[rng() % spliced.size()] = "<>/#[]();@&!\0\r\n"[rng() % 15];
        inputs.push_back(spliced);
    }
    // Tiny files: a lone angle bracket, an opened object or root, a stray end tag, and scripts of
    // unmatched brackets, parentheses and markers.
    inputs.push_back(std::string("<"));
    inputs.push_back(std::string(">"));
    inputs.push_back(std::string("<NewObject>"));
    inputs.push_back(std::string("<vemra>"));
    inputs.push_back(std::string("</NewObject>"));
    inputs.push_back(std::string("<NewObject><Use>[[[[(((;@;&</Use></NewObject>"));
    inputs.push_back(std::string("<NewObject><Use>);)(;[]]];!;</Use></NewObject>"));
    // 24 cuts, 20 random or spliced files and 7 tiny ones make 51 inputs, each written over x.vmr
    // in turn.
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        folder.WriteBytes("x.vmr", inputs[i]);
        ToolRun r = Vmr("lint " + Q(folder.Path() / "x.vmr"));
        // ASSERT stops at the first failing input, so the message shows that input's status and
        // output.
        ASSERT_TRUE(r.status >= 0 && r.status <= 2) << r.status << " " << r.out;
        ASSERT_NE(r.out, "") << "a malformed file is not clean";
        // The map shares the reading; every third input is enough for its drawing.
        if (i % 3 != 0) continue;
        // Indices 0, 3, 6 and so on up to 48 make 17 drawings; map must succeed even when lint
        // found errors in the same file.
        ToolRun m = Vmr("map " + Q(folder.Path() / "x.vmr") + " -o " + Q(folder.Path() / "x.dot"));
        ASSERT_EQ(m.status, 0) << m.out;
    }
}

// Every subcommand answers --help with status 0 and a "Usage:" line, and the top-level help names
// each of them.
TEST(VmrCommandLine, EverySubcommandHasHelpAndTheToolHasAVersion) {
    for (const char* sub : {"lint", "map", "scramble", "unscramble", "stats", "convert"}) {
        ToolRun r = Vmr(std::string(sub) + " --help");
        EXPECT_EQ(r.status, 0) << sub;
        EXPECT_NE(r.out.find("Usage:"), std::string::npos) << sub << r.out;
    }
    ToolRun top = Vmr("--help");
    EXPECT_EQ(top.status, 0);
    for (const char* sub : {"lint", "map", "scramble", "unscramble", "stats", "convert"})
        EXPECT_NE(top.out.find(sub), std::string::npos);
    // The version text begins with the tool's name and a space.
    ToolRun version = Vmr("--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.substr(0, 4), "vmr ");
    // Usage errors give status 2: no subcommand, lint with no file, or an unknown format.
    EXPECT_EQ(Vmr("").status, 2);
    EXPECT_EQ(Vmr("lint").status, 2);
    EXPECT_EQ(Vmr("lint --format=xml x").status, 2);
}

// The format of the drawing follows the suffix of the output name: svg, dot and png are drawn, and
// any other suffix is refused with status 2.
TEST(VmrMap, DrawsTheLocationsOfTheBundledGameAndTheCopyInDocsIsCurrent) {
    TempFolder folder;
    ToolRun svg = Vmr("map " + Q(Game()) + " -o " + Q(folder.Path() / "map.svg"));
    ASSERT_EQ(svg.status, 0) << svg.out;
    // The SVG must hold the start mark and, among the titles, the locations brana and namesti.
    std::string drawn = folder.ReadBytes("map.svg");
    EXPECT_NE(drawn.find("<svg"), std::string::npos);
    EXPECT_NE(drawn.find("start"), std::string::npos);
    // The text of every <title> element, gathered into a set. Graphviz gives each drawn node a
    // title with its name, so comparing the sets ignores layout, coordinates and order.
    auto titles = [](const std::string& s) {
        std::set<std::string> t;
        std::regex title("<title>([^<]*)</title>");
        for (auto it = std::sregex_iterator(s.begin(), s.end(), title);
             it != std::sregex_iterator(); ++it)
            t.insert((*it)[1].str());
        return t;
    };
    std::set<std::string> nodes = titles(drawn);
    EXPECT_TRUE(nodes.count("brana"));
    EXPECT_TRUE(nodes.count("namesti"));
    const std::string docs = test::ReadFile(test::RepoRoot() / "docs" / "map.svg");
    // The copy in docs must hold the same titles as a fresh drawing; only positions and styles may
    // differ.
    EXPECT_EQ(titles(docs), nodes)
        << "docs/map.svg is out of date: cmake --build build --target docs-map";

    ASSERT_EQ(Vmr("map " + Q(Game()) + " -o " + Q(folder.Path() / "map.dot")).status, 0);
    std::string dot = folder.ReadBytes("map.dot");
    // The dot output is Graphviz source that starts with its graph header.
    EXPECT_EQ(dot.substr(0, 11), "digraph map");
    ASSERT_EQ(Vmr("map " + Q(Game()) + " -o " + Q(folder.Path() / "map.png")).status, 0);
    // A PNG file starts with one byte above ASCII followed by the letters PNG, so bytes 1 to 3
    // read "PNG".
    EXPECT_EQ(folder.ReadBytes("map.png").substr(1, 3), "PNG");
    EXPECT_EQ(Vmr("map " + Q(Game()) + " -o " + Q(folder.Path() / "map.txt")).status, 2);
}

// a and b lead to each other, a leads to c with no way back, and nothing leads to d. The two-way
// pair must be a single line with the file holding dir=both, the one-way path must be an arrow,
// and d must stand in the cluster for unreachable locations.
TEST(VmrMap, OneWayAndUnreachableLocationsAreDrawnApart) {
    TempFolder folder;
    folder.WriteBytes(
        "m.vmr",
        Cp1250File(
            "<NewObject><ID>a</ID><Type>okno</Type><PathsOnStart>b#c</PathsOnStart></NewObject>\n"
            "<NewObject><ID>b</ID><Type>okno</Type><PathsOnStart>a</PathsOnStart></NewObject>\n"
            "<NewObject><ID>c</ID><Type>okno</Type></NewObject>\n"
            "<NewObject><ID>d</ID><Type>okno</Type></NewObject>\n"));
    ASSERT_EQ(Vmr("map " + Q(folder.Path() / "m.vmr") + " -o " + Q(folder.Path() / "m.dot")).status,
              0);
    // The dot file itself is read, so the test sees the graph's edges and clusters before any
    // layout.
    std::string dot = folder.ReadBytes("m.dot");
    EXPECT_NE(dot.find("subgraph cluster_unreachable"), std::string::npos) << dot;
    EXPECT_NE(dot.find("a -> b"), std::string::npos);
    // Only "a -> b" may appear for the pair; a "b -> a" line would draw the two-way path twice.
    EXPECT_EQ(dot.find("b -> a"), std::string::npos) << "a two-way path is one line";
    EXPECT_NE(dot.find("dir=both"), std::string::npos);
    EXPECT_NE(dot.find("a -> c"), std::string::npos);
}

}  // namespace
}  // namespace ostrimar
