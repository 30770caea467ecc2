#include "lint/source.h"

#include <algorithm>

#include "scenario/cp1250.h"
#include "scenario/scenario.h"

namespace vmr {

namespace {

// Length of the first line and of its line break (CR LF, CR or LF).
std::pair<std::size_t, std::size_t> FirstLine(std::string_view text) {
    std::size_t end = text.find_first_of("\r\n");
    if (end == std::string_view::npos) return {text.size(), 0};
    std::size_t brk = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1;
    return {end, brk};
}

// Start of the last line, as splitting into lines finds it.
std::size_t LastLineStart(std::string_view text) {
    if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    std::size_t brk = text.find_last_of("\r\n");
    return brk == std::string_view::npos ? 0 : brk + 1;
}

}  // namespace

ScenarioSource::ScenarioSource(std::string_view fileBytes) : text_(fileBytes) {
    auto [len, brk] = FirstLine(text_);
    if (std::string_view(text_).substr(0, len).find(ostrimar::kScrambleMarker) !=
        std::string_view::npos) {
        // Positions then count in the decoded file, as `vmr unscramble` writes it.
        scrambled_ = true;
        text_.erase(0, len + brk);
        ostrimar::ScrambleText(text_, ostrimar::kScrambleKey1, ostrimar::kScrambleKey2, true);
    }
    lineStarts_.push_back(0);
    for (std::size_t i = 0; i < text_.size(); ++i) {
        char c = text_[i];
        if (c == '\r' && i + 1 < text_.size() && text_[i + 1] == '\n') ++i;
        if (c == '\r' || c == '\n') lineStarts_.push_back(static_cast<std::uint32_t>(i + 1));
    }

    std::size_t begin = 0, end = text_.size();
    auto firstLower = [&] {
        return ostrimar::ToLower(std::string_view(text_).substr(begin, FirstLine(std::string_view(text_).substr(begin, end - begin)).first));
    };
    if (begin < end && firstLower().substr(0, 5) == "<?xml") {
        auto [l, b] = FirstLine(std::string_view(text_).substr(begin, end - begin));
        begin += l + b;
    }
    if (begin < end && firstLower() == "<vemra>") {
        root_ = true;
        auto [l, b] = FirstLine(std::string_view(text_).substr(begin, end - begin));
        begin += l + b;
        std::size_t last = begin + LastLineStart(std::string_view(text_).substr(begin, end - begin));
        if (last < end) droppedLast_ = last;
        end = last;
    }
    stream_.reserve(end - begin);
    origin_.reserve(end - begin);
    for (std::size_t i = begin; i < end; ++i) {
        char c = text_[i];
        if (c == '\r' || c == '\n') continue;
        stream_.push_back(c == '#' ? '\r' : c);
        origin_.push_back(static_cast<std::uint32_t>(i));
    }
}

Position ScenarioSource::AtText(std::size_t offset) const {
    auto it = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), offset);
    std::size_t line = static_cast<std::size_t>(it - lineStarts_.begin());
    return {static_cast<int>(line), static_cast<int>(offset - lineStarts_[line - 1] + 1)};
}

Position ScenarioSource::AtStream(std::size_t pos) const {
    if (pos < origin_.size()) return AtText(origin_[pos]);
    if (!origin_.empty()) return AtText(origin_.back() + 1);
    return AtText(0);
}

std::string_view ScenarioSource::DroppedLastLineText() const {
    if (droppedLast_ == std::string::npos) return {};
    std::string_view rest = std::string_view(text_).substr(droppedLast_);
    return rest.substr(0, rest.find_first_of("\r\n"));
}

}  // namespace vmr
