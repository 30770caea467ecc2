/*
 * Handles keys for the terminal dialogs. CloseQuestion and TextInputDialog keep their own focus
 * and report an answer, or that they closed, to the caller's loop. LineEdit holds cp1250 bytes, so
 * a typed character passes through UTF-8 into Utf8ToCp1250 and is dropped when it does not give a
 * single byte. OptionsDialog keeps only its focus: whether it shows and how the boxes stand live
 * in the engine's window model, ticking writes only the model's boxes, and OK and Storno go to the
 * engine's window.
 */
#include "ui/tty/dialogs.h"

#include "engine/engine.h"
#include "platform/host.h"
#include "scenario/cp1250.h"
#include "session/mainwindow.h"
#include "session/options.h"
#include "session/window_model.h"

namespace ostrimar::tty {
namespace {

// Encodes by range: one byte below 0x80, two below 0x800, three below 0x10000, four otherwise. For
// example, U+011B gives 0xC4 0x9B (4 in the lead byte, 0x1B in the continuation byte).
std::string EncodeUtf8(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

// The cp1250 byte of a typed character; nothing for control characters and
// for characters the code page cannot hold.
std::optional<char> Cp1250Char(char32_t c) {
    // Rejects C0 and C1 controls, DEL and values beyond the Unicode range before converting, so a
    // control key never enters the text.
    if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0) || c > 0x10FFFF) return std::nullopt;
    std::string cp = Utf8ToCp1250(EncodeUtf8(c));
    // A '?' result is taken as a failed conversion unless '?' itself was typed; a result of more
    // than one byte is refused too.
    if (cp.size() != 1 || (cp[0] == '?' && c != U'?')) return std::nullopt;
    return cp[0];
}

}  // namespace

// Returns nothing while the answer is still open. Any of the four movement keys swaps the focus,
// since there are only two buttons.
std::optional<bool> CloseQuestion::OnKey(const KeyPress& key) {
    switch (key.key) {
        case TermKey::Left:
        case TermKey::Right:
        case TermKey::Tab:
        case TermKey::BackTab:
            yesFocused_ = !yesFocused_;
            return std::nullopt;
        case TermKey::Enter:
            return yesFocused_;
        case TermKey::Esc:
            // Esc always answers No.
            return false;
        case TermKey::Char:
            if (key.ch == U' ') return yesFocused_;
            // The buttons' accelerators: Ano / Ne, and the English ones.
            if (key.ch == U'a' || key.ch == U'A' || key.ch == U'y' || key.ch == U'Y') return true;
            if (key.ch == U'n' || key.ch == U'N') return false;
            return std::nullopt;
        default:
            return std::nullopt;
    }
}

void LineEdit::Clear() {
    text_.clear();
    cursor_ = first_ = 0;
}

// `size` is read before any edit, and no branch that uses it changes the text first. Movement and
// deletion keys return true even when they change nothing, for example Backspace at position 0.
bool LineEdit::OnKey(const KeyPress& key) {
    const int size = static_cast<int>(text_.size());
    switch (key.key) {
        case TermKey::Char:
            if (auto c = Cp1250Char(key.ch)) {
                // Inserts at the cursor, not at the end, and the cursor moves past the new byte.
                text_.insert(static_cast<std::size_t>(cursor_), 1, *c);
                ++cursor_;
                return true;
            }
            return false;
        case TermKey::Backspace:
            // Pre-decrement: the byte before the cursor goes, and the cursor lands where that byte
            // stood.
            if (cursor_ > 0) text_.erase(static_cast<std::size_t>(--cursor_), 1);
            return true;
        case TermKey::Delete:
            if (cursor_ < size) text_.erase(static_cast<std::size_t>(cursor_), 1);
            return true;
        case TermKey::Left:
            if (cursor_ > 0) --cursor_;
            return true;
        case TermKey::Right:
            if (cursor_ < size) ++cursor_;
            return true;
        case TermKey::Home:
            cursor_ = 0;
            return true;
        case TermKey::End:
            cursor_ = size;
            return true;
        default:
            return false;
    }
}

int LineEdit::FirstShown(int width) {
    // A width below 1 is treated as 1, so the cursor still gets a cell.
    if (width < 1) width = 1;
    // The cursor may stand after the last character, which needs a cell too.
    if (cursor_ < first_) first_ = cursor_;
    // `first_` is kept between calls, so the view scrolls only when the cursor leaves it. For
    // example, with width 10, first 0 and the cursor at 12, first becomes 3, which shows bytes 3
    // to 12 with the cursor in the last cell.
    if (cursor_ >= first_ + width) first_ = cursor_ - width + 1;
    if (first_ < 0) first_ = 0;
    return first_;
}

// Returns true only for Enter and Esc, or for Space while OK has the focus. While OK is focused,
// every other key is ignored instead of going to the edit.
bool TextInputDialog::OnKey(const KeyPress& key) {
    if (key.key == TermKey::Enter || key.key == TermKey::Esc) return true;
    if (key.key == TermKey::Tab || key.key == TermKey::BackTab) {
        okFocused_ = !okFocused_;
        return false;
    }
    if (okFocused_) return IsChar(key, U' ');
    edit_.OnKey(key);
    return false;
}

// `box` must lie in 0 to kBoxCount-1. The order is the same as the switch order in Checked and
// Toggle: autoFocus, select, shortFightOutput.
std::string_view OptionsDialog::OptionName(int box) {
    static constexpr std::string_view names[kBoxCount] = {"AutoFocus", "Select",
                                                          "ShortFightOutput"};
    return names[box];
}

std::string_view OptionsDialog::Caption(int box) {
    static constexpr std::string_view captions[kBoxCount] = {
        "Automaticky přepínat kurzor při výpisu", "Vybrat text",
        "V boji zobrazit jen poslední kolo"};
    return captions[box];
}

// The store loads through the host first, and only then are the model's boxes set from the store's
// switches.
void OptionsDialog::LoadOptions() {
    OptionStore& store = engine_.Options();
    store.Load(engine_.Host());
    engine_.Model().SetOptionBoxes(store.Switches());
}

void OptionsDialog::SaveOptions() {
    engine_.Window().ConfirmOptions(engine_.Model().OptionBoxes());
}

// The focus returns to the first box on every call. The model is asked to show the dialog, with
// the store's switches, only when it is not already shown, so a second call keeps the boxes as the
// player ticked them.
void OptionsDialog::Show() {
    focus_ = 0;
    if (!Visible()) engine_.Model().ShowOptions(engine_.Options().Switches());
}

bool OptionsDialog::Visible() const {
    return engine_.Model().OptionsShown();
}

bool OptionsDialog::Checked(int box) const {
    const OptionSwitches& on = engine_.Model().OptionBoxes();
    // Any index other than 0 or 1 reads the third switch.
    return box == 0 ? on.autoFocus : box == 1 ? on.select : on.shortFightOutput;
}

void OptionsDialog::Toggle(int box) {
    // Works on a copy of the boxes and writes the whole set back through SetOptionBoxes.
    OptionSwitches on = engine_.Model().OptionBoxes();
    bool& b = box == 0 ? on.autoFocus : box == 1 ? on.select : on.shortFightOutput;
    b = !b;
    engine_.Model().SetOptionBoxes(on);
}

void OptionsDialog::Ok() {
    engine_.Window().ConfirmOptions(engine_.Model().OptionBoxes());
}

void OptionsDialog::Storno() {
    engine_.Window().CancelOptions();
}

// The focus runs from 0 to 4: the three boxes, then OK at 3, then Storno at 4. Down/Tab and
// Up/BackTab wrap; for example, Up from 0 gives (0+5-1)%5 = 4, which is Storno. Left and Right
// move only between the two buttons.
void OptionsDialog::OnKey(const KeyPress& key) {
    if (!Visible()) return;
    const int count = kStorno + 1;
    switch (key.key) {
        case TermKey::Down:
        case TermKey::Tab:
            focus_ = (focus_ + 1) % count;
            break;
        case TermKey::Up:
        case TermKey::BackTab:
            focus_ = (focus_ + count - 1) % count;
            break;
        case TermKey::Left:
            if (focus_ == kStorno) focus_ = kOk;
            break;
        case TermKey::Right:
            if (focus_ == kOk) focus_ = kStorno;
            break;
        case TermKey::Enter:
            // Enter on a box presses OK; it does not tick the box.
            if (focus_ == kStorno)
                Storno();
            else
                Ok();
            break;
        case TermKey::Esc:
            Storno();
            break;
        case TermKey::Char:
            // Only Space acts on the focused control; other typed characters are ignored.
            if (key.ch != U' ') break;
            if (focus_ < kBoxCount)
                Toggle(focus_);
            else if (focus_ == kOk)
                Ok();
            else
                Storno();
            break;
        default:
            break;
    }
}

}  // namespace ostrimar::tty
