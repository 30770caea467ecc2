// One engine: the interpreter, the scenario and the menu controller that
// live for a whole run, and the host they talk to. Subsystems that call each
// other meet here instead of through globals, so several engines can live
// side by side in one test process.
#pragma once

#include <memory>
#include <string_view>

namespace ostrimar {

class IHost;
class TVyhodnoceni;
class TScenario;
class THlavniMenu;
class MainWindow;
class OptionStore;

class Engine {
  public:
    // Start-up: creates the singletons in order, shows the system menu, then
    // the option store. No scenario file is read.
    explicit Engine(IHost& host);
    // Frees the scenario, then the menu controller, then the interpreter.
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    IHost& Host() { return host_; }
    TVyhodnoceni& Interpreter() { return *interpreter_; }
    TScenario& Scenario() { return *scenario_; }
    THlavniMenu& Menu() { return *menu_; }
    MainWindow& Window() { return *window_; }
    OptionStore& Options() { return *options_; }

    // One tick of the 20 ms cycle timer; front-ends call it while the host's
    // timer is enabled.
    void TimerTick();

    // The diagnostic log "report.txt"; a build-time switch, off.
    void LogReport(std::string_view text);

  private:
    IHost& host_;
    std::unique_ptr<MainWindow> window_;
    std::unique_ptr<TVyhodnoceni> interpreter_;
    std::unique_ptr<TScenario> scenario_;
    std::unique_ptr<THlavniMenu> menu_;
    std::unique_ptr<OptionStore> options_;
    bool ticking_ = false;
};

inline constexpr bool kReportLogEnabled = false;

}  // namespace ostrimar
