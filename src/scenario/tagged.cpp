/*
 * Finds tagged values by plain substring search. GetTagView finds the first exact open tag and the
 * first close tag after it, then returns a trimmed view into the caller's text, so the result
 * lives only as long as that text. GetTagValue copies that view. TakeFirstTagView walks a text one
 * element at a time by advancing the caller's view past each end tag. TakeFirstTag runs the same
 * walk on a string, erasing as many leading bytes as the view consumed.
 */
#include "scenario/tagged.h"

namespace ostrimar {

std::string_view GetTagView(std::string_view text, std::string_view tag) {
    std::string open;
    open.reserve(tag.size() + 3);
    open.append("<").append(tag).append(">");
    std::size_t start = text.find(open);
    if (start == std::string_view::npos) return {};
    std::string_view rest = text.substr(start + open.size());
    std::string close;
    close.reserve(tag.size() + 3);
    close.append("</").append(tag).append(">");
    // The close tag is searched only after the open tag, so a nested tag of the same name ends
    // early: "<A><A>x</A></A>" yields "<A>x".
    std::size_t end = rest.find(close);
    if (end == std::string_view::npos) return {};
    std::string_view value = rest.substr(0, end);
    // Only CR, LF and blank are trimmed; tabs stay in the value.
    auto trimmed = [](char c) { return c == '\n' || c == '\r' || c == ' '; };
    while (!value.empty() && trimmed(value.front())) value.remove_prefix(1);
    while (!value.empty() && trimmed(value.back())) value.remove_suffix(1);
    return value;
}

std::string GetTagValue(std::string_view text, std::string_view tag) {
    return std::string(GetTagView(text, tag));
}

void TakeFirstTagView(std::string_view& text, std::string_view& name, std::string_view& value) {
    name = {};
    value = {};
    if (text.empty()) return;
    // Everything before the first '<' goes; without one only the last character stays.
    std::size_t lt = text.substr(0, text.size() - 1).find('<');
    text.remove_prefix(lt == std::string_view::npos ? text.size() - 1 : lt);
    std::size_t gt = text.substr(0, text.size() - 1).find('>');
    // When no '>' is found, gt points at the last character, which the next test accepts only if
    // it is itself '>'. For "<a", gt is 1 and the text is emptied.
    if (gt == std::string_view::npos) gt = text.size() - 1;
    if (text[gt] != '>') {
        text = {};
        return;
    }
    std::string_view tagName = gt > 1 ? text.substr(1, gt - 1) : std::string_view{};
    std::string endTag;
    endTag.reserve(tagName.size() + 3);
    endTag.append("</").append(tagName).append(">");
    // The end tag is searched from the start of the remaining text.
    std::size_t endPos = text.find(endTag);
    if (endPos == std::string_view::npos) {
        text = {};
        return;
    }
    // The value starts right after "<name>". For "<a>xy</a>", valueStart is 3 and endPos is 5, so
    // the value is "xy" and the text advances by 5 + 4 = 9.
    std::size_t valueStart = tagName.size() + 2;
    name = tagName;
    value = endPos > valueStart ? text.substr(valueStart, endPos - valueStart) : std::string_view{};
    text.remove_prefix(endPos + endTag.size());
}

void TakeFirstTag(std::string& text, std::string& name, std::string& value) {
    std::string_view view = text;
    std::string_view n, v;
    TakeFirstTagView(view, n, v);
    // The names are copied before the erase below, because n and v point into text.
    name = std::string(n);
    value = std::string(v);
    // The view is always a suffix of text or empty, so the size difference is the count of leading
    // bytes consumed.
    std::size_t consumed = text.size() - view.size();
    text.erase(0, consumed);
}

}  // namespace ostrimar
