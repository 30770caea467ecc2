// The engine for the web page: one game at a time behind a small C
// interface that the page's JavaScript calls. Only the two modal dialogs
// suspend the engine (Asyncify) until the page's <dialog> is answered; timer
// ticks may run meanwhile, as on the desktop, and the page holds back every
// other call until the engine has returned. Files are written without
// suspending: the page makes each written file persistent by itself.
#include <emscripten.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/folder_files.h"
#include "scenario/cp1250.h"
#include "ui/web/web_session.h"

namespace {

std::unique_ptr<ostrimar::web::WebSession> session;
std::string lastString;  // what the last call that returns text returned

const char* Kept(std::string text) {
    lastString = std::move(text);
    return lastString.c_str();
}

}  // namespace

EM_ASYNC_JS(int, web_ask_close, (const char* question),
            { return (await Module.ostrimarAskClose(UTF8ToString(question))) ? 1 : 0; });

EM_ASYNC_JS(char*, web_input_text, (const char* question), {
    const text = String(await Module.ostrimarInputText(UTF8ToString(question)));
    const size = lengthBytesUTF8(text) + 1;
    const ptr = _malloc(size);
    stringToUTF8(text, ptr, size);
    return ptr;
});

EM_JS(void, web_model_changed, (), {
    if (Module.ostrimarModelChanged) Module.ostrimarModelChanged();
});

EM_JS(void, web_file_written, (const char* name), {
    if (Module.ostrimarFileWritten) Module.ostrimarFileWritten(UTF8ToString(name));
});

extern "C" {

// Starts the program in `folder` (a folder of the page's file system that
// exists); any game before is ended. The clock starts at `startMs`.
EMSCRIPTEN_KEEPALIVE int ostrimar_start(const char* folder, unsigned seed, double startMs) {
    session.reset();
    session = std::make_unique<ostrimar::web::WebSession>(folder, seed,
                                                          static_cast<std::int64_t>(startMs));
    ostrimar::web::WebHost& host = session->Host();
    host.askClose = [](const std::string& question) {
        return web_ask_close(ostrimar::Cp1250ToUtf8(question).c_str()) != 0;
    };
    host.inputText = [](const std::string& question) {
        char* utf8 = web_input_text(ostrimar::Cp1250ToUtf8(question).c_str());
        std::string text = ostrimar::Utf8ToCp1250(utf8 ? utf8 : "");
        free(utf8);
        return text;
    };
    host.onModelChanged = [] { web_model_changed(); };
    host.onFileWritten = [](const std::string& name) { web_file_written(name.c_str()); };
    return 1;
}

EMSCRIPTEN_KEEPALIVE void ostrimar_stop() {
    session.reset();
}

EMSCRIPTEN_KEEPALIVE void ostrimar_key(int code) {
    if (session) session->Key(code);
}
EMSCRIPTEN_KEEPALIVE void ostrimar_move(int delta) {
    if (session) session->MoveInMenu(delta);
}
EMSCRIPTEN_KEEPALIVE void ostrimar_select(int row) {
    if (session) session->SelectRow(row);
}
EMSCRIPTEN_KEEPALIVE void ostrimar_focus(int pane) {
    if (session) session->Focus(pane);
}
EMSCRIPTEN_KEEPALIVE void ostrimar_caret(int start, int length) {
    if (session) session->Caret(start, length);
}
EMSCRIPTEN_KEEPALIVE void ostrimar_advance(double ms) {
    if (session) session->Advance(static_cast<std::int64_t>(ms));
}
EMSCRIPTEN_KEEPALIVE int ostrimar_options_ok(int autoFocus, int select, int shortFightOutput) {
    return session ? session->OptionsOk(autoFocus != 0, select != 0, shortFightOutput != 0) : 0;
}
EMSCRIPTEN_KEEPALIVE void ostrimar_options_cancel() {
    if (session) session->OptionsCancel();
}
EMSCRIPTEN_KEEPALIVE void ostrimar_request_close() {
    if (session) session->RequestClose();
}
EMSCRIPTEN_KEEPALIVE int ostrimar_in_dialog() {
    return session && session->Host().InDialog();
}

EMSCRIPTEN_KEEPALIVE const char* ostrimar_model() {
    if (!session) return Kept("null");
    session->SelectFirstRowOfNewMenu();
    return Kept(session->ModelJson());
}
// 1 written, 0 kept as it was, -1 to be removed (no game in progress).
EMSCRIPTEN_KEEPALIVE int ostrimar_write_resume(const char* file) {
    if (!session) return 0;
    switch (session->WriteResume(file)) {
        case ostrimar::web::WebSession::ResumeFile::Written:
            return 1;
        case ostrimar::web::WebSession::ResumeFile::Kept:
            return 0;
        case ostrimar::web::WebSession::ResumeFile::Remove:
            break;
    }
    return -1;
}
EMSCRIPTEN_KEEPALIVE int ostrimar_resume(const char* file) {
    return session && session->Resume(file);
}
// `label` is UTF-8.
EMSCRIPTEN_KEEPALIVE int ostrimar_label_slot(int n, const char* label) {
    return session && session->LabelSlot(n, ostrimar::Utf8ToCp1250(label));
}
EMSCRIPTEN_KEEPALIVE const char* ostrimar_last_write_error() {
    return Kept(session ? session->Host().LastWriteError() : std::string());
}
// Why the file at `path` cannot be played, in Czech; "" when it can.
EMSCRIPTEN_KEEPALIVE const char* ostrimar_scenario_problem(const char* path) {
    const std::filesystem::path file(path);
    const auto bytes = ostrimar::ReadFolderFile(file.parent_path(), file.filename().string());
    if (!bytes) return Kept("soubor nelze přečíst");
    return Kept(ostrimar::web::ScenarioProblem(*bytes));
}

}  // extern "C"
