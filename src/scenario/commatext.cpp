/*
 * Converts a list of strings to one line of comma text and back, so that FromCommaText applied to
 * ToCommaText's output gives back the same list. Items that need no quotes are written bare.
 * Quoted items have each inner double quote doubled, and the reader turns each doubled pair back
 * into one.
 */
#include "scenario/commatext.h"

namespace ostrimar {
namespace {

// Any control character or space counts as blank, but NUL does not, so a NUL inside an unquoted
// item stays part of that item.
bool IsBlankChar(char c) { return static_cast<unsigned char>(c) <= ' ' && c != '\0'; }

bool NeedsQuotes(const std::string& item) {
    for (char c : item)
        if (static_cast<unsigned char>(c) <= ' ' || c == '"' || c == ',') return true;
    return false;
}

}  // namespace

std::string ToCommaText(const std::vector<std::string>& items) {
    // A lone empty item written bare would give an empty text, which FromCommaText reads as no
    // items at all.
    if (items.size() == 1 && items.front().empty()) return "\"\"";
    std::string out;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i) out += ',';
        const std::string& item = items[i];
        if (!NeedsQuotes(item)) {
            out += item;
            continue;
        }
        out += '"';
        for (char c : item) {
            if (c == '"') out += '"';
            out += c;
        }
        out += '"';
    }
    return out;
}

std::vector<std::string> FromCommaText(std::string_view text) {
    std::vector<std::string> items;
    std::size_t p = 0;
    auto skipBlanks = [&] {
        while (p < text.size() && IsBlankChar(text[p])) ++p;
    };
    skipBlanks();
    while (p < text.size()) {
        std::string item;
        if (text[p] == '"') {
            // A doubled quote is one quote; an unclosed quote runs to the end.
            ++p;
            while (p < text.size()) {
                if (text[p] == '"') {
                    if (p + 1 < text.size() && text[p + 1] == '"') {
                        item += '"';
                        p += 2;
                        continue;
                    }
                    ++p;
                    break;
                }
                item += text[p++];
            }
        } else {
            std::size_t start = p;
            while (p < text.size() && !IsBlankChar(text[p]) && text[p] != ',') ++p;
            item.assign(text.substr(start, p - start));
        }
        items.push_back(std::move(item));
        skipBlanks();
        if (p < text.size() && text[p] == ',') {
            // A comma at the very end adds one more empty item, so "a," reads back as "a" and "".
            if (p + 1 == text.size()) items.emplace_back();
            ++p;
            skipBlanks();
        }
    }
    return items;
}

}  // namespace ostrimar
