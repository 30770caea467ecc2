// Any byte sequence must load without crash, hang or undefined behaviour.
// Runs in the normal suite; one CI configuration runs it under ASan/UBSan.
#include <gtest/gtest.h>

#include <random>

#include "support/fixture.h"

namespace ostrimar {
namespace {

using test::EngineTest;

class BadInputTest : public EngineTest {
  protected:
    // Each call overwrites the same file and reloads it, so a later call replaces the earlier
    // scenario rather than adding to it.
    void LoadBytes(const std::string& bytes) {
        folder.WriteBytes("ostrimar.vmr", bytes);
        // The fixture starts with another file name, so the name is set before every load.
        Sc().ScenarioFileName = "ostrimar.vmr";
        Sc().LoadScenario();
        // The game must stay usable after any load.
        Sc().CurrentLocation()->GetName();
        Reg().NajdiKonst("D");
        Sc().ContainerHolds("A", "x");
    }
};

TEST_F(BadInputTest, OddFilesLoadWithoutHarm) {
    // Built apart because a literal with \0 passed as const char* would end at the NUL.
    const std::string nul(1, '\0');
    for (const std::string& bytes : {
             std::string(),
             std::string("<"),
             std::string(">"),
             std::string("<NewObject><ID>a</ID>"),
             std::string("<NewObject><ID>a</ID></NewObject><NewObject>"),
             std::string(1000, '#'),
             std::string("#<#N#e#w#O#b#j#e#c#t#>#</NewObject>###"),
             std::string("<NewObject>") + nul + "<ID>" + nul + "</ID></NewObject>" + nul,
             std::string("\xFF\xFF<NewObject><ID>\xFF</ID><Type>okno</Type></NewObject>\xFF"),
             std::string("<vemra>"),
             std::string("<vemra>\r\n"),
             std::string("k\xF3"
                         "dovan\xFD"),
             std::string("k\xF3"
                         "dovan\xFD\r\n<?xml\r\n<vemra>"),
             std::string("<<<<>>>></></></>"),
             std::string(
                 "<ScenarioStart>nic</ScenarioStart><ScenarioStartChar>nic</ScenarioStartChar>"),
         }) {
        // Only the first 60 bytes label a failure, enough to tell cases apart without flooding the
        // log.
        SCOPED_TRACE(testing::PrintToString(bytes.substr(0, 60)));
        LoadBytes(bytes);
    }
}

TEST_F(BadInputTest, AHugeSingleLineLoads) {
    std::string line = "<NewObject><ID>obr</ID><Look>";
    // 50u << 20 is 52,428,800 bytes on one line. The value must arrive whole and the object after
    // it must still load.
    line.append(50u << 20, 'x');
    line += "</Look></NewObject><NewObject><ID>konec</ID></NewObject>";
    LoadBytes(line);
    EXPECT_EQ(Sc().LastLoad.objects, 2);
    EXPECT_EQ(Reg().Najdi("obr")->GetProperty("Look").size(), 50u << 20);
}

TEST_F(BadInputTest, MutatedScenariosLoadWithoutHarm) {
    const std::string seed = test::Cp1250File(
        "<?xml version=\"1.0\"?>\n<vemra>\n<ScenarioStart>brana</ScenarioStart>\n"
        "<CoinsOnStart>10</CoinsOnStart><CyklusActive>1</CyklusActive>\n"
        "<NewObject><ID>brana</ID><Type>okno</Type><Name>Brána</Name>#"
        "<PathsOnStart>les</PathsOnStart><ItemsOnStart>klic#mec</ItemsOnStart></NewObject>\n"
        "<NewObject><ID>hrdina</ID><Type>postava</Type><ItemsOnStart>klic</ItemsOnStart></"
        "NewObject>\n"
        "<NewObject><ID>menu</ID><Type>MenuItem</Type><SubType>menu</SubType>"
        "<ItemsOnStart>a#b</ItemsOnStart></NewObject>\n</vemra>\n");
    // The explicit length 25 keeps the embedded \0: 9 bytes from the first literal plus 16 from
    // the second. Without it the string would stop at the NUL.
    const std::string alphabet = std::string(
        "<>/#\r\n \0\xFF"
        "1kNewObjectIDTyp",
        25);
    // A fixed seed makes every round reproducible.
    std::mt19937 rng(20041205);
    for (int round = 0; round < 400; ++round) {
        std::string bytes = seed;
        // rng() % 12 gives 0 to 11, so each round makes 1 to 12 edits.
        int edits = 1 + static_cast<int>(rng() % 12);
        // Stops once the string is empty, since each edit takes a value modulo bytes.size().
        for (int e = 0; e < edits && !bytes.empty(); ++e) {
            std::size_t pos = rng() % bytes.size();
            // The edits are: replace a byte, insert a byte, erase up to 20 bytes, copy a slice of
            // up to 39 bytes in, or truncate. Truncating at 0 empties the string.
            switch (rng() % 5) {
                case 0:
                    bytes[pos] = alphabet[rng() % alphabet.size()];
                    break;
                case 1:
                    bytes.insert(pos, 1, alphabet[rng() % alphabet.size()]);
                    break;
                case 2:
                    bytes.erase(pos, 1 + rng() % 20);
                    break;
                case 3:
                    bytes.insert(pos, bytes.substr(rng() % bytes.size(), rng() % 40));
                    break;
                default:
                    bytes.resize(pos);
                    break;
            }
        }
        SCOPED_TRACE(round);
        LoadBytes(bytes);
        // Stops after a fatal failure so one broken load isn't repeated for every remaining round.
        if (::testing::Test::HasFatalFailure()) return;
    }
}

}  // namespace
}  // namespace ostrimar
