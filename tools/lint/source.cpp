/*
 * Turns a scenario file's bytes into the text that positions are counted in, and a stream of that
 * text for reading. A scrambled file loses its marker line and is decoded first. An optional XML
 * declaration is skipped, and so is a `<vemra>` root line together with the file's last line. The
 * remaining line contents, without breaks, become the stream, and `segments_` records where each
 * non-empty line starts in both. AtStream turns a stream offset back into a line and column of the
 * text.
 */
#include "lint/source.h"

#include <algorithm>

#include "platform/text_lines.h"
#include "scenario/cp1250.h"
#include "scenario/scenario.h"

namespace vmr {

using ostrimar::FirstLine;
using ostrimar::LastLineStart;

ScenarioSource::ScenarioSource(std::string_view fileBytes) : text_(fileBytes) {
    // `len` and `brk` are the first line's length and the length of the break after it, so erasing
    // `len + brk` removes the marker line with its CR LF, CR or LF.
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
        // A CR LF counts as one break. A lone CR or LF also ends a line. For "a\r\nb" the line
        // starts are {0, 3}.
        if (c == '\r' && i + 1 < text_.size() && text_[i + 1] == '\n') ++i;
        if (c == '\r' || c == '\n') lineStarts_.push_back(static_cast<std::uint32_t>(i + 1));
    }

    std::size_t begin = 0, end = text_.size();
    auto firstLower = [&] {
        return ostrimar::ToLower(std::string_view(text_).substr(
            begin, FirstLine(std::string_view(text_).substr(begin, end - begin)).first));
    };
    if (begin < end && firstLower().substr(0, 5) == "<?xml") {
        auto [l, b] = FirstLine(std::string_view(text_).substr(begin, end - begin));
        begin += l + b;
    }
    // The root line must be exactly `<vemra>` in any letter case. When it is, the last line is cut
    // off too, and its start is kept so DroppedLastLineText can show it.
    if (begin < end && firstLower() == "<vemra>") {
        root_ = true;
        auto [l, b] = FirstLine(std::string_view(text_).substr(begin, end - begin));
        begin += l + b;
        std::size_t last =
            begin + LastLineStart(std::string_view(text_).substr(begin, end - begin));
        if (last < end) droppedLast_ = last;
        end = last;
    }
    // The stream is the lines' contents one after another: one segment per line.
    stream_.reserve(end - begin);
    std::size_t i = begin;
    while (i < end) {
        std::size_t e = i;
        while (e < end && text_[e] != '\r' && text_[e] != '\n') ++e;
        // Empty lines add no segment. Every segment's stream offset is greater than the one
        // before, which the binary searches below rely on.
        if (e > i) {
            segments_.push_back(
                {static_cast<std::uint32_t>(stream_.size()), static_cast<std::uint32_t>(i)});
            std::size_t at = stream_.size();
            stream_.append(text_, i, e - i);
            // Only the stream copy gets this replacement; `text_` keeps its '#' characters, so
            // positions still match the file.
            std::replace(stream_.begin() + static_cast<std::ptrdiff_t>(at), stream_.end(), '#',
                         '\r');
        }
        i = e;
        while (i < end && (text_[i] == '\r' || text_[i] == '\n')) ++i;
    }
}

Position ScenarioSource::AtText(std::size_t offset) const {
    auto it = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), offset);
    std::size_t line = static_cast<std::size_t>(it - lineStarts_.begin());
    return {static_cast<int>(line), static_cast<int>(offset - lineStarts_[line - 1] + 1)};
}

Position ScenarioSource::AtStream(std::size_t pos) const {
    if (segments_.empty()) return AtText(0);
    // A position past the end of the stream maps to just after the last segment's text, for
    // findings at the end of the input.
    if (pos >= stream_.size()) {
        const Segment& last = segments_.back();
        return AtText(last.text + (stream_.size() - last.stream));
    }
    auto it = std::upper_bound(segments_.begin(), segments_.end(), pos,
                               [](std::size_t p, const Segment& s) { return p < s.stream; });
    // The first segment starts at stream offset 0, so `it - 1` is valid. With segments {0,0} and
    // {2,5}, pos 3 falls in {2,5} and maps to text offset 6.
    const Segment& seg = *(it - 1);
    return AtText(seg.text + (pos - seg.stream));
}

std::string_view ScenarioSource::DroppedLastLineText() const {
    if (droppedLast_ == std::string::npos) return {};
    std::string_view rest = std::string_view(text_).substr(droppedLast_);
    // Returns the dropped line without its break, or an empty view when nothing was dropped.
    return rest.substr(0, rest.find_first_of("\r\n"));
}

}  // namespace vmr
