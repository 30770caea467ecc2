// Placeholders: «@reference.field;» filled in when a script is loaded.
#include "script/placeholders.h"

#include <gtest/gtest.h>

#include "rules/postava.h"
#include "support/interp_fixture.h"

namespace ostrimar::test {
namespace {

constexpr const char* kWorld = R"(
<NewObject><ID>dum</ID><Type>okno</Type><Name>Dům</Name><Sex>ý</Sex></NewObject>
<NewObject><ID>pepa</ID><Type>postava</Type><Name>Pepa</Name><Sex>a</Sex></NewObject>
<NewObject><ID>klic</ID><Type>predmet</Type></NewObject>)";

class Placeholder : public InterpFixture {
  protected:
    void SetUp() override { LoadScenario(kWorld); }
    std::string Fill(std::string_view utf8) {
        return Cp1250ToUtf8(SubstitutePlaceholders(*engine_, Cp(utf8)));
    }
};

TEST_F(Placeholder, NamesAndSexAreFilledIn) {
    struct Case {
        const char* line;
        const char* filled;
    } const cases[] = {
        {"Ahoj, @D.name;!", "Ahoj, Pepa!"},
        {"@D.Name; a @D.NAME;", "Pepa a Pepa"},
        {"Šel@D.sex; do @A.name;u.", "Šela do Důmu."},
        {"@pepa.name;", "Pepa"},
        {"@klic.name;", "klic"},             // no Name: the ID
        {"@nikdo.name;", "Neznámý objekt"},  // unknown IDs give the placeholder object
        {"@klic.sex;", ""},
        {"Bez zavináče.", "Bez zavináče."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(Fill(c.line), c.filled);
    }
}

TEST_F(Placeholder, CreaturesGiveTheirEffectiveAttributes) {
    Sc().ActiveCharacter()->SetAttributes("STR12,DEF3", false);
    Sc().ActiveCharacter()->Covering = true;
    EXPECT_EQ(Fill("Síla: @D.str;, obrana @D.DEF;, @D.hp;"), "Síla: 12, obrana 23, 0");
}

TEST_F(Placeholder, MalformedPlaceholdersSwallowOrVanish) {
    struct Case {
        const char* line;
        const char* filled;
    } const cases[] = {
        // Without its ";" a placeholder runs to the next ";", commands included.
        {"@D.name WIN; dál", " dál"},
        // With no ";" at all only the "@" goes.
        {"@D.name", "D.name"},
        {"a@b@c", "abc"},
        // No "." : removed without trace.
        {"x@nothing;y", "xy"},
        // An empty field passes the substring test of attribute codes and
        // reads as a code outside the table.
        {"@D.;", "0"},
        // A location is no creature: no attribute.
        {"@A.str;", ""},
        {"@A.xyz;", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(Fill(c.line), c.filled);
    }
}

TEST_F(Placeholder, FilledInOnceWhenTheScriptIsLoaded) {
    Interp().Commands().Add("PREJMENUJ", [&](CommandCall&) {
        Sc().ActiveCharacter()->SetName("Josef");
        return true;
    });
    Run("PREJMENUJ; Jméno: @D.name;");
    EXPECT_EQ(Text(), Lines{" Jméno: Pepa"});
    Run("Jméno: @D.name;");
    EXPECT_EQ(Text().back(), "Jméno: Josef");
}

TEST_F(Placeholder, PlaceholdersTakePartInConditions) {
    Sc().Stringy[1] = "pepa";
    Run("[S01=@D.name;] Ano.");
    EXPECT_EQ(Text(), Lines{"Ano."});
}

// A line is read after its placeholders are filled in: a name holding ";"
// or "[" changes how the line reads, and the line reads anew with each name.
TEST_F(Placeholder, WhatAPlaceholderWritesIsReadAsPartOfTheLine) {
    Sc().ActiveCharacter()->SetName(Cp("Jan;Novák"));
    Run("Potkáš @D.name; u brány.");
    EXPECT_EQ(Text(), (Lines{"Potkáš Jan;", "Novák u brány."}));

    engine_->Model().Text().Clear();
    Sc().ActiveCharacter()->SetName(Cp("[P01=1] Host"));
    Run("@D.name; je tu.");
    EXPECT_EQ(Text(), Lines{});
    Sc().Prepinace[1] = true;
    Run("@D.name; je tu.");
    EXPECT_EQ(Text(), Lines{"Host je tu."});
}

}  // namespace
}  // namespace ostrimar::test
