// The one reader of scenario files: the walk the engine loads a game by,
// which also yields, for the authors' tool, each object's properties with
// their positions and what an author most likely did not mean.
#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "scenario/objekt.h"
#include "scenario/source.h"

namespace ostrimar {

enum class Severity { kWarning, kError };

// Something the author should hear about; the message is cp1250 text.
struct Diagnostic {
    SourcePosition at;
    Severity severity = Severity::kWarning;
    std::string check;  // e.g. "unclosed-element"
    std::string message;
};

// Positions below are offsets into the source's stream.

// One element of the top level, in file order; objects are elements too.
struct TopLevelElement {
    std::string_view name;
    std::string_view value;  // without the line breaks at its ends, as the engine reads it
    std::size_t tag = 0;     // the '<' of its start tag
};

struct PropertyDef {
    std::string_view name;
    std::size_t tag = 0;         // the '<' of its start tag
    std::size_t valueStart = 0;  // after trimming, as a property's value is read
    std::string_view value;
};

// An object as written, read property by property.
struct ObjectDef {
    std::size_t start = 0;  // the '<' of <NewObject>
    std::string id;         // "Object N" for an object without ID, as the engine names it
    std::size_t idPos = 0;
    int kind = kKindOther;
    bool global = false;  // the object GlobalActions
    bool found = true;    // the first object with its ID; the engine finds no other
    std::vector<PropertyDef> props;

    const PropertyDef* Get(std::string_view name) const;
    std::string_view Value(std::string_view name) const;
};

enum class ReadMode {
    kPlay,   // the top-level elements only, as fast as loading must be
    kCheck,  // also the objects' properties and the diagnostics
};

struct ScenarioRead {
    explicit ScenarioRead(std::string fileBytes) : source(std::move(fileBytes)) {}
    ScenarioSource source;
    std::vector<TopLevelElement> elements;
    // kCheck only.
    std::deque<ObjectDef> objects;
    std::vector<Diagnostic> diagnostics;  // in the order found
    std::string start;                    // ScenarioStart as written
    std::size_t startPos = std::string::npos;
    std::string startChar;  // ScenarioStartChar as written
    std::size_t startCharPos = std::string::npos;

    SourcePosition At(std::size_t streamPos) const { return source.AtStream(streamPos); }
};

// Reads the bytes of a scenario file (scrambled or plain).
std::unique_ptr<ScenarioRead> ReadScenario(std::string fileBytes, ReadMode mode);

}  // namespace ostrimar
