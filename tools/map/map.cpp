#include "map/map.h"

#include <graphviz/cgraph.h>
#include <graphviz/gvc.h>

#include <memory>
#include <set>
#include <unordered_map>

namespace vmr {

namespace {

// cgraph takes char* for names it only reads.
char* C(const std::string& s) {
    return const_cast<char*>(s.c_str());
}

void Set(void* obj, const std::string& name, const std::string& value) {
    agsafeset(obj, C(name), C(value), C(std::string()));
}

std::string Label(const MapLocation& l) {
    std::string label = l.name == l.id ? l.id : l.name + "\n(" + l.id + ")";
    if (l.start) label += "\nstart";
    return label;
}

}  // namespace

bool RenderMap(const std::vector<MapLocation>& locations, const std::string& format,
               std::string& out, std::string& error) {
    std::unique_ptr<GVC_t, int (*)(GVC_t*)> gvc(gvContext(), gvFreeContext);
    if (!gvc) {
        error = "Graphviz could not start";
        return false;
    }
    std::string graphName = "map";
    Agraph_t* g = agopen(C(graphName), Agdirected, nullptr);
    Set(g, "rankdir", "LR");
    Set(g, "fontname", "Helvetica");
    Set(g, "bgcolor", "white");
    Set(g, "labelloc", "b");
    Set(g, "fontsize", "10");
    Set(g, "label",
        "green: start   line: two-way path   red arrow: one-way path   dashed blue: path a "
        "script opens");
    agattr(g, AGNODE, C(std::string("shape")), C(std::string("box")));
    agattr(g, AGNODE, C(std::string("style")), C(std::string("rounded")));
    agattr(g, AGNODE, C(std::string("fontname")), C(std::string("Helvetica")));
    agattr(g, AGEDGE, C(std::string("color")), C(std::string("black")));

    std::string clusterName = "cluster_unreachable";
    Agraph_t* unreachable = nullptr;
    std::unordered_map<std::string, Agnode_t*> nodes;
    for (const MapLocation& l : locations) {
        if (nodes.count(l.id)) continue;
        Agraph_t* owner = g;
        if (!l.reachable) {
            if (!unreachable) {
                unreachable = agsubg(g, C(clusterName), 1);
                Set(unreachable, "label", "unreachable from the start");
                Set(unreachable, "style", "dashed");
                Set(unreachable, "color", "gray50");
                Set(unreachable, "fontcolor", "gray30");
            }
            owner = unreachable;
        }
        Agnode_t* n = agnode(owner, C(l.id), 1);
        Set(n, "label", Label(l));
        if (l.start) {
            Set(n, "style", "rounded,filled,bold");
            Set(n, "fillcolor", "#cdeccd");
            Set(n, "penwidth", "2");
        } else if (!l.reachable) {
            Set(n, "style", "rounded,filled,dashed");
            Set(n, "fillcolor", "gray90");
            Set(n, "fontcolor", "gray30");
        }
        nodes.emplace(l.id, n);
    }
    // Written paths: a pair written in both locations is one two-way line.
    std::set<std::pair<std::string, std::string>> written;
    for (const MapLocation& l : locations)
        for (const std::string& to : l.paths) written.emplace(l.id, to);
    std::set<std::pair<std::string, std::string>> drawn;
    for (const auto& [from, to] : written) {
        if (from == to || !nodes.count(from) || !nodes.count(to)) continue;
        if (drawn.count({from, to})) continue;
        bool both = written.count({to, from}) > 0;
        Agedge_t* e = agedge(g, nodes[from], nodes[to], nullptr, 1);
        if (both) {
            Set(e, "dir", "both");
            Set(e, "arrowhead", "none");
            Set(e, "arrowtail", "none");
            drawn.emplace(to, from);
        } else {
            Set(e, "color", "#b03030");
        }
        drawn.emplace(from, to);
    }
    // Paths that scripts open (ADDCS).
    for (const MapLocation& l : locations)
        for (const std::string& to : l.scriptPaths) {
            if (drawn.count({l.id, to}) || !nodes.count(to) || l.id == to) continue;
            Agedge_t* e = agedge(g, nodes[l.id], nodes[to], nullptr, 1);
            Set(e, "style", "dashed");
            Set(e, "color", "#3060b0");
            drawn.emplace(l.id, to);
        }

    bool ok = gvLayout(gvc.get(), g, "dot") == 0;
    char* data = nullptr;
    unsigned int length = 0;
    if (ok) ok = gvRenderData(gvc.get(), g, format.c_str(), &data, &length) == 0;
    if (ok && data) out.assign(data, length);
    if (data) gvFreeRenderData(data);
    gvFreeLayout(gvc.get(), g);
    agclose(g);
    if (!ok) error = "Graphviz cannot write the format " + format;
    return ok;
}

}  // namespace vmr

// Graphviz keeps its plugin configuration and fontconfig its caches until the
// process ends; under the leak checker that is not vmr's leak.
extern "C" __attribute__((used)) const char* __lsan_default_suppressions() {
    return "leak:libgvc.so\nleak:libcgraph.so\nleak:libfontconfig.so\nleak:libpango\n"
           "leak:libcairo.so\nleak:libgvplugin\nleak:libglib\nleak:libgobject\n";
}

extern "C" __attribute__((used)) const char* __lsan_default_options() {
    return "print_suppressions=0";
}
