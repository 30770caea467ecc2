#include "rules/announce.h"

#include "engine.h"
#include "ui/host.h"

namespace ostrimar {

// Until the text output routine exists: the pane and the transcript
// directly, with the transcript's mark for "pane cleared first".
void Announce(Engine& engine, const std::string& cp1250Line) {
    engine.Host().TextAppendLine(cp1250Line);
    engine.Host().TranscriptAppend(cp1250Line + " {0}");
}

void AnnounceAlone(Engine& engine, const std::string& cp1250Line) {
    engine.Host().TextClear();
    engine.Host().TextAppendLine(cp1250Line);
    engine.Host().TranscriptAppend(cp1250Line + " {1}");
}

}  // namespace ostrimar
