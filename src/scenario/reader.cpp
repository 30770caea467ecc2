/*
 * Reads a scenario's stream the way the game's loader does and, in check mode, also collects each
 * object's properties and the diagnostics for authors. ReadScenario wraps the bytes in a
 * ScenarioRead and runs a Reader over it. The Reader walks the top-level elements in order and
 * records each one as a TopLevelElement. Only in check mode does it also split every NewObject
 * block into properties with WalkObject, validate known top-level values and add file-level
 * findings about encoding and the root line. Stream positions go through Report, which drops
 * everything in play mode, while text positions go straight to AddAt.
 */
#include "scenario/reader.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "scenario/schema.h"
#include "scenario/strutil.h"

namespace ostrimar {

// A linear scan in written order, so for a property given twice the first one is returned, as the
// duplicate-property warning promises.
const PropertyDef* ObjectDef::Get(std::string_view name) const {
    for (const PropertyDef& p : props)
        if (p.name == name) return &p;
    return nullptr;
}

// An absent property and an empty one both yield an empty view; callers that must tell them apart
// use Get.
std::string_view ObjectDef::Value(std::string_view name) const {
    const PropertyDef* p = Get(name);
    return p ? p->value : std::string_view();
}

namespace {

// Only space, CR, LF and tab count as blank, so any other character between properties is stray
// text.
bool IsBlankChar(char c) {
    return c == ' ' || c == '\r' || c == '\n' || c == '\t';
}

std::string Quote(std::string_view s) {
    return "'" + std::string(s) + "'";
}

// Built once, on first use, as views of TopLevelTags, in the form ClosestName takes for its typo
// hints.
const std::vector<std::string_view>& TopLevelNames() {
    static const std::vector<std::string_view> names(TopLevelTags().begin(), TopLevelTags().end());
    return names;
}

// The walk over the stream. It takes elements exactly as the engine's loader
// always has (the first '<', its '>', the first end tag of that name after
// it), so what the authors' tool says is what the game does.
class Reader {
  public:
    // s_ is the source's stream, so every offset found by the walk is a stream position and every
    // recorded value is a view into the ScenarioRead's own source.
    Reader(ScenarioRead& r, ReadMode mode)
        : r_(r), s_(r.source.Stream()), checking_(mode == ReadMode::kCheck) {}

    void Run() {
        // File-level checks run before the walk, so their findings come first in diagnostics,
        // which keep the order found.
        if (checking_) CheckFileLevel();
        WalkTopLevel();
        if (checking_) {
            // With no object there is no element to point at, so the finding is placed at the
            // start of the file; objects are filled only in check mode, hence the test lives here.
            if (r_.objects.empty())
                AddAt({1, 1}, Severity::kError, "no-objects", "the file defines no object");
            NameObjects();
        }
    }

  private:
    // Takes a stream offset and converts it with AtStream; in play mode the finding is dropped, so
    // a play load pays only for the walk.
    void Report(std::size_t streamPos, Severity sev, std::string check, std::string message) {
        if (checking_)
            AddAt(r_.source.AtStream(streamPos), sev, std::move(check), std::move(message));
    }
    // Records without checking the mode, for positions that are already converted, such as the
    // text offsets from AtText in the file-level checks.
    void AddAt(SourcePosition p, Severity sev, std::string check, std::string message) {
        r_.diagnostics.push_back({p, sev, std::move(check), std::move(message)});
    }
    // An element as the engine takes it: its value without the line breaks at
    // its ends; nothing when the end tag stands before the value could start.
    void Record(std::string_view name, std::size_t lt, std::size_t vs, std::size_t ve) {
        // When ve is not past vs, as in "<X></X>" where the end tag starts right after '>', the
        // value is empty without touching s_.
        std::string_view value =
            ve > vs ? std::string_view(s_).substr(vs, ve - vs) : std::string_view();
        while (!value.empty() && (value.front() == '\r' || value.front() == '\n'))
            value.remove_prefix(1);
        while (!value.empty() && (value.back() == '\r' || value.back() == '\n'))
            value.remove_suffix(1);
        r_.elements.push_back({name, value, lt});
    }
    void NameObjects();
    std::size_t CountObjectsFrom(std::size_t pos) const;
    void CheckFileLevel();
    void ReportLostCharacters();
    void CheckScrambledUtf8();
    void WalkTopLevel();
    void WalkObject(std::size_t start, std::size_t valueStart, std::size_t valueEnd);

    ScenarioRead& r_;
    const std::string& s_;
    bool checking_;
};

// Objects without an ID get the names the engine gives them.
void Reader::NameObjects() {
    // Counts only objects without an ID: if the first and third objects lack one, they become
    // "Object 0" and "Object 1" and the second keeps its own.
    int unnamed = 0;
    for (ObjectDef& o : r_.objects)
        if (o.id.empty()) o.id = "Object " + std::to_string(unnamed++);
}

std::size_t Reader::CountObjectsFrom(std::size_t pos) const {
    std::size_t n = 0;
    // "<NewObject>" has 11 characters, so each search resumes just past the tag it found.
    for (std::size_t p = s_.find("<NewObject>", pos); p != std::string::npos;
         p = s_.find("<NewObject>", p + 11))
        ++n;
    return n;
}

void Reader::CheckFileLevel() {
    const std::string& text = r_.source.Text();
    // Any NUL byte means the file is no text; the finding points at the first one and the
    // remaining checks still run.
    std::size_t nul = text.find('\0');
    if (nul != std::string::npos)
        AddAt(r_.source.AtText(nul), Severity::kError, "not-text",
              "the file holds NUL bytes: it is not a scenario text");
    // A UTF-8 source has its unconvertible characters reported; a scrambled one is checked for
    // hidden UTF-8 instead.
    if (r_.source.Utf8()) {
        ReportLostCharacters();
    } else if (r_.source.Scrambled()) {
        CheckScrambledUtf8();
    }
    if (r_.source.RootRecognised()) {
        // With a recognised root the loader drops the last line, which may therefore only be blank
        // or hold </vemra> in any case, with spaces or tabs around it.
        std::string_view last = r_.source.DroppedLastLineText();
        std::string trimmed = TrimChars(last, MakeSet(" \t"));
        if (ToLower(trimmed) != "</vemra>" && !trimmed.empty())
            AddAt(r_.source.AtText(r_.source.DroppedLastLine()), Severity::kError, "root-line",
                  "the root <vemra> drops the last line, which holds " + Quote(trimmed) +
                      ": put </vemra> alone on the last line");
    } else {
        // A root the loader does not recognise makes the whole file one element.
        std::string_view t = text;
        std::size_t lineStart = 0;
        // An XML declaration on the first line is skipped together with all line breaks after it;
        // if nothing follows, lineStart becomes t.size() and the examined line is empty.
        if (ToLower(t.substr(0, 5)) == "<?xml") {
            std::size_t e = t.find_first_of("\r\n");
            lineStart = e == std::string_view::npos ? t.size() : t.find_first_not_of("\r\n", e);
            if (lineStart == std::string_view::npos) lineStart = t.size();
        }
        std::string_view line = t.substr(lineStart);
        line = line.substr(0, line.find_first_of("\r\n"));
        std::string lower = ToLower(line);
        // The comparison is lower-cased, so "<VEMRA>" counts too; such a line that the source did
        // not recognise as the root is reported at its start.
        if (lower.find("<vemra>") != std::string::npos)
            AddAt(r_.source.AtText(lineStart), Severity::kError, "root-line",
                  "the root <vemra> must stand alone on its line, or the loader takes the "
                  "whole file as one unknown element and loads nothing");
    }
}

// What code page 1250 cannot hold shows as '?': one finding for each run of
// such characters on a line.
void Reader::ReportLostCharacters() {
    const std::vector<LostCharacter>& lost = r_.source.Lost();
    for (std::size_t i = 0; i < lost.size();) {
        std::size_t n = 1;
        while (i + n < lost.size() && lost[i + n].at == lost[i].at + n) ++n;
        char code[16];
        // At least four hex digits, e.g. U+20AC.
        std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(lost[i].codePoint));
        std::string what = code;
        // The message allows that U+FFFD stood for a byte that was not valid UTF-8.
        if (lost[i].codePoint == 0xFFFD) what += " (or a byte that is no UTF-8)";
        AddAt(r_.source.AtText(lost[i].at), Severity::kError, "unencodable",
              (n == 1 ? "the character " + what + " has"
                      : std::to_string(n) + " characters from " + what + " on have") +
                  " no place in code page 1250, which the game is played in: the player sees '" +
                  std::string(n, '?') + "'");
        i += n;
    }
}

// A scrambled file is read as code page 1250 whatever it holds: Czech text
// scrambled from UTF-8 shows every letter with a diacritic as two wrong ones.
void Reader::CheckScrambledUtf8() {
    const std::string& text = r_.source.Text();
    // The conversion works on a copy, so the source text stays as read; the lost characters it
    // gathers are not reported here.
    std::string utf8 = text;
    std::vector<LostCharacter> lost;
    // A false result ends the check with no finding; only text that ConvertUtf8Source accepts is
    // reported.
    if (!ConvertUtf8Source(utf8, &lost)) return;
    std::size_t first = 0;
    while (first < text.size() && static_cast<unsigned char>(text[first]) < 0x80) ++first;
    AddAt(r_.source.AtText(first), Severity::kError, "encoding",
          "the scrambled file holds UTF-8 text, but a scrambled file is read as code page 1250: "
          "every letter with a diacritic would show as two wrong ones; unscramble it and "
          "scramble it again with vmr scramble, which converts it");
}

void Reader::WalkTopLevel() {
    std::size_t n = s_.size();
    std::size_t p = 0;
    while (p < n) {
        // The walk searches '<' and '>' only up to the last but one character.
        std::size_t lt = s_.find('<', p);
        // A '<' that is the last character cannot start a tag, so the walk ends; a '>' anywhere in
        // the remaining text is reported once as a likely broken tag.
        if (lt == std::string::npos || lt >= n - 1) {
            std::string_view rest = std::string_view(s_).substr(p);
            std::size_t gt = rest.find('>');
            if (gt != std::string_view::npos)
                Report(p + gt, Severity::kWarning, "text-outside-element",
                       "text outside any element, with '>' in it: a broken tag?");
            break;
        }
        std::string_view between = std::string_view(s_).substr(p, lt - p);
        std::size_t gtOutside = between.find('>');
        // Text between elements is ignored; only the first '>' in it draws a warning.
        if (gtOutside != std::string_view::npos)
            Report(p + gtOutside, Severity::kWarning, "text-outside-element",
                   "text outside any element, with '>' in it: a broken tag?");
        std::size_t gt = s_.find('>', lt);
        if (gt == std::string::npos || gt >= n - 1) {
            if (gt == std::string::npos) {
                // Counts every "<NewObject>" from this '<' on; these are the objects the stopped
                // load never reaches.
                std::size_t lost = CountObjectsFrom(lt);
                Report(lt, Severity::kError, "unclosed-element",
                       "'<' starts a tag that is never closed with '>': the load stops here" +
                           (lost ? ", and " + std::to_string(lost) + " object(s) after it are lost"
                                 : std::string()));
                break;
            }
        }
        // The name is everything between '<' and '>', spaces and a leading '/' included, so
        // "<NewObject id=1>" gives the name "NewObject id=1".
        std::string_view name = std::string_view(s_).substr(lt + 1, gt - lt - 1);
        std::string endTag = "</" + std::string(name) + ">";
        // The search starts at the start tag's '<', and the first match closes the element even if
        // the same name was opened again inside it.
        std::size_t close = s_.find(endTag, lt);
        if (close == std::string::npos) {
            std::size_t lost = CountObjectsFrom(gt + 1);
            std::string tail =
                lost ? ", and " + std::to_string(lost) + " object(s) after it are lost" : "";
            // For a name such as "/Foo" the searched end tag becomes "<//Foo>", which does not
            // normally occur, so a stray end tag ends up here.
            if (!name.empty() && name[0] == '/') {
                // A stray end tag at the end of the file loses nothing.
                bool rest = std::string_view(s_).substr(gt + 1).find_first_not_of(" \t\r\n") !=
                            std::string_view::npos;
                if (rest || lost)
                    Report(lt, Severity::kError, "misplaced-end-tag",
                           "end tag <" + std::string(name) +
                               "> outside the element it closes: the load stops here" + tail);
            } else if (name.find(' ') != std::string_view::npos) {
                // The extra words become part of the searched end tag, e.g. "</NewObject id=1>",
                // which nothing matches.
                Report(lt, Severity::kError, "unclosed-element",
                       "start tag <" + std::string(name) +
                           "> has extra words, so nothing closes it: the load stops here" +
                           (name.substr(0, 9) == "NewObject"
                                ? std::string(", this object") + (lost ? " and" : "") + " is lost"
                                : "") +
                           tail);
            } else {
                // A plain unclosed NewObject loses the object itself; any other tag loses its
                // value.
                std::string what = name == "NewObject" ? "this object" : "its value";
                Report(lt, Severity::kError, "unclosed-element",
                       "<" + std::string(name) + "> is never closed: the load stops here; " + what +
                           (lost ? " and " + std::to_string(lost) + " object(s) after it are lost"
                                 : " is lost"));
            }
            // Every unclosed case ends the walk, so nothing after this '<' is recorded.
            break;
        }
        std::size_t vs = gt + 1, ve = close;
        Record(name, lt, vs, ve);
        // NewObject blocks are recorded as elements in both modes, but split into properties only
        // when checking.
        if (name == "NewObject") {
            if (checking_) WalkObject(lt, vs, ve);
        } else if (checking_) {
            bool known = std::find(TopLevelTags().begin(), TopLevelTags().end(), name) !=
                         TopLevelTags().end();
            std::string_view value = std::string_view(s_).substr(vs, ve - vs);
            // Leading line breaks advance vs as well, so startPos and startCharPos point at the
            // first character of the value as the engine reads it.
            while (!value.empty() && (value.front() == '\r' || value.front() == '\n')) {
                value.remove_prefix(1);
                ++vs;
            }
            while (!value.empty() && (value.back() == '\r' || value.back() == '\n'))
                value.remove_suffix(1);
            if (!known) {
                std::string hint = ClosestName(name, TopLevelNames());
                std::size_t inside = 0;
                // Counts the object start tags inside the unknown element's value, which is
                // skipped with the element.
                for (std::size_t q = s_.find("<NewObject>", vs); q != std::string::npos && q < ve;
                     q = s_.find("<NewObject>", q + 11))
                    ++inside;
                // A near-miss name is an error when it swallows objects and a warning otherwise;
                // unknown names starting with '?' or '!' draw nothing.
                if (!hint.empty())
                    Report(lt, inside ? Severity::kError : Severity::kWarning, "tag-typo",
                           "<" + std::string(name) + "> is no known tag; did you mean <" + hint +
                               ">? (tag names are case-sensitive)");
                else if (inside)
                    Report(lt, Severity::kError, "unknown-tag",
                           "unknown element <" + std::string(name) + "> is ignored with the " +
                               std::to_string(inside) + " object(s) inside it");
                else if (!name.empty() && name[0] != '?' && name[0] != '!')
                    Report(lt, Severity::kWarning, "unknown-tag",
                           "unknown top-level element <" + std::string(name) + "> is ignored");
            } else if (name == "ScenarioStart") {
                r_.start = value;
                r_.startPos = vs;
            } else if (name == "ScenarioStartChar") {
                r_.startChar = value;
                r_.startCharPos = vs;
            } else if (name == "CoinsOnStart" || name == "MaxItems" || name == "CyklusInterval") {
                if (!ParseInt(value))
                    Report(vs, Severity::kWarning, "not-a-number",
                           "<" + std::string(name) + "> must be a whole number, not " +
                               Quote(value) + "; the default is used");
            }
        }
        // Resumes right after the end tag, so tags inside a value are never walked at the top
        // level.
        p = close + endTag.size();
    }
}

void Reader::WalkObject(std::size_t start, std::size_t vs, std::size_t ve) {
    // Kept in a deque, so references to objects already stored stay valid while more are appended.
    ObjectDef& o = r_.objects.emplace_back();
    o.start = start;
    std::size_t p = vs;
    // After a start tag without its end, its value reads as stray text: said once.
    bool afterUnclosed = false;
    // Past a <NewObject> inside the block, the properties repeat the next object's.
    bool merged = false;
    while (p < ve) {
        // A '<' past the block, or none at all (npos), is clamped to ve, so the stray-text check
        // below still covers the text up to the block's end.
        std::size_t lt = s_.find('<', p);
        if (lt > ve) lt = ve;
        std::string_view between = std::string_view(s_).substr(p, lt - p);
        std::size_t text = 0;
        while (text < between.size() && IsBlankChar(between[text])) ++text;
        // std::exchange clears afterUnclosed at every gap, so after an unclosed tag only the first
        // stray text goes unreported.
        if (text < between.size() && !std::exchange(afterUnclosed, false))
            Report(p + text, Severity::kWarning, "text-outside-element",
                   "text outside any property is ignored");
        if (lt >= ve) break;
        std::size_t gt = s_.find('>', lt);
        std::size_t nextLt = s_.find('<', lt + 1);
        // A second '<' before the '>', as in "<Name <ID>", means the first is no tag; the walk
        // goes on from the next character, and the second '<' is tried in turn.
        if (gt >= ve || (nextLt < gt)) {
            Report(lt, Severity::kError, "unclosed-element",
                   "'<' starts a tag that is not closed with '>'");
            p = lt + 1;
            continue;
        }
        std::string_view name = std::string_view(s_).substr(lt + 1, gt - lt - 1);
        if (name == "NewObject") {
            // The end tag found belongs to the next object: this one is not closed.
            Report(lt, Severity::kError, "misplaced-end-tag",
                   "the object before this <NewObject> is not closed: the two load as one "
                   "object and the second one is lost");
            // Stays set for the rest of the block and turns off duplicate warnings, since the
            // swallowed object's properties repeat names.
            merged = true;
            p = gt + 1;
            continue;
        }
        if (!name.empty() && name[0] == '/') {
            Report(lt, Severity::kError, "misplaced-end-tag",
                   "end tag <" + std::string(name) + "> without its start tag");
            p = gt + 1;
            continue;
        }
        std::string endTag = "</" + std::string(name) + ">";
        std::size_t close = s_.find(endTag, gt + 1);
        // The end tag must lie wholly inside the block; one found past ve belongs to a later
        // element and leaves this property unclosed.
        if (close == std::string::npos || close + endTag.size() > ve) {
            Report(lt, Severity::kError, "unclosed-element",
                   "<" + std::string(name) + "> is never closed: its value is lost");
            afterUnclosed = true;
            p = gt + 1;
            continue;
        }
        PropertyDef prop;
        prop.name = name;
        prop.tag = lt;
        // Trims CR, LF and space at both ends but keeps tabs; valueStart moves with the trimming.
        std::size_t a = gt + 1, b = close;
        while (a < b && (s_[a] == '\r' || s_[a] == '\n' || s_[a] == ' ')) ++a;
        while (b > a && (s_[b - 1] == '\r' || s_[b - 1] == '\n' || s_[b - 1] == ' ')) --b;
        prop.valueStart = a;
        prop.value = std::string_view(s_).substr(a, b - a);
        // Another property's start tag inside the value: its end tag is misplaced.
        for (std::size_t q = s_.find('<', gt + 1); q < close; q = s_.find('<', q + 1)) {
            std::size_t qe = s_.find('>', q);
            // An inner '>' at or beyond the end tag ends the scan.
            if (qe >= close) break;
            std::string_view inner = std::string_view(s_).substr(q + 1, qe - q - 1);
            if (FindPropertySchema(inner)) {
                Report(q, Severity::kWarning, "misplaced-end-tag",
                       "<" + std::string(inner) + "> inside <" + std::string(name) + ">: is </" +
                           std::string(name) + "> in the wrong place?");
                break;
            }
        }
        // Duplicates are still stored after the first, so Get and Value keep returning the first
        // one.
        if (!merged && o.Get(name))
            Report(lt, Severity::kWarning, "duplicate-property",
                   "property <" + std::string(name) +
                       "> is given twice in this object; only the first counts");
        o.props.push_back(prop);
        p = close + endTag.size();
    }
    std::string_view type = o.Value("Type");
    // Kind and ID come from the first Type and ID; without an ID, idPos is the <NewObject> itself
    // and NameObjects names the object later.
    o.kind = KindFromType(ToLower(type));
    o.id = o.Value("ID");
    if (const PropertyDef* idp = o.Get("ID"))
        o.idPos = idp->valueStart;
    else
        o.idPos = start;
    // Only the exact, case-sensitive ID "GlobalActions" marks the global object.
    o.global = o.id == "GlobalActions";
}

}  // namespace

std::unique_ptr<ScenarioRead> ReadScenario(std::string fileBytes, ReadMode mode) {
    // The bytes move into the ScenarioRead before the walk, so the result owns the text that every
    // recorded view points into.
    auto read = std::make_unique<ScenarioRead>(std::move(fileBytes));
    Reader(*read, mode).Run();
    return read;
}

}  // namespace ostrimar
