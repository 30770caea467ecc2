// The repository's own files, for tests that read the bundled game, the
// guide or checked-in outputs, and the authors' tool run as a program.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/shell.h"

namespace ostrimar::test {

inline std::filesystem::path RepoRoot() {
    return std::filesystem::path(OSTRIMAR_TEST_DATA) / ".." / "..";
}

inline std::filesystem::path BundledGame() {
    return RepoRoot() / "games" / "ostrimar" / "ostrimar.vmr";
}

// A file's bytes; a file that cannot be read fails the test.
inline std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    EXPECT_TRUE(in.good()) << file;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// vmr with these arguments; its error stream joins the output unless told not to.
inline ShellRun Vmr(const std::string& args, bool withStderr = true) {
    return RunShell(std::string(VMR_TOOL_PATH) + " " + args + (withStderr ? " 2>&1" : ""));
}

}  // namespace ostrimar::test
