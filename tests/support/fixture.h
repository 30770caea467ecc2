// Shared test fixtures: a scratch working folder and an engine on the
// headless host living in it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "engine/engine.h"
#include "session/window_model.h"
#include "scenario/cp1250.h"
#include "scenario/registry.h"
#include "scenario/scenario.h"
#include "scenario/strutil.h"
#include "ui/headless/headless_host.h"

namespace ostrimar::test {

// A fresh folder under the system's temporary folder, removed afterwards.
class TempFolder {
  public:
    TempFolder() {
        static std::random_device rd;
        path_ = std::filesystem::temp_directory_path() /
                ("ostrimar-test-" + std::to_string(rd()) + "-" + std::to_string(rd()));
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& Path() const { return path_; }
    // Writes raw bytes.
    void WriteBytes(const std::string& name, const std::string& bytes) const {
        std::ofstream out(path_ / name, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    std::string ReadBytes(const std::string& name) const {
        std::ifstream in(path_ / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

  private:
    std::filesystem::path path_;
};

// Turns "\n"-separated UTF-8 lines into a cp1250 file body with CR LF.
inline std::string Cp1250File(const std::string& utf8) {
    std::string out;
    for (char c : Utf8ToCp1250(utf8)) {
        if (c == '\n')
            out += "\r\n";
        else
            out += c;
    }
    return out;
}

class EngineTest : public ::testing::Test {
  protected:
    TempFolder folder;
    std::unique_ptr<HeadlessHost> host;
    std::unique_ptr<Engine> engine;

    void SetUp() override { Restart(); }

    // A new engine on the same folder, as a new start of the program.
    void Restart(std::uint32_t seed = 1) {
        engine.reset();
        host = std::make_unique<HeadlessHost>(folder.Path(), seed);
        engine = std::make_unique<Engine>(*host);
    }

    TScenario& Sc() { return engine->Scenario(); }
    TSeznamObjektu& Reg() { return *engine->Scenario().Objects; }

    // Writes the scenario (UTF-8 lines) as "ostrimar.vmr" and loads it as a new game's loader does.
    void Load(const std::string& utf8, const std::string& fileName = "ostrimar.vmr") {
        folder.WriteBytes(fileName, Cp1250File(utf8));
        Sc().ScenarioFileName = fileName;
        Sc().LoadScenario();
    }
};

}  // namespace ostrimar::test
