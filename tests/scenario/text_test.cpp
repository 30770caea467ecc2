/*
 * Checks the text layer under the scenario reader. It covers cp1250 case mapping and conversion to
 * and from UTF-8, and the detection of UTF-8 scenario files together with a report of the
 * characters cp1250 cannot hold. It also covers the small string helpers the scripts use, and how
 * GetTagValue and TakeFirstTag read tag-delimited text. Every test is standalone and needs no
 * engine.
 */
#include <gtest/gtest.h>

#include "scenario/cp1250.h"
#include "scenario/strutil.h"
#include "scenario/tagged.h"

namespace ostrimar {
namespace {

// Case mapping covers the Czech letters with háček, čárka and kroužek, in both directions.
TEST(Cp1250, CaseMappingCoversCzechAndCentralEuropeanLetters) {
    EXPECT_EQ(ToUpper(Cp("příliš žluťoučký kůň úpěl ďábelské ódy")),
              Cp("PŘÍLIŠ ŽLUŤOUČKÝ KŮŇ ÚPĚL ĎÁBELSKÉ ÓDY"));
    EXPECT_EQ(ToLower(Cp("ŠŤASTNÁ ŁÓDŹ ĽUBOŠ ŻABA ĄĘ")), Cp("šťastná łódź ľuboš żaba ąę"));
    // Signs and letters without a partner in the code page stay as they are.
    EXPECT_EQ(ToUpper(Cp("×÷ßµ")), Cp("×÷ßµ"));
    EXPECT_EQ(ToLower(Cp("×÷ßµ")), Cp("×÷ßµ"));
}

TEST(Cp1250, EveryDefinedByteSurvivesTheTripThroughUtf8) {
    std::string all;
    // Five byte values are left out of the round trip; the last check shows one of them turning
    // into a three-byte sequence instead of coming back.
    for (int b = 1; b < 256; ++b)
        if (b != 0x81 && b != 0x83 && b != 0x88 && b != 0x90 && b != 0x98)
            all.push_back(static_cast<char>(b));
    EXPECT_EQ(Utf8ToCp1250(Cp1250ToUtf8(all)), all);
    EXPECT_EQ(Cp1250ToUtf8("\x81"), "\xEF\xBF\xBD");
}

TEST(Cp1250, TextTheCodePageCannotHoldBecomesQuestionMarks) {
    EXPECT_EQ(Utf8ToCp1250("a\xE2\x82\xAC"
                           "b"),
              "a\x80"
              "b");                                      // euro sign
    // Each sequence that cannot be converted gives a single '?', however many bytes it had, as the
    // four-byte emoji below shows.
    EXPECT_EQ(Utf8ToCp1250("\xE6\x97\xA5"), "?");        // a CJK character
    EXPECT_EQ(Utf8ToCp1250("x\xC3"), "x?");              // cut-off sequence
    EXPECT_EQ(Utf8ToCp1250("\xC3\x28"), "?(");           // bad continuation
    EXPECT_EQ(Utf8ToCp1250("\xF0\x9F\x98\x80!"), "?!");  // emoji
}

TEST(Cp1250, AScenarioIsReadAsUtf8WithItsMarkOrWhenItIsValidUtf8WithAMultiByteLetter) {
    const struct {
        std::string file;
        bool utf8;
        std::string read;  // as the engine reads it, cp1250
        // Most cases lose nothing, so the list defaults to empty.
        std::vector<LostCharacter> lost = {};
    } cases[] = {
        {"Br\xC3\xA1na\r\n", true, "Br\xE1na\r\n"},
        {"\xEF\xBB\xBF"
         "Brana\n",
         true, "Brana\n"},
        {"\xEF\xBB\xBF", true, ""},
        // Plain ASCII reads the same either way; cp1250 Czech is no UTF-8.
        {"Brana\r\n", false, "Brana\r\n"},
        {"Br\xE1na \xE8" "ern\xE1", false, "Br\xE1na \xE8" "ern\xE1"},
        // Two cp1250 letters that happen to make a UTF-8 pair stay cp1250 when
        // anything else in the file is no UTF-8.
        {"\xC3\xA1 \xE8", false, "\xC3\xA1 \xE8"},
        // Overlong forms, surrogates and a cut-off sequence are no UTF-8.
        {"\xC3\xA1\xC0\xAF", false, "\xC3\xA1\xC0\xAF"},
        {"\xC3\xA1\xED\xA0\x80", false, "\xC3\xA1\xED\xA0\x80"},
        {"\xC3\xA1\xE2\x86", false, "\xC3\xA1\xE2\x86"},
        // What cp1250 cannot hold is a '?', told with its place in the result.
        {"a\xE2\x86\x92"
         "b\xD0\x96\xD0\x96\xF0\x9F\x98\x80\xE2\x80\x93",
         true,
         "a?b???\x96",
         {{1, 0x2192}, {3, 0x416}, {4, 0x416}, {5, 0x1F600}}},
        // After the mark a stray byte is a '?' too.
        {"\xEF\xBB\xBF\xC3\xA1\xE1", true, "\xE1?", {{1, 0xFFFD}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        std::string bytes = c.file;
        std::vector<LostCharacter> lost;
        // ConvertUtf8Source rewrites the bytes in place, returns whether it read them as UTF-8,
        // and lists the lost characters.
        EXPECT_EQ(ConvertUtf8Source(bytes, &lost), c.utf8);
        EXPECT_EQ(bytes, c.read);
        ASSERT_EQ(lost.size(), c.lost.size());
        for (std::size_t i = 0; i < lost.size(); ++i) {
            EXPECT_EQ(lost[i].at, c.lost[i].at);
            EXPECT_EQ(lost[i].codePoint, c.lost[i].codePoint);
        }
    }
}

TEST(TextHelpers, BehaveAsTheScriptsExpect) {
    const CharSet quotes = MakeSet("\"'");
    // TrimOnce drops at most one character from each end, so one pair of quotes remains.
    EXPECT_EQ(TrimOnce("\"\"x\"\"", quotes), "\"x\"");
    EXPECT_EQ(TrimOnce("", quotes), "");
    EXPECT_EQ(TrimChars("  \r\nab c\r\n ", MakeSet(" \r\n")), "ab c");
    EXPECT_EQ(RemoveChars("a-b-c", MakeSet("-")), "abc");
    EXPECT_EQ(ReplaceChars("a#b#", MakeSet("#"), "\r\n"), "a\r\nb\r\n");
    EXPECT_TRUE(IsBlank(""));
    EXPECT_TRUE(IsBlank("   "));
    // Only spaces count as blank; a tab does not.
    EXPECT_FALSE(IsBlank(" \t"));
    // With bounds 10 and 3 the result is 3, which matches raising to the low bound first and then
    // cutting to the high one.
    EXPECT_EQ(Clamp(5, 10, 3), 3);
    EXPECT_EQ(Clamp(-1, 0, 9), 0);
    int v = 12;
    ClampInPlace(v, 0, 10);
    EXPECT_EQ(v, 10);
    EXPECT_TRUE(EqualsIgnoreCase(Cp("Klíč"), Cp("KLÍČ")));
    // Comparing without case does not fold accents, so plain c never equals č.
    EXPECT_FALSE(EqualsIgnoreCase("klic", Cp("klíč")));
}

TEST(TextHelpers, TakeTokenCutsAtTheFirstDelimiter) {
    struct Case {
        std::string text, token, rest;
    };
    for (const Case& c :
         {Case{"a|b|", "a", "b|"}, Case{"|x", "", "x"}, Case{"abc", "abc", ""}, Case{"", "", ""}}) {
        std::string text = c.text;
        EXPECT_EQ(TakeToken(text, MakeSet("|")), c.token) << c.text;
        EXPECT_EQ(text, c.rest) << c.text;
    }
}

TEST(TextHelpers, ParseIntAcceptsOnlyWholeNumbers) {
    struct Case {
        const char* text;
        std::optional<int> value;
    };
    // The lowest int is written as -2147483647 - 1 because the literal 2147483648 does not fit in
    // an int. Trailing spaces, signs alone and overflow all give nullopt, while leading spaces are
    // skipped.
    for (const Case& c :
         {Case{"42", 42}, Case{"-7", -7}, Case{"+3", 3}, Case{"  5", 5}, Case{"5 ", std::nullopt},
          Case{"", std::nullopt}, Case{"-", std::nullopt}, Case{"1a", std::nullopt},
          Case{"2147483647", 2147483647}, Case{"-2147483648", -2147483647 - 1},
          Case{"2147483648", std::nullopt}, Case{"99999999999999999999", std::nullopt}})
        EXPECT_EQ(ParseInt(c.text), c.value) << c.text;
}

TEST(TextHelpers, SplitLinesKnowsEveryLineBreak) {
    // \r\n, \r and \n each end a line. A break at the very end adds no empty line, as the next
    // case shows.
    EXPECT_EQ(SplitLines("a\r\nb\rc\nd"), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(SplitLines("a\r\n\r\nb\r\n"), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_TRUE(SplitLines("").empty());
    // JoinLines ends every line, the last one included, with \r\n.
    EXPECT_EQ(JoinLines({"a", "b"}), "a\r\nb\r\n");
}

TEST(TaggedText, GetTagValueFindsTheFirstElementAndTrims) {
    struct Case {
        std::string text, tag, value;
    };
    for (const Case& c : {
             // Tag names are case-sensitive, and the first element wins. The value runs to the
             // first closing tag of that name, even inside a nested element of the same name.
             // Inner line breaks are kept and only the ends are trimmed.
             Case{"<Name>  Brána\r\n</Name>", "Name", "Brána"},
             Case{"<Name>x</Name>", "name", ""},
             Case{"<A>1</A><A>2</A>", "A", "1"},
             Case{"<A>x<B>y</B></A>", "B", "y"},
             Case{"<A>open <B>b</B> <A>second</A>", "A", "open <B>b</B> <A>second"},
             Case{"<A>never closed", "A", ""},
             Case{"<A><A>x</A></A>", "A", "<A>x"},
             Case{"<A> in\r\nside </A>", "A", "in\r\nside"},
             Case{"", "A", ""},
         })
        EXPECT_EQ(GetTagValue(c.text, c.tag), c.value) << c.text;
}

TEST(TaggedText, TakeFirstTagWalksTheTopLevel) {
    std::string text = "a few words <A>1</A> <B>2</B>";
    std::string name, value;
    // Text before the first tag is skipped. The element is removed through its closing tag, and
    // the rest, with its leading space, stays.
    TakeFirstTag(text, name, value);
    EXPECT_EQ(name, "A");
    EXPECT_EQ(value, "1");
    EXPECT_EQ(text, " <B>2</B>");
    TakeFirstTag(text, name, value);
    EXPECT_EQ(name, "B");
    EXPECT_EQ(value, "2");
    EXPECT_EQ(text, "");
}

TEST(TaggedText, TakeFirstTagStopsAtAnIncompleteElement) {
    for (std::string text :
         {"<B>2", "no angle brackets", "<NewObject a>x</NewObject>", "<", ">", "<>", "x>", "</>"}) {
        std::string original = text, name = "x", value = "x";
        TakeFirstTag(text, name, value);
        EXPECT_EQ(name, "") << original;
        EXPECT_EQ(value, "") << original;
        EXPECT_EQ(text, "") << original;
    }
    std::string text = "<A>1</A><B>2";
    std::string name, value;
    // After a complete element, an incomplete one still consumes everything that is left.
    TakeFirstTag(text, name, value);
    EXPECT_EQ(name, "A");
    TakeFirstTag(text, name, value);
    EXPECT_EQ(name, "");
    EXPECT_EQ(text, "");
}

TEST(TaggedText, AnEmptyNameIsAcceptedAsAName) {
    std::string text = "<>v</>rest", name, value;
    // The empty name between "<>" and "</>" is read as an ordinary element.
    TakeFirstTag(text, name, value);
    EXPECT_EQ(name, "");
    EXPECT_EQ(value, "v");
    EXPECT_EQ(text, "rest");
}

}  // namespace
}  // namespace ostrimar
