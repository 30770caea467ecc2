// A scenario file as the loader sees it: decoded, trimmed of its declaration
// and root lines, joined into one stream, with the way back from each byte of
// the stream to its line and column in the decoded file. The engine and the
// authors' tool read files through it alike.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "scenario/cp1250.h"

namespace ostrimar {

// Line and column, both from 1.
struct SourcePosition {
    int line = 1;
    int column = 1;
};

class ScenarioSource {
  public:
    explicit ScenarioSource(std::string fileBytes);

    // The decoded file (code page 1250): a scrambled file without its marker
    // line, a UTF-8 file converted.
    const std::string& Text() const { return text_; }
    // What the loader walks: line breaks removed, '#' turned into CR. Objects
    // in play keep views into it, so it is shared.
    const std::string& Stream() const { return *stream_; }
    std::shared_ptr<const std::string> SharedStream() const { return stream_; }
    bool Scrambled() const { return scrambled_; }
    // Written in UTF-8 and converted; what cp1250 could not hold shows as '?'
    // at the offsets of the decoded file given here.
    bool Utf8() const { return utf8_; }
    const std::vector<LostCharacter>& Lost() const { return lost_; }
    bool RootRecognised() const { return root_; }

    // Line and column (from 1) of a byte of the decoded file. The decoded file
    // has one byte for each character, so for a UTF-8 file the column counts
    // characters of the original, as editors do.
    SourcePosition AtText(std::size_t offset) const;
    // Line and column of a byte of the stream; past the end: the end of the file.
    SourcePosition AtStream(std::size_t pos) const;

    // The last line that the root drops, when there is one: its offset and text.
    std::size_t DroppedLastLine() const { return droppedLast_; }
    std::string_view DroppedLastLineText() const;

  private:
    std::string text_;
    std::shared_ptr<std::string> stream_;
    // Where each run of the stream starts, in the stream and in the text.
    struct Segment {
        std::uint32_t stream;
        std::uint32_t text;
    };
    void MapPositions() const;
    std::size_t begin_ = 0, end_ = 0;  // what of the text makes the stream
    mutable bool mapped_ = false;
    mutable std::vector<Segment> segments_;
    mutable std::vector<std::uint32_t> lineStarts_;
    bool scrambled_ = false;
    bool utf8_ = false;
    std::vector<LostCharacter> lost_;
    bool root_ = false;
    std::size_t droppedLast_ = std::string::npos;
};

}  // namespace ostrimar
