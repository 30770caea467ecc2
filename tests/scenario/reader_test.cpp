// The one reader of scenario files: loading a game and checking a file take
// the same elements, the ones the engine's tag walk takes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/fuzz_entry.h"
#include "scenario/reader.h"
#include "scenario/tagged.h"

namespace ostrimar {
namespace {

struct Element {
    std::string name, value;
    bool operator==(const Element&) const = default;
};

std::vector<Element> Elements(const ScenarioRead& read) {
    std::vector<Element> out;
    for (const TopLevelElement& e : read.elements)
        out.push_back({std::string(e.name), std::string(e.value)});
    return out;
}

// The walk the loader was built on: the first element, again and again.
std::vector<Element> TagWalk(std::string_view stream) {
    std::vector<Element> out;
    while (!stream.empty()) {
        std::string_view name, value;
        TakeFirstTagView(stream, name, value);
        while (!value.empty() && (value.front() == '\r' || value.front() == '\n'))
            value.remove_prefix(1);
        while (!value.empty() && (value.back() == '\r' || value.back() == '\n'))
            value.remove_suffix(1);
        if (!name.empty()) out.push_back({std::string(name), std::string(value)});
    }
    return out;
}

std::vector<std::string> Files() {
    std::vector<std::string> files = {fuzz::BundledGame()};
    for (const auto& entry : std::filesystem::directory_iterator(
             std::filesystem::path(OSTRIMAR_FUZZ_CORPUS) / "scenario")) {
        std::ifstream in(entry.path(), std::ios::binary);
        files.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // What authors get wrong: an element never closed, text and end tags out
    // of place, a root line, a scrambled file's marker alone.
    for (const char* text : {"<NewObject><ID>a</ID>", "x > y <ScenarioStart>a</ScenarioStart> </b>",
                             "<vemra>\r\n<NewObject><ID>a</ID></NewObject>\r\n</vemra>",
                             "<NewObject><ID>a</ID><Look>x</NewObject><NewObject></NewObject>",
                             "<>", "<", ">", "k\xF3"
                                             "dovan\xFD\r\n"})
        files.emplace_back(text);
    return files;
}

TEST(ScenarioReader, LoadingAndCheckingTakeTheElementsOfTheTagWalk) {
    for (const std::string& bytes : Files()) {
        SCOPED_TRACE(bytes.substr(0, 60));
        auto play = ReadScenario(bytes, ReadMode::kPlay);
        auto check = ReadScenario(bytes, ReadMode::kCheck);
        const auto walked = TagWalk(play->source.Stream());
        // Elements without a name change nothing in the game.
        std::vector<Element> named;
        for (const Element& e : Elements(*play))
            if (!e.name.empty()) named.push_back(e);
        EXPECT_EQ(named, walked);
        EXPECT_EQ(Elements(*check), Elements(*play));
        EXPECT_TRUE(play->diagnostics.empty());
    }
}

TEST(ScenarioReader, CheckingReadsEachObjectsPropertiesWithTheirPositions) {
    auto read = ReadScenario("<NewObject>\r\n  <ID>sin</ID><Name>Síň</Name>\r\n"
                             "<Look>Stůl.#Židle.</Look></NewObject>\r\n<NewObject><Type>okno</Type>"
                             "</NewObject>",
                             ReadMode::kCheck);
    ASSERT_EQ(read->objects.size(), 2u);
    const ObjectDef& sin = read->objects[0];
    EXPECT_EQ(sin.id, "sin");
    const PropertyDef* look = sin.Get("Look");
    ASSERT_NE(look, nullptr);
    // The literal is UTF-8, and read as such.
    EXPECT_EQ(look->value, Cp("Stůl.\rŽidle."));
    const SourcePosition at = read->At(look->valueStart);
    EXPECT_EQ(at.line, 3);
    EXPECT_EQ(at.column, 7);
    EXPECT_EQ(read->objects[1].id, "Object 0");
    EXPECT_EQ(read->objects[1].kind, kKindOkno);
}

}  // namespace
}  // namespace ostrimar
