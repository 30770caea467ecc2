// End-to-end tests: the headless runner plays a scenario fixture with a
// command script, in process, and the test compares what it printed.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "support/fixture.h"
#include "ui/headless/runner.h"

namespace ostrimar::test {

struct RunResult {
    int status;
    std::string out;
    std::string err;
};

class RunnerTest : public ::testing::Test {
  protected:
    TempFolder folder;

    // The scenario, written in UTF-8 here, is stored as the game's cp1250 file.
    void Scenario(const std::string& utf8) { folder.WriteBytes("ostrimar.vmr", Cp1250File(utf8)); }

    RunResult Play(const std::string& script, std::uint32_t seed = 1) {
        std::ostringstream out, err;
        std::istringstream in(script);
        HeadlessRunner runner(folder.Path(), seed, out, err);
        int status = runner.Run(in);
        return {status, out.str(), err.str()};
    }
};

}  // namespace ostrimar::test
