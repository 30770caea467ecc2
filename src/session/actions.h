// The standard actions on game objects (look, enter, take or buy, drop or
// sell, put on, take off, use, cast, give); any other name runs the object's
// script of that name.
#pragma once

#include <string>

namespace ostrimar {

class EngineContext;
class TObjekt;

void DoStandardAction(EngineContext& engine, TObjekt& object, const std::string& name);

}  // namespace ostrimar
