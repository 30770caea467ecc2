/*
 * Draws a scenario's location graph with Graphviz's cgraph and gvc libraries and returns the
 * rendered bytes. Each distinct location ID becomes one node, and locations not reachable from the
 * start go into one dashed cluster. Edges come in three groups, added in this order: written
 * PathsOnStart paths, then paths that scripts open, then paths whose target is no location. The
 * `nodes` and `drawn` maps built along the way let later groups skip what earlier ones drew. The
 * context, graph, layout and render buffer are all released before returning.
 */
#include "map/map.h"

#include <graphviz/cgraph.h>
#include <graphviz/gvc.h>

#include <algorithm>
#include <map>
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
    // agsafeset declares the attribute with an empty default when the object's graph lacks it, so
    // any attribute name can be set here.
    agsafeset(obj, C(name), C(value), C(std::string()));
}

std::string Label(const MapLocation& l) {
    // The label shows the name and the ID in brackets below it, or the ID alone when the two are
    // equal. The start location gets an extra line.
    std::string label = l.name == l.id ? l.id : l.name + "\n(" + l.id + ")";
    if (l.start) label += "\nstart";
    return label;
}

}  // namespace

bool RenderMap(const std::vector<MapLocation>& locations, const MapPaths& paths,
               const std::string& format, std::string& out, std::string& error) {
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
        "zelená: start   čára: cesta tam i zpět   červená šipka: cesta jen "
        "jedním směrem   modrá čárkovaná: cestu otevírá skript "
        "(objekt: akce)   červený rámeček: cíl, který není místo");
    // These agattr calls set defaults for every node and edge created afterwards. Any node given
    // its own "style" below must repeat "rounded" to keep the rounded corners.
    agattr(g, AGNODE, C(std::string("shape")), C(std::string("box")));
    agattr(g, AGNODE, C(std::string("style")), C(std::string("rounded")));
    agattr(g, AGNODE, C(std::string("fontname")), C(std::string("Helvetica")));
    agattr(g, AGEDGE, C(std::string("color")), C(std::string("black")));
    agattr(g, AGEDGE, C(std::string("fontname")), C(std::string("Helvetica")));

    std::string clusterName = "cluster_unreachable";
    Agraph_t* unreachable = nullptr;
    std::unordered_map<std::string, Agnode_t*> nodes;
    for (const MapLocation& l : locations) {
        // When an ID repeats, only its first location makes a node, so its name, start flag and
        // reachability decide how it is drawn.
        if (nodes.count(l.id)) continue;
        Agraph_t* owner = g;
        if (!l.reachable) {
            if (!unreachable) {
                // The cluster is created only when the first unreachable location appears, so a
                // fully connected map has no empty box. Graphviz draws it as a box only because
                // its name starts with "cluster".
                unreachable = agsubg(g, C(clusterName), 1);
                Set(unreachable, "label", "nedosažitelné ze startu");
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
    // Self-paths, and paths from or to an ID without a node, are skipped. With {(A,B),(B,A)},
    // (A,B) comes first in set order and draws one edge without arrowheads. Recording (B,A) in
    // `drawn` then makes the loop skip the reverse pair.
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
    // Paths that scripts open (ADDCS), each labelled with who opens it.
    std::map<std::pair<std::string, std::string>, std::vector<std::string>> opened;
    for (const OpenedPath& p : paths.opened) {
        // A scripted path already drawn as a written path in the same direction adds no second
        // edge.
        if (drawn.count({p.from, p.to}) || !nodes.count(p.from) || !nodes.count(p.to) ||
            p.from == p.to)
            continue;
        // The std::map orders the edges by (from, to), and each object and action is listed once
        // per edge, however often the index reports it.
        std::vector<std::string>& openers = opened[{p.from, p.to}];
        std::string opener = p.object + ": " + p.action;
        if (std::find(openers.begin(), openers.end(), opener) == openers.end())
            openers.push_back(opener);
    }
    for (const auto& [edge, openers] : opened) {
        Agedge_t* e = agedge(g, nodes[edge.first], nodes[edge.second], nullptr, 1);
        Set(e, "style", "dashed");
        Set(e, "color", "#3060b0");
        Set(e, "fontcolor", "#3060b0");
        Set(e, "fontsize", "9");
        std::string label;
        for (const std::string& o : openers) label += (label.empty() ? "" : "\n") + o;
        Set(e, "label", label);
    }
    // Paths to no location: one red box per target, named apart from the
    // locations so that an ID used for both stays two nodes.
    std::map<std::pair<std::string, std::string>, std::vector<std::string>> broken;
    for (const BrokenPath& p : paths.broken) {
        if (!nodes.count(p.from)) continue;
        std::vector<std::string>& openers = broken[{p.from, p.to}];
        // An empty opener stands for a path written in PathsOnStart rather than opened by a
        // script; the label code below tells the two apart by it.
        std::string opener = p.object.empty() ? std::string() : p.object + ": " + p.action;
        if (std::find(openers.begin(), openers.end(), opener) == openers.end())
            openers.push_back(opener);
    }
    std::unordered_map<std::string, Agnode_t*> targets;
    for (const BrokenPath& p : paths.broken) {
        // The first broken path to reach a target decides that node's label. Later paths to the
        // same target reuse the node.
        if (!nodes.count(p.from) || targets.count(p.to)) continue;
        // The "?" prefix keeps the target node's name distinct from a location node named by the
        // same ID.
        std::string name = "?" + p.to;
        Agnode_t* n = agnode(g, C(name), 1);
        Set(n, "label",
            p.to + (p.kind.empty() ? "\n(neznámé ID)" : "\n(není místo: " + p.kind + ")"));
        Set(n, "color", "#c00000");
        Set(n, "fontcolor", "#c00000");
        Set(n, "style", "rounded,dashed");
        targets.emplace(p.to, n);
    }
    for (const auto& [edge, openers] : broken) {
        Agedge_t* e = agedge(g, nodes[edge.first], targets[edge.second], nullptr, 1);
        Set(e, "color", "#c00000");
        Set(e, "fontcolor", "#c00000");
        Set(e, "fontsize", "9");
        std::string label;
        for (const std::string& o : openers)
            if (!o.empty()) label += (label.empty() ? "" : "\n") + o;
        // An edge carrying both kinds of opener is dashed and labelled with "PathsOnStart" above
        // the script openers. One with only written entries stays solid with that single label.
        bool written = std::find(openers.begin(), openers.end(), "") != openers.end();
        if (!label.empty()) Set(e, "style", "dashed");
        if (written) label = "PathsOnStart" + std::string(label.empty() ? "" : "\n") + label;
        Set(e, "label", label);
    }

    // The render runs only after a successful layout. The layout is freed before the graph is
    // closed, and the context is freed last, when `gvc` goes out of scope.
    bool ok = gvLayout(gvc.get(), g, "dot") == 0;
    char* data = nullptr;
    unsigned int length = 0;
    if (ok) ok = gvRenderData(gvc.get(), g, format.c_str(), &data, &length) == 0;
    // `out` is left untouched when rendering fails or returns no data.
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
    // LeakSanitizer reads this function's string of leak patterns. Each listed library's
    // allocations are kept out of the leak report.
    return "leak:libgvc.so\nleak:libcgraph.so\nleak:libfontconfig.so\nleak:libpango\n"
           "leak:libcairo.so\nleak:libgvplugin\nleak:libglib\nleak:libgobject\n";
}

extern "C" __attribute__((used)) const char* __lsan_default_options() {
    // Stops LeakSanitizer from listing the suppressions it matched at exit.
    return "print_suppressions=0";
}
