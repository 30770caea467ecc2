/*
 * Keeps the attribute codes with their display names and ranges, and reaches each code's field of
 * AttributeValues by index through a table of member pointers of mixed widths. Dice text such as
 * "2K6+3" is rolled with a RollBelow function, which EngineRolls binds to the host's single
 * generator. ApplyModifier and EvaluateExpression both rely on RollDice for any operand holding a
 * K. Every arithmetic result passes through Saturate, so sums of any size end inside the 32-bit
 * range.
 */
#include "rules/attributes.h"

#include <limits>
#include <variant>

#include "scenario/engine_context.h"
#include "scenario/objekt.h"
#include "scenario/strutil.h"
#include "platform/host.h"

namespace ostrimar {
namespace {

// Rolls beyond this many dice would only stall the game: no scenario rolls
// more, and the sum saturates long before.
constexpr std::int32_t kMaxDice = 10000;

// Clamps to the int32 range; for example, 3000000000 becomes 2147483647.
std::int32_t Saturate(std::int64_t v) {
    if (v > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    if (v < std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(v);
}

using Member = std::variant<std::int32_t AttributeValues::*, std::uint8_t AttributeValues::*,
                            std::int8_t AttributeValues::*>;

// Must list the fields in the same order as kAttributeTable, because the index that AttributeIndex
// finds in the table is used here as well.
const std::array<Member, kAttributeCount> kMembers = {
    &AttributeValues::Exp, &AttributeValues::Str, &AttributeValues::Dex, &AttributeValues::Spd,
    &AttributeValues::Int, &AttributeValues::Lev, &AttributeValues::Hpt, &AttributeValues::Mhp,
    &AttributeValues::Mpt, &AttributeValues::Mmp, &AttributeValues::Att, &AttributeValues::Def,
    &AttributeValues::Abl, &AttributeValues::Abo, &AttributeValues::Afi, &AttributeValues::Amg,
    &AttributeValues::Dbl, &AttributeValues::Dbo, &AttributeValues::Dfi, &AttributeValues::Dmg,
    &AttributeValues::Dfa, &AttributeValues::Dca, &AttributeValues::Daa,
};

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Splits a modifier into its operator and number text.
char ModifierOperator(std::string_view modifier) {
    // "+", "-", "/" and "\\" stand as operators; any other first character, a digit included,
    // means assignment. Example: "=5" and "5" both give '='.
    if (modifier.empty()) return '=';
    char c = modifier.front();
    return c == '+' || c == '-' || c == '/' || c == '\\' ? c : '=';
}

// Drops a leading non-digit such as an operator: "-3" gives "3" and "=5" gives "5".
std::string_view ModifierNumber(std::string_view modifier) {
    if (!modifier.empty() && !IsDigit(modifier.front())) modifier.remove_prefix(1);
    return modifier;
}

// value * percent / 100, rounded half to even.
std::int64_t PercentOf(std::int64_t value, std::int64_t percent) {
    return RoundHalfEven(static_cast<double>(value) * static_cast<double>(percent) / 100.0);
}

}  // namespace

const std::array<AttributeInfo, kAttributeCount> kAttributeTable = {{
    {"EXP", "Zkušenost", 1, 2147483647},
    {"STR", "Síla", 1, 30},
    {"DEX", "Obratnost", 1, 30},
    {"SPD", "Rychlost", 1, 30},
    {"INT", "Intuice", 1, 30},
    {"LEV", "Úroveň", 1, 30},
    {"HPT", "Zdraví", 0, 2147483647},
    {"MHP", "Maximální úroveň zdraví", 0, 2147483647},
    {"MPT", "Mana", 0, 2147483647},
    {"MMP", "Maximální úroveň many", 0, 2147483647},
    {"ATT", "Síla útoku", -100, 100},
    {"DEF", "Síla obrany", -100, 100},
    {"ABL", "Zručnost v sečných a bodných zbraních", -120, 120},
    {"ABO", "Zručnost v tupých zbraních", -120, 120},
    {"AFI", "Zručnost ve střelných zbraních", -120, 120},
    {"AMG", "Zručnost v magických zbraních", -120, 120},
    {"DBL", "Obrana proti sečným a bodným zbraním", -120, 120},
    {"DBO", "Obrana proti tupým zbraním", -120, 120},
    {"DFI", "Obrana proti střelným zbraním", -120, 120},
    {"DMG", "Obrana proti magickým zbraním", -120, 120},
    {"DFA", "Odolnost proti ohni", -100, 100},
    {"DCA", "Odolnost proti mrazu", -100, 100},
    {"DAA", "Odolnost proti jedům a kyselinám", -100, 100},
}};

// The match is exact and case-sensitive. A code that is not found gives -1, and the callers below
// fall back to the wide range, to 0, to no change, or to the code itself as its name.
int AttributeIndex(std::string_view code) {
    if (code.size() != 3) return -1;
    for (int i = 0; i < kAttributeCount; ++i)
        if (kAttributeTable[i].code == code) return i;
    return -1;
}

std::int32_t AttributeMinimum(std::string_view code) {
    int i = AttributeIndex(code);
    return i < 0 ? kWideMinimum : kAttributeTable[i].minimum;
}

std::int32_t AttributeTableMaximum(std::string_view code) {
    int i = AttributeIndex(code);
    return i < 0 ? kWideMaximum : kAttributeTable[i].maximum;
}

std::string AttributeDisplayName(std::string_view code) {
    // Built from the table once, on the first call, by passing each UTF-8 name through Cp.
    static const std::array<std::string, kAttributeCount> names = [] {
        std::array<std::string, kAttributeCount> out;
        for (int i = 0; i < kAttributeCount; ++i) out[i] = Cp(kAttributeTable[i].nameUtf8);
        return out;
    }();
    int i = AttributeIndex(code);
    return i < 0 ? std::string(code) : names[i];
}

bool IsDamageKind(std::string_view text) {
    for (std::string_view kind : kDamageKinds)
        if (kind == text) return true;
    return false;
}

// Widens the field, whatever its width, to int32; the index is not checked, so it must be a valid
// one.
std::int32_t AttributeValues::GetAt(int index) const {
    return std::visit([this](auto member) { return static_cast<std::int32_t>(this->*member); },
                      kMembers[index]);
}

std::int32_t AttributeValues::Get(std::string_view code) const {
    int i = AttributeIndex(code);
    return i < 0 ? 0 : GetAt(i);
}

void AttributeValues::SetAt(int index, std::int32_t value) {
    std::visit(
        [this, value](auto member) {
            using Field = std::remove_reference_t<decltype(this->*member)>;
            // Modular since C++20: a value too wide keeps its low bits.
            this->*member = static_cast<Field>(value);
        },
        kMembers[index]);
}

void AttributeValues::Set(std::string_view code, std::int32_t value) {
    if (int i = AttributeIndex(code); i >= 0) SetAt(i, value);
}

// Holds the host by pointer, so the returned function must not be called after the host is gone.
RollBelow EngineRolls(EngineContext& engine) {
    IHost* host = &engine.Host();
    return [host](int n) { return host->RandomBelow(n); };
}

// Example: "2k6+3" is upper-cased to "2K6+3", giving count 2, sides 6 and bonus 3, so the result
// is 3 + (1+roll(6)) + (1+roll(6)).
std::int32_t RollDice(std::string_view text, const RollBelow& roll) {
    std::string upper = ToUpper(text);
    std::size_t k = upper.find('K');
    // Text without a K is a plain number, and text that does not parse counts as 1.
    if (k == std::string::npos) return ParseIntOr(upper, 1);

    std::int32_t count = ParseIntOr(std::string_view(upper).substr(0, k), 1);
    std::string_view after = std::string_view(upper).substr(k + 1);
    std::int64_t bonus = 0;
    std::string_view sidesText = after;
    // '+' is searched for first, so '-' is treated as the sign only where there is no '+'.
    std::size_t sign = after.find('+');
    if (sign == std::string_view::npos) sign = after.find('-');
    if (sign != std::string_view::npos) {
        bonus = ParseIntOr(after.substr(sign + 1), 0);
        if (after[sign] == '-') bonus = -bonus;
        sidesText = after.substr(0, sign);
    }
    std::int32_t sides = ParseIntOr(sidesText, 1);

    std::int64_t sum = bonus;
    // A count below 1 rolls no dice and leaves only the bonus.
    std::int32_t dice = count < kMaxDice ? count : kMaxDice;
    // With zero or negative sides each die counts as 1 and the generator is not called.
    for (std::int32_t i = 0; i < dice; ++i) sum += 1 + (sides > 0 ? roll(sides) : 0);
    return Saturate(sum);
}

std::int32_t RollDice(EngineContext& engine, std::string_view text) {
    return RollDice(text, EngineRolls(engine));
}

// A number holding a K is accepted without further parsing; any other number must parse as an
// integer. Example: "+2K6" and "\\8" are valid, "+x" is not.
bool IsValidModifier(std::string_view modifier) {
    if (modifier.empty()) return false;
    std::string_view number = ModifierNumber(modifier);
    return number.find('K') != std::string_view::npos || ParseInt(number).has_value();
}

// The first three characters are taken as the attribute code and are not checked; "STR+2" is
// tested by its modifier "+2".
bool IsValidChange(std::string_view change) {
    return change.size() > 3 && IsValidModifier(change.substr(3));
}

// With value 10: "+5" gives 15, "/12" gives 12, "\\8" gives 8 and "7" gives 7; the arithmetic runs
// in 64 bits before clamping.
std::optional<std::int32_t> ApplyModifier(std::int32_t value, std::string_view modifier,
                                          const RollBelow& roll) {
    if (!IsValidModifier(modifier)) return std::nullopt;
    std::string_view number = ModifierNumber(modifier);
    std::int64_t n =
        number.find('K') != std::string_view::npos ? RollDice(number, roll) : *ParseInt(number);
    switch (ModifierOperator(modifier)) {
        case '+':
            return Saturate(value + n);
        case '-':
            return Saturate(value - n);
        // '/' raises the value to at least n.
        case '/':
            return Saturate(value > n ? value : n);
        // '\\' caps the value at n.
        case '\\':
            return Saturate(value < n ? value : n);
        default:
            return Saturate(n);
    }
}

// Example: "STR+2" gives 2; a rest that ParseIntOr cannot read, such as "=5", falls back to 0.
std::int32_t AnnouncedAmount(std::string_view change) {
    if (change.size() <= 3) return 0;
    std::string_view rest = change.substr(3);
    if (rest.front() == '+') rest.remove_prefix(1);
    return ParseIntOr(rest, 0);
}

// Example: code "DEX" with ifUsing "STR+2,DEX-1" takes the modifier "-1", which runs up to the
// next comma. A missing code or an invalid modifier leaves the value unchanged.
std::int32_t ApplyUsedItemChange(std::int32_t value, std::string_view code,
                                 std::string_view ifUsing, const RollBelow& roll) {
    if (code.empty()) return value;
    std::size_t at = ifUsing.find(code);
    if (at == std::string_view::npos) return value;
    std::string_view modifier = ifUsing.substr(at + code.size());
    modifier = modifier.substr(0, modifier.find(','));
    return ApplyModifier(value, modifier, roll).value_or(value);
}

// The fourth character is the operator ('=', 'v' greater, 'm' less, 'x' not equal) and the rest is
// the number. Example: "STRv10" is true for 11; a test shorter than four characters, or with any
// other operator, is false.
bool CompareAttributeValue(std::string_view test, std::int32_t value) {
    if (test.size() < 4) return false;
    std::int32_t n = ParseIntOr(test.substr(4), 0);
    switch (test[3]) {
        case '=':
            return value == n;
        case 'v':
            return value > n;
        case 'm':
            return value < n;
        case 'x':
            return value != n;
        default:
            return false;
    }
}

std::int32_t EvaluateExpression(std::string_view expression,
                                const std::function<std::int32_t(std::string_view)>& attribute,
                                const RollBelow& roll) {
    std::string text = ToUpper(RemoveChars(expression, MakeSet(" ")));
    // The added '+' closes the last operand, so the loop handles it like every other one.
    text.push_back('+');

    auto operandValue = [&](std::string_view operand) -> std::int64_t {
        // An operand found inside the code list is read through the attribute callback instead of
        // being rolled.
        if (!operand.empty() && kAttributeCodeList.find(operand) != std::string_view::npos)
            return attribute(operand);
        std::string_view kind;
        // A trailing damage kind XY lowers the rolled value by the DXY percentage. Example: a roll
        // of 8 against a resistance of 50 loses 4.
        if (operand.size() >= 2 && IsDamageKind(operand.substr(operand.size() - 2))) {
            kind = operand.substr(operand.size() - 2);
            operand.remove_suffix(2);
        }
        std::int64_t value = RollDice(operand, roll);
        if (!kind.empty()) value -= PercentOf(value, attribute("D" + std::string(kind)));
        return value;
    };

    std::int64_t result = 0;
    std::int64_t product = 0;
    char additive = '+';
    char pending = 0;  // a "*" or "/" waiting for its right operand
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char op = text[i];
        if (op != '+' && op != '-' && op != '*' && op != '/') continue;
        std::int64_t x = operandValue(std::string_view(text).substr(start, i - start));
        start = i + 1;
        // '*' and '/' fold into the running product from left to right, and division by zero
        // yields 0. Example: "2*3+4" builds product 6, adds it at '+', then adds 4, giving 10.
        if (pending == '*')
            product = Saturate(product * x);
        else if (pending == '/')
            product = x == 0 ? 0 : Saturate(product / x);
        else
            product = x;
        if (op == '*' || op == '/') {
            pending = op;
        } else {
            // Only at a '+' or '-' is the finished product added to or subtracted from the result,
            // using the sign that came before that product.
            result = Saturate(additive == '+' ? result + product : result - product);
            additive = op;
            pending = 0;
        }
    }
    return Saturate(result);
}

}  // namespace ostrimar
