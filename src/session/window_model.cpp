/*
 * Implements the presentation model's edits. Each edit to the menu, game text or status bumps that
 * part's revision and calls its changed_ hook. The WindowModel constructor points every hook at
 * WindowModel::Changed, so each part edit also bumps the window's revision and fires onChange.
 * Generations move only when content is taken away (Clear, DropBefore), which lets NewTextFrom
 * tell whether a front-end's line count still marks a prefix. Transcript lines bypass Changed and
 * reach the host through onTranscript only.
 */
#include "session/window_model.h"

#include <algorithm>

namespace ostrimar {

const char* PaneWord(Pane pane) {
    switch (pane) {
        case Pane::Menu:
            return "menu";
        case Pane::Text:
            return "text";
        case Pane::Status:
            return "status";
        case Pane::None:
            break;
    }
    return "none";
}

void MenuModel::Clear() {
    rows_.clear();
    selected_ = -1;
    // The generation bump tells a front-end holding the old rows to rebuild rather than append.
    ++generation_;
    ++revision_;
    if (changed_) changed_();
}

void MenuModel::Add(const std::string& row) {
    rows_.push_back(row);
    ++revision_;
    if (changed_) changed_();
}

void MenuModel::Select(int row) {
    // With 3 rows, Select(5) and Select(-2) both become -1. An unchanged selection returns before
    // any bump, so pressing past either end causes no redraw.
    int selected = row >= 0 && row < Count() ? row : -1;
    if (selected == selected_) return;
    selected_ = selected;
    ++revision_;
    if (changed_) changed_();
}

void MenuModel::MoveBy(int delta) {
    if (rows_.empty()) return;
    // From -1 any delta lands on row 0. Otherwise the move is clamped: with 4 rows at row 2,
    // MoveBy(5) gives 3 and MoveBy(-9) gives 0.
    if (selected_ < 0)
        Select(0);
    else
        Select(std::clamp(selected_ + delta, 0, Count() - 1));
}

void MenuModel::MoveHome() {
    if (!rows_.empty()) Select(0);
}

void MenuModel::MoveEnd() {
    if (!rows_.empty()) Select(Count() - 1);
}

std::string TextModel::Joined() const {
    std::string joined;
    // length_ already counts the line breaks, so the reserve matches the joined size exactly.
    joined.reserve(static_cast<std::size_t>(length_));
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (i) joined += '\n';
        joined += lines_[i];
    }
    return joined;
}

void TextModel::Changed() {
    ++revision_;
    if (changed_) changed_();
}

void TextModel::Clear() {
    lines_.clear();
    length_ = selStart_ = selLength_ = 0;
    ++generation_;
    Changed();
}

void TextModel::AppendLine(const std::string& line) {
    // Only lines after the first add one for the break before them: appending "ab" then "cde"
    // makes the length 2, then 6.
    length_ += static_cast<int>(line.size()) + (lines_.empty() ? 0 : 1);
    lines_.push_back(line);
    Changed();
}

void TextModel::SetSelection(int start, int length) {
    selStart_ = std::clamp(start, 0, length_);
    selLength_ = std::clamp(length, 0, length_ - selStart_);
    // Unlike PlayerSelected, this bumps even when the clamped selection is unchanged.
    ++caretRevision_;
    Changed();
}

void TextModel::PlayerSelected(int start, int length) {
    start = std::clamp(start, 0, length_);
    length = std::clamp(length, 0, length_ - start);
    if (start == selStart_ && length == selLength_) return;
    selStart_ = start;
    selLength_ = length;
    Changed();
}

void TextModel::DropBefore(int position) {
    position = std::clamp(position, 0, length_);
    if (position == 0) return;
    // The rest is split again at each "\n". With lines "ab","cd", DropBefore(2) leaves "\ncd",
    // which becomes lines "" and "cd".
    std::string rest = Joined().substr(static_cast<std::size_t>(position));
    lines_.clear();
    std::size_t start = 0;
    for (std::size_t i = 0; i <= rest.size(); ++i) {
        if (i == rest.size() || rest[i] == '\n') {
            lines_.push_back(rest.substr(start, i - start));
            start = i + 1;
        }
    }
    length_ = static_cast<int>(rest.size());
    // The selection shifts left by position and loses any part before it: start 1, length 3,
    // DropBefore(3) gives start 0, length 1.
    int selEnd = std::max(0, selStart_ + selLength_ - position);
    selStart_ = std::max(0, selStart_ - position);
    selLength_ = std::min(selEnd - selStart_, length_ - selStart_);
    ++generation_;
    Changed();
}

int TextModel::NewTextFrom(std::uint64_t generation, int lineCount) const {
    if (generation != generation_ || lineCount <= 0) return 0;
    if (lineCount >= LineCount()) return length_;
    // The line break before the first new line belongs to the old text.
    int position = 0;
    // With lines "ab","cd","e", a front-end that saw 2 lines gets 3+3 = 6, where "e" begins.
    for (int i = 0; i < lineCount; ++i) position += static_cast<int>(lines_[i].size()) + 1;
    return position;
}

WindowModel::WindowModel() {
    // The hooks capture this object's address, which ties them to this one window model.
    auto changed = [this] { Changed(); };
    menu_.changed_ = changed;
    text_.changed_ = changed;
    status_.changed_ = changed;
}

void WindowModel::Changed() {
    ++revision_;
    if (onChange) onChange();
}

void WindowModel::SetFocus(Pane pane) {
    // Focusing the focused pane again still counts: a screen reader announces
    // the pane anew, as a toolkit's focus call does.
    focus_ = pane;
    ++focusRevision_;
    Changed();
}

void WindowModel::AddToTranscript(const std::string& line) {
    transcript_.push_back(line);
    // No Changed here: transcript lines do not bump the revision or call onChange.
    if (onTranscript) onTranscript(line);
}

void WindowModel::ShowOptions(const OptionSwitches& boxes) {
    optionsShown_ = true;
    optionBoxes_ = boxes;
    Changed();
}

void WindowModel::SetOptionBoxes(const OptionSwitches& boxes) {
    optionBoxes_ = boxes;
    Changed();
}

void WindowModel::HideOptions() {
    optionsShown_ = false;
    Changed();
}

void WindowModel::SetQuestion(Question question, std::string text) {
    asking_ = question;
    questionText_ = std::move(text);
    Changed();
}

}  // namespace ostrimar
