// vmr map: the locations of a scenario and their paths, laid out and drawn
// by Graphviz.
#pragma once

#include <string>
#include <vector>

#include "index/index.h"
#include "lint/lint.h"

namespace vmr {

// What the index adds to the locations: who opens each scripted path, and
// the paths that lead to no location.
struct MapPaths {
    std::vector<OpenedPath> opened;
    std::vector<BrokenPath> broken;
};

// Renders the map in a Graphviz output format ("svg", "png", "dot").
// Returns false with `error` set when Graphviz cannot draw it.
bool RenderMap(const std::vector<MapLocation>& locations, const MapPaths& paths,
               const std::string& format, std::string& out, std::string& error);

}  // namespace vmr
