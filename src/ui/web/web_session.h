// One game played by the web page: the host, the engine, and what the page
// may do to them. The page reads the window model as JSON and sends back
// keys, list moves, caret moves, focus changes, the options dialog's buttons
// and the passing time. Texts cross to the page in UTF-8.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "ui/web/web_host.h"

namespace ostrimar {
class Engine;
}

namespace ostrimar::web {

class WebSession {
  public:
    // Starts the program in `folder` as the desktop program starts.
    WebSession(const std::filesystem::path& folder, std::uint32_t seed, std::int64_t startMs);
    ~WebSession();
    WebSession(const WebSession&) = delete;
    WebSession& operator=(const WebSession&) = delete;

    WebHost& Host() { return *host_; }
    Engine& GetEngine() { return *engine_; }

    // Key codes as the page sends them: 0 Enter, 1 Esc, 2 ";", 3 F4,
    // 4 Ctrl+Up, 5 Ctrl+Down; to the pane that has the focus.
    void Key(int code);
    // Arrows, Home, End and page moves in the menu list: by `delta` rows;
    // kHome and kEnd for the first and the last row.
    static constexpr int kHome = -1000000;
    static constexpr int kEnd = 1000000;
    void MoveInMenu(int delta);
    // A click or tap on a row: selects it (Enter then chooses it).
    void SelectRow(int row);
    // 1 menu, 2 text, 3 status.
    void Focus(int pane);
    // The player moved the caret in the text pane.
    void Caret(int start, int length);
    void Advance(std::int64_t realMs) { host_->Advance(realMs); }
    // The options dialog: OK with the boxes (false when the file could not
    // be written: LastWriteError says why), Storno.
    bool OptionsOk(bool autoFocus, bool select, bool shortFightOutput);
    void OptionsCancel();
    // The close question, asked as the window's close box asks it.
    void RequestClose();

    // The whole window model as JSON, UTF-8.
    std::string ModelJson() const;
    // A new menu selects no row, yet Enter chooses the first: the page shows
    // the row Enter will act on, so the first one is selected outright.
    void SelectFirstRowOfNewMenu();

    // The game in progress, written to `file` so that the next start of the
    // page continues it. In a fight that is the automatic save before it.
    // What to do with the file: kept, or removed (no game in progress:
    // none started, won, lost, or the program closed).
    enum class ResumeFile { Written, Kept, Remove };
    ResumeFile WriteResume(const std::string& file);
    // Continues the game written by WriteResume, at its main menu, with a
    // line that says so. False when it cannot be read.
    bool Resume(const std::string& file);
    // Slot `n` takes `label` (cp1250) in the slot menus and in "saves.cfg".
    bool LabelSlot(int n, const std::string& label);
    // The question that goes with a text input: the last line of the game
    // text the player was reading when the dialog opened (cp1250).
    std::string InputQuestion() const;

  private:
    std::unique_ptr<WebHost> host_;
    std::unique_ptr<Engine> engine_;
};

// Why `bytes` cannot be played as a scenario, in Czech for the player; empty
// when the engine reads objects from it. Read as a new game reads it.
std::string ScenarioProblem(std::string_view bytes);

// A JSON string literal of cp1250 text (UTF-8 inside).
std::string JsonText(std::string_view cp1250);

}  // namespace ostrimar::web
