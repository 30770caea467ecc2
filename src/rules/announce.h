// The one way the rules layer tells the player something: change
// announcements, deaths and refused changes. Kept apart so that the text
// output routine of the main window can take over without touching callers.
#pragma once

#include <string>

namespace ostrimar {

class Engine;

// Appends one cp1250 line to the text pane, without clearing it.
void Announce(Engine& engine, const std::string& cp1250Line);

}  // namespace ostrimar
