/*
 * Converts text between code page 1250 and UTF-8 and changes the case of cp1250 bytes. Both
 * directions rest on the kHigh table of the upper 128 bytes. Decoding reads that table directly;
 * encoding uses a map or an array built from it on first use. The case tables are built the same
 * way, from the ASCII letters, kPairs and the upper range. ConvertUtf8Source decides whether a
 * scenario file is UTF-8 and, if so, rewrites it as cp1250 in place, noting every character it had
 * to drop.
 */
#include "scenario/cp1250.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <unordered_map>

namespace ostrimar {
namespace {

// Unicode code points of bytes 0x80..0xFF; 0 marks an undefined byte.
constexpr std::array<std::uint16_t, 128> kHigh = {
    0x20AC, 0,      0x201A, 0,      0x201E, 0x2026, 0x2020, 0x2021, 0,      0x2030, 0x0160, 0x2039,
    0x015A, 0x0164, 0x017D, 0x0179, 0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0,      0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A, 0x00A0, 0x02C7, 0x02D8, 0x0141,
    0x00A4, 0x0104, 0x00A6, 0x00A7, 0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x0105, 0x015F, 0x00BB,
    0x013D, 0x02DD, 0x013E, 0x017C, 0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E, 0x0110, 0x0143, 0x0147, 0x00D3,
    0x00D4, 0x0150, 0x00D6, 0x00D7, 0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7, 0x010D, 0x00E9, 0x0119, 0x00EB,
    0x011B, 0x00ED, 0x00EE, 0x010F, 0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9};

// Upper/lower pairs above ASCII; everything else has no case partner in cp1250.
constexpr std::array<std::pair<unsigned char, unsigned char>, 10> kPairs = {{{0x8A, 0x9A},
                                                                             {0x8C, 0x9C},
                                                                             {0x8D, 0x9D},
                                                                             {0x8E, 0x9E},
                                                                             {0x8F, 0x9F},
                                                                             {0xA3, 0xB3},
                                                                             {0xA5, 0xB9},
                                                                             {0xAA, 0xBA},
                                                                             {0xAF, 0xBF},
                                                                             {0xBC, 0xBE}}};

struct CaseTables {
    std::array<unsigned char, 256> upper{};
    std::array<unsigned char, 256> lower{};
    CaseTables() {
        // Every byte starts as its own partner, so digits, signs and bytes without a pair pass
        // through unchanged.
        for (int i = 0; i < 256; ++i) upper[i] = lower[i] = static_cast<unsigned char>(i);
        // Each pair sets both directions: the upper case of the lower byte and the lower case of
        // the upper byte.
        auto pair = [this](int u, int l) {
            upper[l] = static_cast<unsigned char>(u);
            lower[u] = static_cast<unsigned char>(l);
        };
        for (int c = 'A'; c <= 'Z'; ++c) pair(c, c + 32);
        for (auto [u, l] : kPairs) pair(u, l);
        // 0xC0..0xDE pair with 0xE0..0xFE, except the multiplication and division signs.
        for (int c = 0xC0; c <= 0xDE; ++c)
            if (c != 0xD7) pair(c, c + 32);
    }
};

// A function-local static is built once, on first use, and C++ runs that initialization only once
// even when the first calls come at the same time.
const CaseTables& Tables() {
    static const CaseTables tables;
    return tables;
}

const std::unordered_map<std::uint32_t, unsigned char>& ReverseMap() {
    static const auto map = [] {
        std::unordered_map<std::uint32_t, unsigned char> m;
        // Zero entries are skipped, so no code point maps back to an undefined byte.
        for (int i = 0; i < 128; ++i)
            if (kHigh[i] != 0) m.emplace(kHigh[i], static_cast<unsigned char>(0x80 + i));
        return m;
    }();
    return map;
}

// Writes two bytes below U+0800 and three above; the only caller passes table values and U+FFFD,
// all of which lie below U+10000.
void AppendUtf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// One UTF-8 sequence at `i`, strictly: no overlong forms, surrogates or
// code points past U+10FFFF. Returns its length, 0 when it is none.
std::size_t DecodeUtf8(std::string_view s, std::size_t i, std::uint32_t& cp) {
    const auto b = static_cast<unsigned char>(s[i]);
    if (b < 0x80) {
        cp = b;
        return 1;
    }
    // Lead bytes C0 and C1 could only start overlong two-byte forms, and F5 and above only code
    // points past U+10FFFF, so these give 0.
    const std::size_t len = b >= 0xC2 && b < 0xE0   ? 2
                            : b >= 0xE0 && b < 0xF0 ? 3
                            : b >= 0xF0 && b < 0xF5 ? 4
                                                    : 0;
    if (len == 0 || i + len > s.size()) return 0;
    // The lead byte keeps 7 - len payload bits: C3 A9 gives 0x03, then (0x03 << 6) | 0x29 = 0xE9.
    cp = b & (0x7F >> len);
    for (std::size_t k = 1; k < len; ++k) {
        const auto c = static_cast<unsigned char>(s[i + k]);
        if ((c & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (c & 0x3F);
    }
    // Three- and four-byte forms below their ranges are overlong; two-byte forms cannot be, since
    // C0 and C1 were already refused.
    if ((len == 3 && (cp < 0x800 || (cp >= 0xD800 && cp < 0xE000))) ||
        (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)))
        return 0;
    return len;
}

// The first byte at or after `i` that is not ASCII, eight at a time.
std::size_t SkipAscii(const char* data, std::size_t i, std::size_t size) {
    // memcpy avoids an unaligned read. The mask tests the top bit of all eight bytes in any byte
    // order, and on a hit the byte loop below finds the exact position.
    for (std::uint64_t word; i + 8 <= size; i += 8) {
        std::memcpy(&word, data + i, 8);
        if (word & 0x8080808080808080ull) break;
    }
    while (i < size && static_cast<unsigned char>(data[i]) < 0x80) ++i;
    return i;
}

}  // namespace

bool ConvertUtf8Source(std::string& bytes, std::vector<LostCharacter>* lost) {
    const std::string_view bom = "\xEF\xBB\xBF";
    const bool marked = std::string_view(bytes).substr(0, 3) == bom;
    if (!marked) {
        // The common cp1250 file fails at its first Czech letter.
        bool multiByte = false;
        std::uint32_t cp = 0;
        // Only the non-ASCII stretches are decoded, and no byte changes until the whole file has
        // passed this check.
        for (std::size_t i = SkipAscii(bytes.data(), 0, bytes.size()); i < bytes.size();
             i = SkipAscii(bytes.data(), i, bytes.size())) {
            const std::size_t len = DecodeUtf8(bytes, i, cp);
            if (len == 0) return false;
            multiByte = true;
            i += len;
        }
        // An empty file or an all-ASCII file also returns false here.
        if (!multiByte) return false;
    }
    // Every code point cp1250 holds lies below U+2200: a table, since a game's
    // worth of letters goes through here at each load.
    static const auto table = [] {
        std::array<unsigned char, 0x2200> t{};
        for (int i = 0; i < 128; ++i)
            if (kHigh[i] != 0) t[kHigh[i]] = static_cast<unsigned char>(0x80 + i);
        return t;
    }();
    // In place: no character is written longer than it was read.
    char* const data = bytes.data();
    const std::size_t size = bytes.size();
    std::size_t w = 0;
    // memmove is used, not memcpy, because the source and destination overlap once w falls behind
    // i.
    for (std::size_t i = marked ? 3 : 0; i < size;) {
        if (const std::size_t end = SkipAscii(data, i, size); end > i) {
            std::memmove(data + w, data + i, end - i);
            w += end - i;
            i = end;
            continue;
        }
        std::uint32_t cp = 0;
        std::size_t len = DecodeUtf8(std::string_view(data, size), i, cp);
        // Only a marked file can reach an invalid sequence here. One byte is consumed and becomes
        // U+FFFD, which lies past the table, so it ends as '?' and is reported.
        if (len == 0) {
            len = 1;
            cp = 0xFFFD;
        }
        i += len;
        if (cp < table.size() && table[cp] != 0) {
            data[w++] = static_cast<char>(table[cp]);
        } else {
            // w is recorded before it moves on, so it is the index of the '?' in the converted
            // text.
            if (lost) lost->push_back({w, cp});
            data[w++] = '?';
        }
    }
    bytes.resize(w);
    return true;
}

unsigned char UpperByte(unsigned char c) {
    return Tables().upper[c];
}
unsigned char LowerByte(unsigned char c) {
    return Tables().lower[c];
}

std::string ToUpper(std::string_view text) {
    const auto& t = Tables().upper;
    std::string out(text);
    // The text is copied first and then mapped byte by byte, so the length never changes.
    for (char& c : out) c = static_cast<char>(t[static_cast<unsigned char>(c)]);
    return out;
}

std::string ToLower(std::string_view text) {
    const auto& t = Tables().lower;
    std::string out(text);
    for (char& c : out) c = static_cast<char>(t[static_cast<unsigned char>(c)]);
    return out;
}

std::string Utf8ToCp1250(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    const auto& rev = ReverseMap();
    std::size_t i = 0;
    while (i < s.size()) {
        auto b = static_cast<unsigned char>(s[i]);
        if (b < 0x80) {
            out.push_back(static_cast<char>(b));
            ++i;
            continue;
        }
        // extra is the count of continuation bytes; lead bytes C0, C1 and 80 to BF give -1.
        int extra = b >= 0xF0 && b < 0xF8 ? 3 : b >= 0xE0 ? 2 : b >= 0xC2 && b < 0xE0 ? 1 : -1;
        // A bad lead byte, a sequence cut off by the end, or a missing continuation byte each
        // yields one '?' and moves on by one byte, so the following bytes are read afresh.
        if (extra < 0 || i + extra >= s.size()) {
            out.push_back('?');
            ++i;
            continue;
        }
        // These are the same payload masks as in DecodeUtf8: 0x1F, 0x0F and 0x07 for one, two and
        // three continuation bytes.
        std::uint32_t cp = b & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            auto cb = static_cast<unsigned char>(s[i + k]);
            if ((cb & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (cb & 0x3F);
        }
        if (!ok) {
            out.push_back('?');
            ++i;
            continue;
        }
        i += extra + 1;
        if (cp < 0x80) {
            out.push_back('?');  // overlong form
        } else if (auto it = rev.find(cp); it != rev.end()) {
            out.push_back(static_cast<char>(it->second));
        } else {
            out.push_back('?');
        }
    }
    return out;
}

std::string Cp1250ToUtf8(std::string_view cp) {
    std::string out;
    // A quarter extra is reserved up front, since each high byte grows to two or three bytes.
    out.reserve(cp.size() + cp.size() / 4);
    for (char ch : cp) {
        auto b = static_cast<unsigned char>(ch);
        if (b < 0x80) {
            out.push_back(ch);
        } else {
            std::uint32_t u = kHigh[b - 0x80];
            AppendUtf8(out, u != 0 ? u : 0xFFFD);
        }
    }
    return out;
}

}  // namespace ostrimar
