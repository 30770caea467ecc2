// libFuzzer target: see fuzz_entry.h.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Views the fuzzer's bytes as characters without copying them; the result is always 0.
    ostrimar::fuzz::RunLint(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
