// The presentation model: what the player sees of the main window, kept once.
// The menu list, the game text, the party status, the focus and what the
// engine is asking the player. Front-ends draw it and send keys and the
// player's own moves (arrows, a click on a row) back to it; none keeps a
// copy. Every change bumps a revision, so a front-end redraws only what
// changed and a screen reader can be told exactly which text is new.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "session/options.h"

namespace ostrimar {

enum class Pane { None, Menu, Text, Status };
// "menu", "text", "status" or "none", as the runner's transcript and the
// page's model name the panes.
const char* PaneWord(Pane pane);

// The menu list: rows and the selected row (-1: none).
class MenuModel {
  public:
    const std::vector<std::string>& Rows() const { return rows_; }
    int Count() const { return static_cast<int>(rows_.size()); }
    int Selected() const { return selected_; }
    std::uint64_t Revision() const { return revision_; }
    // Bumps when the rows are cleared for a new menu.
    std::uint64_t Generation() const { return generation_; }

    void Clear();
    void Add(const std::string& row);
    // A row outside the list selects none, as a list box does.
    void Select(int row);
    // The player's moves, as in a list box: from no selection any move
    // selects the first row.
    void MoveBy(int delta);
    void MoveHome();
    void MoveEnd();

  private:
    friend class WindowModel;
    std::vector<std::string> rows_;
    int selected_ = -1;
    std::uint64_t revision_ = 0;
    std::uint64_t generation_ = 0;
    std::function<void()> changed_;
};

// A read-only multi-line text with a selection: the game text and the party
// status. Positions count characters from 0, each line break between two
// lines counting as one.
class TextModel {
  public:
    const std::vector<std::string>& Lines() const { return lines_; }
    int LineCount() const { return static_cast<int>(lines_.size()); }
    int Length() const { return length_; }
    int SelStart() const { return selStart_; }
    int SelLength() const { return selLength_; }
    // The text with "\n" between lines.
    std::string Joined() const;
    // Bumps on any change of the text or the selection.
    std::uint64_t Revision() const { return revision_; }
    // Bumps when text is taken away (cleared, or the start dropped), so that
    // what a front-end drew before is no prefix of the text any more.
    std::uint64_t Generation() const { return generation_; }
    // Bumps each time the engine sets the selection, moved or not: the
    // front-end brings the caret into view (and a screen reader reads it).
    std::uint64_t CaretRevision() const { return caretRevision_; }

    void Clear();
    void AppendLine(const std::string& line);
    // Clamped to the text.
    void SetSelection(int start, int length);
    // The player moved the caret in a front-end: the model follows, and
    // nothing needs to come into view.
    void PlayerSelected(int start, int length);
    // Drops the text before `position` (the fight keeps only its latest turn).
    void DropBefore(int position);

    // Where the text that is new since a front-end last saw `generation`
    // and `lineCount` lines begins; 0 when text was taken away since.
    int NewTextFrom(std::uint64_t generation, int lineCount) const;

  private:
    friend class WindowModel;
    void Changed();

    std::vector<std::string> lines_;
    int length_ = 0;
    int selStart_ = 0;
    int selLength_ = 0;
    std::uint64_t revision_ = 0;
    std::uint64_t generation_ = 0;
    std::uint64_t caretRevision_ = 0;
    std::function<void()> changed_;
};

// What the engine is asking the player, for front-ends that show it in
// their own way (a modal dialog answers through the host).
enum class Question { None, CloseQuestion, TextInput };

class WindowModel {
  public:
    WindowModel();
    WindowModel(const WindowModel&) = delete;
    WindowModel& operator=(const WindowModel&) = delete;

    MenuModel& Menu() { return menu_; }
    const MenuModel& Menu() const { return menu_; }
    TextModel& Text() { return text_; }
    const TextModel& Text() const { return text_; }
    TextModel& Status() { return status_; }
    const TextModel& Status() const { return status_; }

    Pane Focus() const { return focus_; }
    void SetFocus(Pane pane);
    std::uint64_t FocusRevision() const { return focusRevision_; }

    // The hidden transcript: every output line with " {1}" when it cleared
    // the pane first, " {0}" when not.
    const std::vector<std::string>& Transcript() const { return transcript_; }
    void AddToTranscript(const std::string& line);
    // Forgets the lines kept so far (a long benchmark run).
    void ClearTranscript() { transcript_.clear(); }

    // Where the output of the current fight turn begins in the game text.
    int FightTurnMark() const { return fightTurnMark_; }
    void SetFightTurnMark(int position) { fightTurnMark_ = position; }

    // The options dialog: shown or not, and its check boxes.
    bool OptionsShown() const { return optionsShown_; }
    const OptionSwitches& OptionBoxes() const { return optionBoxes_; }
    void ShowOptions(const OptionSwitches& boxes);
    void SetOptionBoxes(const OptionSwitches& boxes);
    void HideOptions();

    // The open question and its text (the close question, or the prompt of
    // a text input: the game text the question was written in).
    Question Asking() const { return asking_; }
    const std::string& QuestionText() const { return questionText_; }
    void SetQuestion(Question question, std::string text);

    // Any change at all, for a front-end that redraws as a whole.
    std::uint64_t Revision() const { return revision_; }
    // Called after every change; the engine points it at the host.
    std::function<void()> onChange;
    // Called with each transcript line as it is written.
    std::function<void(const std::string&)> onTranscript;

  private:
    void Changed();

    MenuModel menu_;
    TextModel text_;
    TextModel status_;
    Pane focus_ = Pane::None;
    std::uint64_t focusRevision_ = 0;
    std::vector<std::string> transcript_;
    int fightTurnMark_ = 0;
    bool optionsShown_ = false;
    OptionSwitches optionBoxes_;
    Question asking_ = Question::None;
    std::string questionText_;
    std::uint64_t revision_ = 0;
};

}  // namespace ostrimar
