/*
 * Describes what a scenario file may contain and suggests corrections for misspelt names. The
 * property table pairs each name with a mask of kind bits and a value kind; FindPropertySchema
 * indexes it by exact name on its first call. TopLevelTags lists the eleven tags ApplyTopLevel
 * handles, KindWords the Type words, and ClosestName compares a name against such a list, first
 * ignoring case and then allowing a small edit distance.
 */
#include "scenario/schema.h"

#include <algorithm>
#include <unordered_map>

#include "scenario/strutil.h"

namespace ostrimar {
namespace {

// kAll covers kind bits 0 to 11 only; the GlobalActions bit lies above it, so a property for that
// object must name kGlobal, as Cyklus does besides kInfl.
constexpr std::uint32_t kAll = kAnyKindBits;
constexpr std::uint32_t kLoc = KindBit(2);
constexpr std::uint32_t kObj = KindBit(1) | KindBit(11);
constexpr std::uint32_t kItems = KindBit(3) | KindBit(4) | KindBit(5);
constexpr std::uint32_t kWe = KindBit(4) | KindBit(5);
constexpr std::uint32_t kCre = KindBit(6) | KindBit(7);
constexpr std::uint32_t kPc = KindBit(6);
constexpr std::uint32_t kSpell = KindBit(8);
constexpr std::uint32_t kInfl = KindBit(9);
constexpr std::uint32_t kMenu = KindBit(10);
constexpr std::uint32_t kGlobal = kGlobalActionsBit;

// Edit distance over inserts, deletes and substitutions, kept in two rows of b.size()+1; a
// distance above limit always comes back as a value above limit.
std::size_t EditDistance(std::string_view a, std::string_view b, std::size_t limit) {
    // Lengths differing by more than limit need more than limit inserts: ab against abcd with
    // limit 1 returns 2 at once.
    if (a.size() > b.size() + limit || b.size() > a.size() + limit) return limit + 1;
    std::vector<std::size_t> prev(b.size() + 1), cur(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) prev[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        cur[0] = i;
        std::size_t best = cur[0];
        for (std::size_t j = 1; j <= b.size(); ++j) {
            std::size_t sub = prev[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1);
            cur[j] = std::min({prev[j] + 1, cur[j - 1] + 1, sub});
            best = std::min(best, cur[j]);
        }
        // No cell of a later row can be below this row's minimum, so once it passes limit the
        // answer is settled. Example: kouzlo against kouzla ends at 1, one substitution.
        if (best > limit) return limit + 1;
        std::swap(prev, cur);
    }
    return prev[b.size()];
}

template <typename Names>
std::string Closest(std::string_view name, const Names& names) {
    // A case-insensitive exact match wins outright and is returned in the list's own spelling,
    // even when a close typo comes earlier.
    std::string lower = ToLower(name);
    for (const auto& n : names)
        if (ToLower(n) == lower) return std::string(n);
    // One edit for names of up to four characters, two for longer: mnu against menu is one insert,
    // within 1.
    std::size_t limit = name.size() <= 4 ? 1 : 2;
    std::string best;
    std::size_t bestDistance = limit + 1;
    for (const auto& n : names) {
        std::size_t d = EditDistance(lower, ToLower(n), limit);
        // Strictly less, so among equally close names the first in the list stays; nothing within
        // limit leaves the result empty.
        if (d < bestDistance) {
            bestDistance = d;
            best = std::string(n);
        }
    }
    return best;
}

}  // namespace

// Built once and never changed, so the pointers and name views FindPropertySchema keeps stay valid
// for the whole run.
const std::vector<PropertySchema>& PropertySchemas() {
    using V = ValueKind;
    static const std::vector<PropertySchema> table = {
        {"ID", kAll, V::kText},
        {"Type", kAll, V::kText},
        {"Name", kAll, V::kText},
        {"Name2p", kAll, V::kText},
        {"Name4p", kAll, V::kText},
        {"SubType", kAll, V::kText},
        {"SubType2", kAll, V::kText},
        {"Price", kAll, V::kInt},
        {"Look", kAll, V::kScript},
        {"Talk", kAll, V::kScript},
        {"Use", kAll, V::kScript},
        {"MenuAction", kAll, V::kScript},
        {"Sex", kAll, V::kText},
        {"InfluenceOn", kAll, V::kIdListComma},
        {"InfluenceOff", kAll, V::kIdListComma},
        {"InfluenceAllOff", kAll, V::kIdListComma},
        {"PathsOnStart", kLoc, V::kIdList},
        {"ItemsOnStart", kLoc | kPc | kMenu, V::kIdList},
        {"OnEnter", kLoc, V::kScript},
        {"OnExit", kLoc, V::kScript},
        {"Shopping", kLoc, V::kInt},
        {"ShoppingType", kLoc, V::kText},
        {"OnStartFight", kLoc, V::kScript},
        {"OnFigthRound", kLoc, V::kScript},
        {"OnWinFight", kLoc, V::kScript},
        {"Takeable", kObj | kItems | kCre, V::kText},
        {"InvisibleInFight", kObj | kItems | kCre, V::kText},
        {"UseWearing", kObj | kItems, V::kText},
        {"Take", kObj | kItems, V::kScript},
        {"Drop", kObj | kItems, V::kScript},
        {"AfterDrop", kObj | kItems, V::kScript},
        {"Put", kObj | kItems, V::kScript},
        {"Unput", kObj | kItems, V::kScript},
        {"UseTo", kObj | kItems, V::kText},
        {"CanUse", kItems, V::kText},
        {"Hand", kWe, V::kText},
        {"IfUsing", kWe | kInfl, V::kChanges},
        {"AttackBonus", kWe | kInfl, V::kDamage},
        {"WeaponAttack", kWe, V::kDamage},
        {"Range", kWe | kCre | kSpell, V::kText},
        {"UseAmmo", kWe, V::kText},
        {"AfterHit", kWe | kCre | kInfl, V::kScript},
        {"AttributesOnStart", kCre, V::kChanges},
        {"WeaponStrength", kCre, V::kDamage},
        {"Flying", kCre, V::kText},
        {"Aliance", kCre, V::kText},
        {"AttackStyle", kCre, V::kText},
        {"Class", kCre, V::kText},
        {"SpellsOnStart", kCre, V::kIdList},
        {"InfluencesOnStart", kCre, V::kIdListComma},
        {"OnDeath", kCre, V::kScript},
        {"DeathAfterFight", kCre, V::kText},
        {"StuffOnStart", kPc, V::kIdList},
        {"ArrowsOnStart", kPc, V::kInt},
        {"BulletsOnStart", kPc, V::kInt},
        {"Applicable", kSpell, V::kText},
        {"Usable", kSpell, V::kText},
        {"Cost", kSpell, V::kInt},
        {"CanCrash", kSpell, V::kInt},
        {"UseSpell", kSpell, V::kScript},
        {"UseSpellTo", kSpell, V::kText},
        {"ExpireType", kInfl, V::kText},
        {"Expire", kInfl, V::kInt},
        {"Interval", kInfl, V::kInt},
        {"Multiply", kInfl, V::kText},
        {"ToFightEnd", kInfl, V::kText},
        {"CauseParalyse", kInfl, V::kText},
        {"CauseFlying", kInfl, V::kText},
        {"OnAply", kInfl, V::kScript},
        {"OnExpired", kInfl, V::kScript},
        {"Cyklus", kInfl | kGlobal, V::kScript},
        {"UpperMenu", kMenu, V::kText},
        {"IntroText", kGlobal, V::kScript},
        {"WinText", kGlobal, V::kScript},
        {"LoseText", kGlobal, V::kScript},
    };
    return table;
}

const PropertySchema* FindPropertySchema(std::string_view name) {
    // Keys are views of the table's names, so lookup is case-sensitive; emplace keeps the first of
    // a repeated name.
    static const std::unordered_map<std::string_view, const PropertySchema*> index = [] {
        std::unordered_map<std::string_view, const PropertySchema*> m;
        for (const PropertySchema& p : PropertySchemas()) m.emplace(p.name, &p);
        return m;
    }();
    auto it = index.find(name);
    return it == index.end() ? nullptr : it->second;
}

const std::array<std::string_view, 11>& TopLevelTags() {
    static const std::array<std::string_view, 11> tags = {
        "ScenarioName",   "ScenarioStart", "ScenarioStartChar", "TalkToItems",
        "CoinsOnStart",   "DefWalkSound",  "DefTakeSound",      "MaxItems",
        "CyklusInterval", "CyklusActive",  "NewObject"};
    return tags;
}

// Lower case, matching the lowered Type that ApplyTopLevel compares.
const std::vector<std::string_view>& KindWords() {
    static const std::vector<std::string_view> words = {"objekt",   "okno",    "predmet", "zbran",
                                                        "vybaveni", "postava", "bytost",  "kouzlo",
                                                        "vliv",     "menuitem"};
    return words;
}

// Both overloads run the same template, so views and owned strings give the same answer.
std::string ClosestName(std::string_view name, const std::vector<std::string_view>& names) {
    return Closest(name, names);
}

std::string ClosestName(std::string_view name, const std::vector<std::string>& names) {
    return Closest(name, names);
}

}  // namespace ostrimar
