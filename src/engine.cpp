#include "engine.h"

#include "scenario/scenario.h"
#include "script/cykl.h"
#include "script/vyhodnoceni.h"
#include "ui/hlavnimenu.h"
#include "ui/host.h"
#include "ui/mainwindow.h"
#include "ui/options.h"

namespace ostrimar {

Engine::Engine(IHost& host) : host_(host), window_(std::make_unique<MainWindow>(*this)) {
    interpreter_ = std::make_unique<TVyhodnoceni>(this);
    scenario_ = std::make_unique<TScenario>(this);
    scenario_->ScenarioFileName = host_.FileExists("ostrimar.vmr") ? "ostrimar.vmr" : "hra.vmr";
    menu_ = std::make_unique<THlavniMenu>(this);
    menu_->ShowSystemMenu();
    // The dialogs come after the window, so nothing above may read an option.
    // The options dialog reads the options file as it is created.
    options_ = std::make_unique<OptionStore>();
    options_->Load(host_);
}

Engine::~Engine() {
    scenario_.reset();
    menu_.reset();
    interpreter_.reset();
}

void Engine::TimerTick() {
    // A tick that arrives while a tick runs (a modal dialog opened by the
    // cycle script) is skipped rather than nested without bound.
    if (ticking_) return;
    ticking_ = true;
    ostrimar::TimerTick(*this);
    ticking_ = false;
}

void Engine::LogReport(std::string_view text) {
    if constexpr (kReportLogEnabled) {
        // A log that cannot be written is simply not written.
        std::string log = host_.ReadFile("report.txt").value_or(std::string());
        log.append(text).append("\r\n");
        host_.WriteFileAtomic("report.txt", log);
    }
}

}  // namespace ostrimar
