// The one way the rules layer tells the player something: change
// announcements, deaths, refusals and money. It hands the line to the main
// window's output routine, so the rules need no user-interface header.
#pragma once

#include <string>

namespace ostrimar {

class EngineContext;

// Appends one cp1250 line to the text pane, without clearing it.
void Announce(EngineContext& engine, const std::string& cp1250Line);
// Clears the text pane first, so that a short refusal replaces what it showed.
void AnnounceAlone(EngineContext& engine, const std::string& cp1250Line);

}  // namespace ostrimar
