// An engine on a headless host in a working folder of its own, with helpers
// to load a small scenario and to run scripts written in UTF-8.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.h"
#include "session/window_model.h"
#include "scenario/cp1250.h"
#include "scenario/registry.h"
#include "scenario/scenario.h"
#include "script/vyhodnoceni.h"
#include "ui/headless/headless_host.h"

namespace ostrimar::test {

class InterpFixture : public ::testing::Test {
  protected:
    InterpFixture() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "ostrimar-interp-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        folder_ = pattern;
        host_ = std::make_unique<HeadlessHost>(folder_, kSeed);
        engine_ = std::make_unique<Engine>(*host_);
    }

    ~InterpFixture() override {
        engine_.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }

    static constexpr std::uint32_t kSeed = 7;

    // Writes a file of the working folder; the text is UTF-8 and lands as cp1250.
    void WriteFile(const std::string& name, std::string_view utf8) {
        std::ofstream out(folder_ / name, std::ios::binary);
        out << Cp(utf8);
    }

    // Loads a scenario written the way authors write them: line breaks in
    // the source vanish, "#" breaks a value into lines.
    void LoadScenario(std::string_view utf8) {
        WriteFile(Sc().ScenarioFileName, utf8);
        Sc().LoadScenario();
    }

    // Loads and runs a script as the action "Test".
    void Run(std::string_view utf8Script, bool clearText = false,
             const std::string& action = "Test") {
        Interp().LoadScript(action, Cp(utf8Script), true);
        Interp().Execute(clearText);
    }

    // Runs a script of several lines.
    void RunLines(const std::vector<std::string>& utf8Lines, bool clearText = false) {
        std::string script;
        for (const auto& l : utf8Lines) script += l + "\r\n";
        Run(script, clearText);
    }

    // The text pane in UTF-8.
    std::vector<std::string> Text() const { return ToUtf8(engine_->Model().Text().Lines()); }
    std::vector<std::string> Transcript() const { return ToUtf8(engine_->Model().Transcript()); }

    static std::vector<std::string> ToUtf8(const std::vector<std::string>& lines) {
        std::vector<std::string> out;
        for (const auto& l : lines) out.push_back(Cp1250ToUtf8(l));
        return out;
    }

    TScenario& Sc() { return engine_->Scenario(); }
    TVyhodnoceni& Interp() { return engine_->Interpreter(); }
    ObjPtr Obj(std::string_view id) { return Sc().Objects->Najdi(id); }

    std::filesystem::path folder_;
    std::unique_ptr<HeadlessHost> host_;
    std::unique_ptr<Engine> engine_;
};

using Lines = std::vector<std::string>;

}  // namespace ostrimar::test
