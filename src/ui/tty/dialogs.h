// The dialogs of the terminal window as plain state machines: the close
// question, the text input and the options. The screen draws them and feeds
// them keys; they know nothing of curses.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "ui/tty/keys.h"

namespace ostrimar {
class Engine;
}

namespace ostrimar::tty {

// The Yes/No message box. No has the focus first: Enter pressed once too
// often must not end the game (the web page asks the same way).
class CloseQuestion {
  public:
    explicit CloseQuestion(std::string question) : question_(std::move(question)) {}
    const std::string& Question() const { return question_; }  // cp1250
    bool YesFocused() const { return yesFocused_; }
    // The answer once the player has given one.
    std::optional<bool> OnKey(const KeyPress& key);

  private:
    std::string question_;
    bool yesFocused_ = false;
};

// A single-line edit holding cp1250 text.
class LineEdit {
  public:
    const std::string& Text() const { return text_; }
    int Cursor() const { return cursor_; }
    void Clear();
    // Typing and moving; false for keys an edit does not take.
    bool OnKey(const KeyPress& key);
    // The first character shown in a field `width` cells wide so that the
    // cursor stays in it.
    int FirstShown(int width);

  private:
    std::string text_;
    int cursor_ = 0;
    int first_ = 0;
};

// "Vlož text": the edit and its OK button. Enter and Esc both close it with
// the text as typed.
class TextInputDialog {
  public:
    LineEdit& Edit() { return edit_; }
    bool OkFocused() const { return okFocused_; }
    // True when the dialog has closed.
    bool OnKey(const KeyPress& key);

  private:
    LineEdit edit_;
    bool okFocused_ = false;
};

inline constexpr std::string_view kOptionsCaption = "Ostrimar 1.0a - nastavení";
inline constexpr std::string_view kInputCaption = "Vlož text";

// The options dialog: three check boxes, OK and Storno, drawn from the
// window model (shown or not, the boxes) and pressing the window's buttons.
// It is not modal: while it shows, the game's clock goes on; nothing ticked
// takes effect before OK. Only the focused control is the terminal's own.
class OptionsDialog {
  public:
    static constexpr int kBoxCount = 3;
    // Focus positions in tab order: the boxes, then the buttons.
    static constexpr int kOk = kBoxCount;
    static constexpr int kStorno = kBoxCount + 1;

    explicit OptionsDialog(Engine& engine) : engine_(engine) {}

    static std::string_view OptionName(int box);
    static std::string_view Caption(int box);  // UTF-8, for the screen

    // The options file replaces the store when it exists; the boxes follow
    // the store.
    void LoadOptions();
    // The store follows the boxes and is written to the options file.
    void SaveOptions();

    // The dialog has just been shown: the first box has the focus.
    void Show();
    bool Visible() const;
    bool Checked(int box) const;
    int Focus() const { return focus_; }

    // Space ticks a box or presses a button; Enter presses the focused button
    // or OK; Esc is Storno.
    void OnKey(const KeyPress& key);

  private:
    void Ok();
    void Storno();
    void Toggle(int box);

    Engine& engine_;
    int focus_ = 0;
};

}  // namespace ostrimar::tty
