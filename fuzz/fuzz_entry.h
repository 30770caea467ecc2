// What the fuzz targets feed their input to. The same functions replay the
// corpus in the test suite, so a crash found by fuzzing stays found.
#pragma once

#include <string>
#include <string_view>

namespace ostrimar::fuzz {

// The bundled game's scenario file, read once.
const std::string& BundledGame();

// A scenario file: a new game on it, two seconds of play, a save and a load.
void RunScenario(std::string_view bytes);
// A scenario file as the authors' tool reads it: lint in every output form,
// and the world index.
void RunLint(std::string_view bytes);
// A saved game of the bundled game: loaded, a second of play, saved again.
void RunSave(std::string_view bytes);
// A condition, evaluated in a new game of the bundled game.
void RunCondition(std::string_view bytes);
// A script, run as the action of an object of the bundled game.
void RunScript(std::string_view bytes);
// Player commands in the headless runner's language (key, select, choose,
// focus, input, answer, wait, close) against the bundled game.
void RunCommands(std::string_view bytes);

}  // namespace ostrimar::fuzz
