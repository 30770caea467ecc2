// Every file of the fuzzing corpus (seeds and the reproducers of mended
// faults) goes through the same entry function as its fuzz target. Under
// ./run-tests.sh --sanitize this is the corpus replay with ASan and UBSan.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/fuzz_entry.h"

namespace ostrimar {
namespace {

using Entry = void (*)(std::string_view);

std::vector<std::filesystem::path> CorpusFiles(const std::string& target) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(OSTRIMAR_FUZZ_CORPUS) / target))
        if (entry.is_regular_file()) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

void Replay(const std::string& target, Entry entry) {
    const auto files = CorpusFiles(target);
    EXPECT_FALSE(files.empty()) << target;
    for (const auto& file : files) {
        SCOPED_TRACE(file.string());
        std::ifstream in(file, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in),
                                std::istreambuf_iterator<char>()};
        entry(bytes);
    }
}

TEST(FuzzCorpus, ScenarioFiles) {
    Replay("scenario", fuzz::RunScenario);
    fuzz::RunScenario(fuzz::BundledGame());
}
TEST(FuzzCorpus, ScenarioFilesLinted) {
    Replay("scenario", fuzz::RunLint);
    fuzz::RunLint(fuzz::BundledGame());
}
TEST(FuzzCorpus, SavedGames) {
    ASSERT_GT(fuzz::BundledGame().size(), 1000u);
    Replay("save", fuzz::RunSave);
}
TEST(FuzzCorpus, Conditions) {
    Replay("condition", fuzz::RunCondition);
}
TEST(FuzzCorpus, Scripts) {
    Replay("script", fuzz::RunScript);
}
TEST(FuzzCorpus, PlayerCommands) {
    Replay("commands", fuzz::RunCommands);
}

}  // namespace
}  // namespace ostrimar
