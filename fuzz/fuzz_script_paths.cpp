// libFuzzer target: a script run from its text and from its compiled form.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ostrimar::fuzz::RunBothPaths(ostrimar::fuzz::RunScript,
                                 std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
