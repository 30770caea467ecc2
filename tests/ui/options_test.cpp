// The option store behind GetOption.
#include "session/options.h"

#include <gtest/gtest.h>

namespace ostrimar {
namespace {

// The defaults turn AutoFocus and Select on and ShortFightOutput off.
TEST(OptionStore, StartsWithTheDefaults) {
    OptionStore store;
    EXPECT_EQ(store.Lines(), DefaultOptionLines());
    EXPECT_TRUE(store.IsOn("AutoFocus"));
    EXPECT_TRUE(store.IsOn("Select"));
    EXPECT_FALSE(store.IsOn("ShortFightOutput"));
}

TEST(OptionStore, LooksOptionsUpByNameWithoutCaseAndTakesTheFirst) {
    OptionStore store;
    // Names match without case, and the first match wins. A line with no = and a line with an
    // empty value both read as "", as does a missing name.
    store.SetLines({"autofocus=0", "AutoFocus=1", "Hlasitost", "Select=ano", "Prazdna="});
    EXPECT_EQ(store.GetOption("AUTOFOCUS"), "0");
    EXPECT_EQ(store.GetOption("Select"), "ano");
    // Any value other than 1 counts as off, even ano.
    EXPECT_FALSE(store.IsOn("Select"));  // only "1" is on
    EXPECT_EQ(store.GetOption("Hlasitost"), "");
    EXPECT_EQ(store.GetOption("Prazdna"), "");
    EXPECT_EQ(store.GetOption("ShortFightOutput"), "");
}

TEST(OptionStore, SettingChangesTheFirstLineOrAppends) {
    OptionStore store;
    // SetOption rewrites the first matching line in place with the name as given, here select.
    // Zvuk matches no line, so it is appended at the end.
    store.SetOption("select", "0");
    store.SetOption("Zvuk", "1");
    EXPECT_EQ(store.Lines(), (std::vector<std::string>{"AutoFocus=1", "select=0",
                                                       "ShortFightOutput=0", "Zvuk=1"}));
}

}  // namespace
}  // namespace ostrimar
