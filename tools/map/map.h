// vmr map: the locations of a scenario and their paths, laid out and drawn
// by Graphviz.
#pragma once

#include <string>
#include <vector>

#include "lint/lint.h"

namespace vmr {

// Renders the map in a Graphviz output format ("svg", "png", "dot").
// Returns false with `error` set when Graphviz cannot draw it.
bool RenderMap(const std::vector<MapLocation>& locations, const std::string& format,
               std::string& out, std::string& error);

}  // namespace vmr
