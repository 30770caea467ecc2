#include "scenario/engine_context.h"

#include "platform/host.h"

namespace ostrimar {

inline constexpr bool kReportLogEnabled = false;

void EngineContext::LogReport(std::string_view text) {
    if constexpr (kReportLogEnabled) {
        // A log that cannot be written is simply not written.
        std::string log = Host().ReadFile("report.txt").value_or(std::string());
        log.append(text).append("\r\n");
        Host().WriteFileAtomic("report.txt", log);
    }
}

void EngineContext::Warn(std::string_view what) {
    if (!onWarning) return;
    std::string line(what);
    if (!runningScript_.empty()) line += " (" + runningScript_ + ")";
    onWarning(line);
}

}  // namespace ostrimar
