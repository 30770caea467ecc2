// The keys of a terminal, after curses has decoded them.
#pragma once

namespace ostrimar::tty {

enum class TermKey {
    None,
    Char,  // a typed character, in `ch`
    Enter,
    Esc,
    Tab,
    BackTab,
    Up,
    Down,
    Left,
    Right,
    PageUp,
    PageDown,
    Home,
    End,
    Backspace,
    Delete,
    F4,
    F10,
    CtrlUp,
    CtrlDown,
};

struct KeyPress {
    TermKey key = TermKey::None;
    char32_t ch = 0;
};

inline KeyPress Typed(char32_t ch) {
    return {TermKey::Char, ch};
}
inline bool IsChar(const KeyPress& k, char32_t ch) {
    return k.key == TermKey::Char && k.ch == ch;
}

}  // namespace ostrimar::tty
