/*
 * Turns terminal key presses into changes of the engine's window model. While the options dialog
 * shows, OnKey gives it every key. Otherwise the table keys go to MainWindow::HandleKey for the
 * focused pane, and F10, Tab and the movement keys are handled here. Movement keys scroll the
 * host's text or status view, or move the menu's selection. RefreshPartyStatus rebuilds the status
 * pane's lines from the scenario's party.
 */
#include "ui/tty/controller.h"

#include <algorithm>

#include "engine/engine.h"
#include "rules/druzina.h"
#include "rules/status.h"
#include "scenario/scenario.h"
#include "session/mainwindow.h"
#include "session/window_model.h"
#include "ui/tty/tty_host.h"

namespace ostrimar::tty {
namespace {

// Only ';' among plain characters belongs to the table; every other key gives nullopt and is left
// to OnKey's own switch.
std::optional<Key> TableKey(const KeyPress& key) {
    switch (key.key) {
        case TermKey::Enter:
            return Key::Enter;
        case TermKey::Esc:
            return Key::Esc;
        case TermKey::F4:
            return Key::F4;
        case TermKey::CtrlUp:
            return Key::CtrlUp;
        case TermKey::CtrlDown:
            return Key::CtrlDown;
        case TermKey::Char:
            if (key.ch == U';') return Key::Semicolon;
            return std::nullopt;
        default:
            return std::nullopt;
    }
}

// Moves and scrolling in a text pane (the game text or the party status).
void Scroll(TextView& pane, TermKey key) {
    switch (key) {
        case TermKey::Up:
            pane.MoveCursor(-1);
            break;
        case TermKey::Down:
            pane.MoveCursor(1);
            break;
        case TermKey::PageUp:
            pane.ScrollPage(-1);
            break;
        case TermKey::PageDown:
            pane.ScrollPage(1);
            break;
        case TermKey::Home:
            pane.ScrollHome();
            break;
        case TermKey::End:
            pane.ScrollEnd();
            break;
        default:
            break;
    }
}

}  // namespace

bool RefreshPartyStatus(Engine& engine) {
    TextModel& status = engine.Model().Status();
    // An empty status pane stays empty, so the refresh only follows a pane that is already showing
    // something.
    if (status.LineCount() == 0) return false;
    std::vector<std::string> lines;
    TDruzina& party = *engine.Scenario().Party;
    for (int i = 0; i < party.Count(); ++i)
        if (auto member = party.MemberAt(i)) lines.push_back(PartyStatusLine(*member));
    // With no members, or with the same lines as before, nothing is touched and the caller is told
    // there is nothing to redraw.
    if (lines.empty() || lines == status.Lines()) return false;
    status.Clear();
    for (const std::string& line : lines) status.AppendLine(line);
    return true;
}

Controller::Controller(Engine& engine, TtyHost& host)
    : engine_(engine), host_(host), options_(engine) {}

void Controller::OnKey(const KeyPress& key) {
    host_.Touch();
    if (options_.Visible()) {
        options_.OnKey(key);
        return;
    }
    WindowModel& model = engine_.Model();
    Pane pane = model.Focus();
    // With no focus, keys act as if the menu had it.
    if (pane == Pane::None) pane = Pane::Menu;
    MainWindow& window = engine_.Window();

    if (auto tableKey = TableKey(key)) {
        window.HandleKey(pane, *tableKey);
        return;
    }
    switch (key.key) {
        case TermKey::F10:
            // The host window closes only when QueryClose agrees.
            if (window.QueryClose()) host_.CloseMainWindow();
            return;
        case TermKey::Tab:
        case TermKey::BackTab:
            // The status pane is no tab stop; Tab leaves it for the menu.
            model.SetFocus(pane == Pane::Menu ? Pane::Text : Pane::Menu);
            return;
        case TermKey::Up:
        case TermKey::Down:
        case TermKey::PageUp:
        case TermKey::PageDown:
        case TermKey::Home:
        case TermKey::End:
            break;
        default:
            // Any other key is ignored here.
            return;
    }
    if (pane == Pane::Text) {
        Scroll(host_.Views().text, key.key);
        host_.Touch();
    } else if (pane == Pane::Status) {
        Scroll(host_.Views().status, key.key);
        host_.Touch();
    } else {
        MenuModel& menu = model.Menu();
        // One page is the menu's inner height less one row, never below one: an inner height of 10
        // moves 9 rows, and a height of 1 or 0 moves 1.
        const int page = std::max(layout_.menu.InnerHeight() - 1, 1);
        switch (key.key) {
            case TermKey::Up:
                menu.MoveBy(-1);
                break;
            case TermKey::Down:
                menu.MoveBy(1);
                break;
            case TermKey::PageUp:
                menu.MoveBy(-page);
                break;
            case TermKey::PageDown:
                menu.MoveBy(page);
                break;
            case TermKey::Home:
                menu.MoveHome();
                break;
            case TermKey::End:
                menu.MoveEnd();
                break;
            default:
                break;
        }
    }
}

}  // namespace ostrimar::tty
