#include "scenario/engine_context.h"

#include <algorithm>

#include "platform/host.h"
#include "scenario/registry.h"
#include "scenario/scenario.h"
#include "scenario/source.h"
#include "scenario/tagged.h"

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

namespace {

// FILE:LINE:COLUMN of a place of a script in the scenario file, with ": "
// after it; empty when the place is not known, or its script is not the
// file's text (a built-in item's).
std::string PlaceInFile(TScenario& sc, const EngineContext::ScriptPlace& place) {
    if (!sc.Source || place.objectId.empty() || place.line < 0) return {};
    // Looked up without the registry's warning about unknown IDs.
    const int i = sc.Objects->IndexOf(place.objectId);
    if (i < 0) return {};
    const TObjekt& object = *sc.Objects->Entries()[static_cast<std::size_t>(i)].object;
    const std::string& stream = sc.Source->Stream();
    std::string_view script = GetTagView(object.PropertyText(), place.action);
    if (script.empty() || script.data() < stream.data() ||
        script.data() + script.size() > stream.data() + stream.size())
        return {};
    // Lines of a value are broken by '#', a CR in the stream.
    std::size_t at = 0;
    for (int line = 0; line < place.line; ++line) {
        at = script.find('\r', at);
        if (at == std::string_view::npos) return {};
        ++at;
    }
    const std::size_t lineEnd = std::min(script.find('\r', at), script.size());
    at = std::min(at + static_cast<std::size_t>(place.column), lineEnd);
    const SourcePosition p =
        sc.Source->AtStream(static_cast<std::size_t>(script.data() - stream.data()) + at);
    return sc.ScenarioFileName + ":" + std::to_string(p.line) + ":" + std::to_string(p.column) +
           ": ";
}

}  // namespace

void EngineContext::Warn(std::string_view what) {
    if (!onWarning) return;
    std::string line = PlaceInFile(Scenario(), place_) + std::string(what);
    if (!place_.objectId.empty()) line += " (" + place_.objectId + "." + place_.action + ")";
    // Once for each place, not every time the place runs.
    if (!warned_.insert(line).second) return;
    onWarning(line);
}

}  // namespace ostrimar
