// The 23 attributes of creatures, their bounds and names, and the texts that
// speak about them: change texts (STR+1, HPT-1K6, LEV5), dice texts (2K6+1)
// and the comparison tests of conditions (STRv5).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace ostrimar {

class EngineContext;

inline constexpr int kAttributeCount = 23;

// The codes in table order; expressions look operands up in this very text.
inline constexpr std::string_view kAttributeCodeList =
    "EXP,STR,DEX,SPD,INT,LEV,HPT,MHP,MPT,MMP,ATT,DEF,ABL,ABO,AFI,AMG,DBL,DBO,DFI,DMG,DFA,DCA,DAA";

// Bounds of a code outside the table.
inline constexpr std::int32_t kWideMinimum = -2147483647;
inline constexpr std::int32_t kWideMaximum = 2147483647;

struct AttributeInfo {
    std::string_view code;
    std::string_view nameUtf8;  // converted to cp1250 by AttributeDisplayName
    std::int32_t minimum;
    std::int32_t maximum;  // HPT and MPT: replaced by the creature's effective MHP, MMP
};

extern const std::array<AttributeInfo, kAttributeCount> kAttributeTable;

// Position of a code in the table (exact, case counts); -1 outside it.
int AttributeIndex(std::string_view code);
// The table's bounds; the wide bounds for a code outside it.
std::int32_t AttributeMinimum(std::string_view code);
std::int32_t AttributeTableMaximum(std::string_view code);
// The Czech name in cp1250, or the code itself outside the table.
std::string AttributeDisplayName(std::string_view code);

// The seven damage kinds; "D" + kind is the resistance, "A" + kind the skill.
inline constexpr std::array<std::string_view, 7> kDamageKinds = {"BL", "BO", "FI", "MG",
                                                                 "FA", "CA", "AA"};
bool IsDamageKind(std::string_view text);

// The stored values of one creature, each with the width the saved games
// and the rules expect: LEV unsigned 8 bits, the skills and defences ABL..DMG
// signed 8 bits, the rest signed 32 bits.
struct AttributeValues {
    std::int32_t Exp = 0;
    std::int32_t Str = 5;
    std::int32_t Dex = 5;
    std::int32_t Spd = 5;
    std::int32_t Int = 5;
    std::uint8_t Lev = 1;
    std::int32_t Hpt = 1;
    std::int32_t Mhp = 100;
    std::int32_t Mpt = 0;
    std::int32_t Mmp = 100;
    std::int32_t Att = 0;
    std::int32_t Def = 0;
    std::int8_t Abl = 0;
    std::int8_t Abo = 0;
    std::int8_t Afi = 0;
    std::int8_t Amg = 0;
    std::int8_t Dbl = 0;
    std::int8_t Dbo = 0;
    std::int8_t Dfi = 0;
    std::int8_t Dmg = 0;
    std::int32_t Dfa = 0;
    std::int32_t Dca = 0;
    std::int32_t Daa = 0;

    // 0 outside the table.
    std::int32_t Get(std::string_view code) const;
    std::int32_t GetAt(int index) const;
    // Stores without bounds; the value is cut to the field's width (a saved
    // LEV of 258 reads back as 2). Nothing is stored outside the table.
    void Set(std::string_view code, std::int32_t value);
    void SetAt(int index, std::int32_t value);
};

// A roll below n: 0 .. n-1 (0 when n <= 0).
using RollBelow = std::function<int(int)>;
// The engine's one seeded generator.
RollBelow EngineRolls(EngineContext& engine);

// Reads a dice text (2K6+1, K20, 3K6-2) or a plain number; never fails:
// missing or unreadable parts count as 1, an unreadable bonus as 0.
std::int32_t RollDice(std::string_view text, const RollBelow& roll);
std::int32_t RollDice(EngineContext& engine, std::string_view text);

// Applies one modifier (+N add, -N subtract, /N at least, \N at most,
// anything else sets) to a value; N is a whole number or dice text with an
// upper-case K. Empty when N is neither. Results beyond 32 bits saturate.
std::optional<std::int32_t> ApplyModifier(std::int32_t value, std::string_view modifier,
                                          const RollBelow& roll);
// Whether ApplyModifier would accept the modifier (rolls nothing).
bool IsValidModifier(std::string_view modifier);
// Whether a change text (code + modifier) can be applied.
bool IsValidChange(std::string_view change);

// The number a change announces: the rest after the code with one leading
// "+" dropped, read as a whole number; 0 for dice, "/", "\" and bad numbers.
std::int32_t AnnouncedAmount(std::string_view change);

// Applies a used item's IfUsing text to a value: the text after the first
// occurrence of the code up to the next ","; unchanged without the code or
// with an unusable modifier. The caller does not clamp the result.
std::int32_t ApplyUsedItemChange(std::int32_t value, std::string_view code,
                                 std::string_view ifUsing, const RollBelow& roll);

// The attribute test of conditions on a given value: code, one operator
// character ("=" equal, "v" greater, "m" less, "x" not equal) and a number
// (0 when unreadable). The caller supplies the value of the code.
bool CompareAttributeValue(std::string_view test, std::int32_t value);

// Evaluates an attribute expression: integers, dice, attribute codes and
// operands ending in a damage kind, with + - * / on two precedence levels.
// Codes are read through `attribute`, resistances as attribute("D" + kind).
// A division by zero yields 0 for that quotient.
std::int32_t EvaluateExpression(std::string_view expression,
                                const std::function<std::int32_t(std::string_view)>& attribute,
                                const RollBelow& roll);

}  // namespace ostrimar
