// vmr index, the lint warning it feeds and the paths it adds to the map,
// run as the program an author runs.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "support/fixture.h"
#include "support/repo.h"
#include "support/shell.h"

namespace ostrimar {
namespace {

using test::Cp1250File;
using test::TempFolder;

using ToolRun = test::ShellRun;
using test::Q;

ToolRun Shell(const std::string& cmd) {
    return test::RunShell(cmd + " 2>&1");
}

using test::Vmr;

// "w.vmr:LINE:COLUMN" of the first `needle` on line `line` (from 1) of `text`.
std::string At(const std::string& text, int line, const std::string& needle) {
    std::istringstream in(text);
    std::string l;
    for (int n = 0; n < line; ++n) std::getline(in, l);
    std::size_t col = l.find(needle);
    EXPECT_NE(col, std::string::npos) << needle << " not on line " << line;
    return "w.vmr:" + std::to_string(line) + ":" + std::to_string(col + 1);
}

// A small world: a key in the hall opens a way to what is no location, the
// yard's script opens the cellar, a path leads to an ID no object has.
const std::string kWorld =
    "<NewObject><ID>sin</ID><Type>okno</Type><PathsOnStart>dvur#les</PathsOnStart>"
    "<ItemsOnStart>klic#Hrad</ItemsOnStart></NewObject>\n"
    "<NewObject><ID>dvur</ID><Type>okno</Type><OnEnter>[IN(C,klic)] SET(P05,1);"
    "ADDPOINT(Brana);ADDCS(A,sklep);</OnEnter></NewObject>\n"
    "<NewObject><ID>klic</ID><Type>predmet</Type><Use>[P05=1] ADD(A,lampa);ADDCS(A,hrad);"
    "</Use></NewObject>\n"
    "<NewObject><ID>sklep</ID><Type>okno</Type><OnEnter>[ISPOINT(brana)] SET(C07,+1);"
    "#[S03='x'] Ahoj.</OnEnter></NewObject>\n"
    "<NewObject><ID>hrad</ID><Type>predmet</Type></NewObject>\n";

class VmrIndex : public ::testing::Test {
  protected:
    TempFolder folder;
    std::string Index(const std::string& format = "text") {
        folder.WriteBytes("w.vmr", Cp1250File(kWorld));
        ToolRun r = Shell("cd " + Q(folder.Path()) + " && " + VMR_TOOL_PATH +
                          " index --format=" + format + " w.vmr");
        EXPECT_EQ(r.status, 0) << r.out;
        return r.out;
    }
};

TEST_F(VmrIndex, NamesWhereEachIdIsDefinedAndEveryPlaceThatNamesIt) {
    std::string out = Index();
    const std::string& w = kWorld;
    for (const std::string& expected : {
             "  dvur (okno) defined at " + At(w, 2, "dvur") + "\n    " + At(w, 1, "dvur#") +
                 "  sin / PathsOnStart\n",
             "  klic (predmet) defined at " + At(w, 3, "klic") + "\n    " + At(w, 1, "klic#") +
                 "  sin / ItemsOnStart\n    " + At(w, 2, "klic)") + "  dvur / OnEnter: IN\n",
             // Lookup ignores case, as the engine's does.
             "  hrad (predmet) defined at " + At(w, 5, "hrad") + "\n    " + At(w, 1, "Hrad") +
                 "  sin / ItemsOnStart\n    " + At(w, 3, "hrad)") + "  klic / Use: ADDCS\n",
             "  sklep (okno) defined at " + At(w, 4, "sklep") + "\n    " + At(w, 2, "sklep)") +
                 "  dvur / OnEnter: ADDCS\n",
             "  les (no object has this ID)\n    " + At(w, 1, "les") + "  sin / PathsOnStart\n",
             "  lampa (no object has this ID)\n    " + At(w, 3, "lampa") + "  klic / Use: ADD\n",
         })
        EXPECT_NE(out.find(expected), std::string::npos) << expected << "\nin\n" << out;
    EXPECT_NE(out.find("  sin: klic, Hrad\n  dvur: (nothing)\n"), std::string::npos) << out;
}

TEST_F(VmrIndex, NamesWhereEachRegisterAndPointIsSetAndTested) {
    std::string out = Index();
    const std::string& w = kWorld;
    for (const std::string& expected : {
             "  P05 (switch)\n    set     " + At(w, 2, "SET") +
                 "  dvur / OnEnter: SET(P05,1)\n    tested  " + At(w, 3, "P05") +
                 "  klic / Use: P05=1\n",
             "  C07 (counter)\n    set     " + At(w, 4, "SET") +
                 "  sklep / OnEnter: SET(C07,+1)\n    never tested\n",
             "  S03 (string)\n    tested  " + At(w, 4, "S03") +
                 "  sklep / OnEnter: S03='x'\n    never set\n",
             // Points are lower-cased, as the engine keeps them.
             "  brana (point)\n    set     " + At(w, 2, "ADDPOINT") +
                 "  dvur / OnEnter: ADDPOINT(Brana)\n    tested  " + At(w, 4, "ISPOINT") +
                 "  sklep / OnEnter: ISPOINT(brana)\n",
         })
        EXPECT_NE(out.find(expected), std::string::npos) << expected << "\nin\n" << out;
}

TEST_F(VmrIndex, WritesTheSameIndexAsJson) {
    std::string out = Index("json");
    const std::string& w = kWorld;
    auto place = [&](int line, const std::string& needle) {
        std::string at = At(w, line, needle);
        std::size_t c1 = at.find(':'), c2 = at.rfind(':');
        return "\"file\":\"w.vmr\",\"line\":" + at.substr(c1 + 1, c2 - c1 - 1) +
               ",\"column\":" + at.substr(c2 + 1);
    };
    for (const std::string& expected : {
             "{\"id\":\"lampa\",\"kind\":null,\"builtin\":false,\"defined\":null,\"uses\":[{" +
                 place(3, "lampa") + ",\"object\":\"klic\",\"property\":\"Use\",\"how\":\"ADD\"}]}",
             std::string("{\"id\":\"sin\",\"items\":[\"klic\",\"Hrad\"]}"),
             "{\"name\":\"S03\",\"kind\":\"string\",\"set\":[],\"tested\":[{" + place(4, "S03") +
                 ",\"object\":\"sklep\",\"property\":\"OnEnter\",\"how\":\"S03='x'\"}]}",
         })
        EXPECT_NE(out.find(expected), std::string::npos) << expected << "\nin\n" << out;
    EXPECT_EQ(out.front(), '{');
    EXPECT_EQ(out.substr(out.size() - 3), "]}\n");
}

TEST(VmrIndexCommandLine, AMissingFileOrAnUnknownFormatFailsClearly) {
    ToolRun missing = Vmr("index /nonexistent/x.vmr");
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.out.find("cannot read /nonexistent/x.vmr"), std::string::npos);
    EXPECT_EQ(Vmr("index --format=xml x.vmr").status, 2);
    EXPECT_EQ(Vmr("index --help").status, 0);
}

// The findings of the check, as "LINE:COLUMN".
std::vector<std::string> Unpaired(const std::string& out) {
    std::vector<std::string> found;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        if (line.find("[unpaired-register]") == std::string::npos) continue;
        std::size_t c1 = line.find(':'), c2 = line.find(':', c1 + 1), c3 = line.find(':', c2 + 1);
        found.push_back(line.substr(c1 + 1, c3 - c1 - 1));
    }
    return found;
}

TEST(VmrLintRegisters, WarnsAboutARegisterOrPointUsedOneWayOnly) {
    struct Case {
        const char* script;  // the Use of an item, on line 2
        const char* where;   // what the one finding points at; empty: no finding
    };
    const Case cases[] = {
        {"[P05=1] Ahoj.", "P05"},
        {"[C05v2] Ahoj.", "C05"},
        {"[T01v10] Ahoj.", "T01"},
        {"[S02='x'] Ahoj.", "S02"},
        {"Ahoj. SET(C07,+1);", "SET"},
        {"Ahoj. READ(S04);", "READ"},
        {"Ahoj. ADDPOINT(kalich);", "ADDPOINT"},
        // Only the first place is named.
        {"[P05=1] Ahoj.#[P05=0] Sbohem.", "P05=1"},
        {"[P05=1] Ahoj. SET(P05,0);", ""},
        {"[S02='x'] Ahoj. READ(S02);", ""},
        {"[ISPOINT(kalich)] Ahoj. ADDPOINT(Kalich);", ""},
        // Taking a point away never makes ISPOINT true.
        {"[ISPOINT(kalich)] Ahoj. REMPOINT(kalich);", "ISPOINT"},
        // A counter set to no number stays as it is.
        {"[C05=1] Ahoj. SET(C05,abc);", "C05"},
        // Registers past the last one address nothing.
        {"Ahoj. SET(S25,x);", ""},
    };
    TempFolder folder;
    for (const Case& c : cases) {
        std::string line2 = std::string("<NewObject><ID>kamen</ID><Type>predmet</Type><Use>") +
                            c.script + "</Use></NewObject>";
        folder.WriteBytes("r.vmr",
                          Cp1250File("<NewObject><ID>sin</ID><Type>okno</Type></NewObject>"
                                     "<NewObject><ID>StandardMenuDenik</ID><Type>MenuItem</Type>"
                                     "</NewObject>\n" +
                                     line2 + "\n"));
        ToolRun r = Vmr("lint " + Q(folder.Path() / "r.vmr"));
        std::vector<std::string> expected;
        if (*c.where) expected.push_back("2:" + std::to_string(line2.find(c.where) + 1));
        EXPECT_EQ(Unpaired(r.out), expected) << c.script << "\n" << r.out;
    }
}

TEST(VmrMapPaths, DrawsPathsToNoLocationInRedAndLabelsThePathsScriptsOpen) {
    TempFolder folder;
    folder.WriteBytes("w.vmr", Cp1250File(kWorld));
    ASSERT_EQ(Vmr("map " + Q(folder.Path() / "w.vmr") + " -o " + Q(folder.Path() / "w.dot")).status,
              0);
    std::string dot = folder.ReadBytes("w.dot");
    auto has = [&](const std::string& s) {
        EXPECT_NE(dot.find(s), std::string::npos) << s << "\nin\n" << dot;
    };
    // The yard's script opens the cellar.
    has("dvur -> sklep");
    has("label=\"dvur: OnEnter\"");
    // A written path to an ID no object has, and a key in the hall that
    // opens a way to an item.
    has("sin -> \"?les\"");
    has("\"?les\"\t[color=\"#c00000\"");
    has("neznámé ID");
    has("sin -> \"?hrad\"");
    has("není místo: predmet");
    has("label=\"klic: Use\"");
    // The legend speaks Czech.
    has("zelená: start");
    has("čára: cesta tam i zpět");
    EXPECT_EQ(dot.find("two-way"), std::string::npos);
}

TEST(VmrIndexOfTheGame, TheCopyInDocsIsCurrent) {
    const std::filesystem::path root = test::RepoRoot();
    ToolRun r =
        Shell("cd " + Q(root) + " && " + VMR_TOOL_PATH + " index games/ostrimar/ostrimar.vmr");
    ASSERT_EQ(r.status, 0) << r.out;
    std::ifstream in(root / "docs" / "index.txt", std::ios::binary);
    std::string docs{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(docs, r.out)
        << "docs/index.txt is out of date: cmake --build build --target docs-index";
    // Every location of the game is listed with what lies in it.
    EXPECT_NE(r.out.find("\n  brana:"), std::string::npos);
}

}  // namespace
}  // namespace ostrimar
