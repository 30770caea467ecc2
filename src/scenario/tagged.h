// Readers of tagged text: <Tag>value</Tag>, plain text matching without
// attributes, escapes or nesting awareness.
#pragma once

#include <string>
#include <string_view>

namespace ostrimar {

// Value of the first <tag> ... </tag> (exact, case counts), with CR, LF and
// blanks trimmed at both ends; empty when either tag is missing.
std::string GetTagValue(std::string_view text, std::string_view tag);
// The same without copying: a view into `text`.
std::string_view GetTagView(std::string_view text, std::string_view tag);

// Takes the first element off `text`: returns its name and value and drops
// everything up to and including its end tag. When no complete element can
// be found the text is emptied and the name is empty.
void TakeFirstTag(std::string& text, std::string& name, std::string& value);

// The walk over a large text without copying it: `text` is advanced.
void TakeFirstTagView(std::string_view& text, std::string_view& name, std::string_view& value);

}  // namespace ostrimar
