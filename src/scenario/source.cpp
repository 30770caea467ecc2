#include "scenario/source.h"

#include <algorithm>

#include "platform/text_lines.h"
#include "scenario/scenario.h"
#include "scenario/strutil.h"

namespace ostrimar {

ScenarioSource::ScenarioSource(std::string fileBytes)
    : text_(std::move(fileBytes)), stream_(std::make_shared<std::string>()) {
    auto [len, brk] = FirstLine(text_);
    if (std::string_view(text_).substr(0, len).find(kScrambleMarker) != std::string_view::npos) {
        // Positions then count in the decoded file, as `vmr unscramble` writes it.
        scrambled_ = true;
        text_.erase(0, len + brk);
        ScrambleText(text_, kScrambleKey1, kScrambleKey2, true);
    } else {
        // Scrambled files are cp1250 by definition; a plain one may be UTF-8.
        utf8_ = ConvertUtf8Source(text_, &lost_);
    }
    std::size_t begin = 0, end = text_.size();
    auto firstLower = [&] {
        return ToLower(std::string_view(text_).substr(
            begin, FirstLine(std::string_view(text_).substr(begin, end - begin)).first));
    };
    if (begin < end && firstLower().substr(0, 5) == "<?xml") {
        auto [l, b] = FirstLine(std::string_view(text_).substr(begin, end - begin));
        begin += l + b;
    }
    if (begin < end && firstLower() == "<vemra>") {
        root_ = true;
        auto [l, b] = FirstLine(std::string_view(text_).substr(begin, end - begin));
        begin += l + b;
        std::size_t last =
            begin + LastLineStart(std::string_view(text_).substr(begin, end - begin));
        if (last < end) droppedLast_ = last;
        end = last;
    }
    begin_ = begin;
    end_ = end;
    // The stream is the lines' contents one after another, in one pass: a
    // game is loaded through here.
    std::string& stream = *stream_;
    stream.resize(end - begin);
    std::size_t kept = 0;
    for (std::size_t i = begin; i < end; ++i) {
        const char c = text_[i];
        if (c != '\r' && c != '\n') stream[kept++] = c == '#' ? '\r' : c;
    }
    stream.resize(kept);
}

// The way back to lines and columns is made the first time a position is
// asked for: loading a game never asks.
void ScenarioSource::MapPositions() const {
    if (mapped_) return;
    mapped_ = true;
    lineStarts_.push_back(0);
    for (std::size_t i = 0; i < text_.size(); ++i) {
        char c = text_[i];
        if (c == '\r' && i + 1 < text_.size() && text_[i + 1] == '\n') ++i;
        if (c == '\r' || c == '\n') lineStarts_.push_back(static_cast<std::uint32_t>(i + 1));
    }
    // One segment per line that adds to the stream.
    std::uint32_t streamPos = 0;
    std::size_t i = begin_;
    while (i < end_) {
        std::size_t e = i;
        while (e < end_ && text_[e] != '\r' && text_[e] != '\n') ++e;
        if (e > i) {
            segments_.push_back({streamPos, static_cast<std::uint32_t>(i)});
            streamPos += static_cast<std::uint32_t>(e - i);
        }
        i = e;
        while (i < end_ && (text_[i] == '\r' || text_[i] == '\n')) ++i;
    }
}

SourcePosition ScenarioSource::AtText(std::size_t offset) const {
    MapPositions();
    auto it = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), offset);
    std::size_t line = static_cast<std::size_t>(it - lineStarts_.begin());
    return {static_cast<int>(line), static_cast<int>(offset - lineStarts_[line - 1] + 1)};
}

SourcePosition ScenarioSource::AtStream(std::size_t pos) const {
    MapPositions();
    if (segments_.empty()) return AtText(0);
    if (pos >= stream_->size()) {
        const Segment& last = segments_.back();
        return AtText(last.text + (stream_->size() - last.stream));
    }
    auto it = std::upper_bound(segments_.begin(), segments_.end(), pos,
                               [](std::size_t p, const Segment& s) { return p < s.stream; });
    const Segment& seg = *(it - 1);
    return AtText(seg.text + (pos - seg.stream));
}

std::string_view ScenarioSource::DroppedLastLineText() const {
    if (droppedLast_ == std::string::npos) return {};
    std::string_view rest = std::string_view(text_).substr(droppedLast_);
    return rest.substr(0, rest.find_first_of("\r\n"));
}

}  // namespace ostrimar
