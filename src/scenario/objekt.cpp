/*
 * Holds an object's properties as a view into a text buffer that textOwner_ keeps alive, and reads
 * tagged values from that text on demand. A value asked for again is cached in a Definition that
 * ShareDefinition lets copies share. The kind is cached as well, and every setter of the text
 * drops both caches. Prices, action marks and type filters build on these lookups, and windows and
 * menu items fill their lists from start properties.
 */
#include "scenario/objekt.h"

#include <array>
#include <cmath>

#include "scenario/engine_context.h"
#include "scenario/scenario.h"
#include "scenario/strutil.h"
#include "scenario/tagged.h"

namespace ostrimar {
namespace {

constexpr std::array<std::string_view, 12> kKindWords = {
    "",        "objekt", "okno",   "predmet", "zbran",    "vybaveni",
    "postava", "bytost", "kouzlo", "vliv",    "menuitem", "other"};

}  // namespace

std::string_view KindWord(int kind) {
    return kind >= 0 && kind < static_cast<int>(kKindWords.size()) ? kKindWords[kind] : "other";
}

int KindFromType(std::string_view lowerType) {
    for (int k = 1; k <= kKindMenuItem; ++k)
        if (kKindWords[k] == lowerType) return k;
    return kKindOther;
}

// In the default rounding mode, halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
std::int64_t RoundHalfEven(double x) {
    return static_cast<std::int64_t>(std::nearbyint(x));
}

std::vector<std::string> TObjekt::Properties() const {
    return SplitLines(propertyText_);
}

void TObjekt::SetProperties(const std::vector<std::string>& lines) {
    auto text = std::make_shared<const std::string>(JoinLines(lines));
    // Moving a shared_ptr leaves the string in place, so the view taken just before it stays
    // valid.
    propertyText_ = *text;
    textOwner_ = std::move(text);
    ForgetDecoded();
}

void TObjekt::SetPropertiesFromText(std::string_view text) {
    // The same as joining the lines the text splits into, without the copies.
    std::string joined;
    joined.reserve(text.size() + text.size() / 16 + 2);
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        // CR, LF and CR LF each become one CR LF.
        if (c == '\r' || c == '\n') {
            joined += "\r\n";
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            joined.push_back(c);
        }
    }
    // A last line without a break gets one too, as joined lines end: "a\nb" gives "a\r\nb\r\n".
    if (!text.empty() && text.back() != '\r' && text.back() != '\n') joined += "\r\n";
    auto owner = std::make_shared<const std::string>(std::move(joined));
    propertyText_ = *owner;
    textOwner_ = std::move(owner);
    ForgetDecoded();
}

void TObjekt::SetPropertiesShared(std::shared_ptr<const std::string> buffer,
                                  std::string_view text) {
    // textOwner_ is what keeps the viewed characters alive, so text has to lie within buffer.
    textOwner_ = std::move(buffer);
    propertyText_ = text;
    ForgetDecoded();
}

void TObjekt::ShareDefinition(const TObjekt& source) {
    // Building the source's cache first means both objects hold the same Definition, so a value
    // either one reads is cached for both.
    source.Decoded();
    textOwner_ = source.textOwner_;
    propertyText_ = source.propertyText_;
    definition_ = source.definition_;
    kind_ = source.kind_;
}

void TObjekt::ForgetDecoded() {
    definition_.reset();
    askedOnce_ = 0;
    kind_ = -1;
}

TObjekt::Definition& TObjekt::Decoded() const {
    if (!definition_) definition_ = std::make_shared<Definition>();
    return *definition_;
}

const std::string& TObjekt::GetName() {
    if (DisplayName.empty()) DisplayName = GetProperty("Name");
    return DisplayName;
}

void TObjekt::SetName(const std::string& text) {
    DisplayName = text.empty() ? GetProperty("Name") : text;
}

namespace {

// A value read from the loaded scenario's buffer has single CRs for line
// breaks; callers get the CR LF of joined lines either way.
std::string WithCrLf(std::string_view value) {
    // Most values are one line: copied whole, not character by character.
    std::size_t cr = value.find('\r');
    if (cr == std::string_view::npos) return std::string(value);
    std::string out;
    out.reserve(value.size() + value.size() / 16 + 1);
    std::size_t from = 0;
    // Each CR gets an LF after it unless one already follows: "a\rb" gives "a\r\nb", "a\r\nb"
    // stays as it is, and a final "a\r" gives "a\r\n".
    for (; cr != std::string_view::npos; cr = value.find('\r', cr + 1)) {
        out.append(value, from, cr + 1 - from);
        from = cr + 1;
        if (from == value.size() || value[from] != '\n') out.push_back('\n');
    }
    out.append(value, from);
    return out;
}

}  // namespace

std::string TObjekt::GetProperty(std::string_view tag) const {
    std::string_view view;
    bool looked = false;
    if (!definition_) {
        // The first ask of a tag whose hash bit is still unset scans the text without building a
        // cache. A later ask of that tag, or of any tag with the same bit, builds the Definition
        // and keeps the value. Tags read only once never fill the map.
        const std::uint64_t bit = std::uint64_t{1} << (std::hash<std::string_view>{}(tag)&63);
        if (!(askedOnce_ & bit)) {
            askedOnce_ |= bit;
            view = GetTagView(PropertyText(), tag);
            looked = true;
        }
    }
    if (!looked) {
        Definition& definition = Decoded();
        auto found = definition.values.find(std::string(tag));
        if (found == definition.values.end())
            found =
                definition.values.emplace(std::string(tag), GetTagView(PropertyText(), tag)).first;
        view = found->second;
    }
    std::string value = WithCrLf(view);
    // Only an empty value falls back: Name to the Id, Name2p and Name4p to the display name, and
    // Type to "unknown"; other tags stay empty.
    if (!value.empty()) return value;
    if (tag == "Name") return Id;
    if (tag == "Name2p" || tag == "Name4p") {
        // The display name without touching the cache of a const object.
        return DisplayName.empty() ? GetProperty("Name") : DisplayName;
    }
    if (tag == "Type") return "unknown";
    return value;
}

std::vector<std::string> TObjekt::GetPropertyLines(std::string_view tag) const {
    return SplitLines(GetTagView(PropertyText(), tag));
}

int TObjekt::GetKind() const {
    if (kind_ < 0) kind_ = KindFromType(ToLower(GetProperty("Type")));
    return kind_;
}

bool TObjekt::IsOfKind(KindSet set) const {
    if (set & Kinds({kKindAny})) return true;
    int kind = GetKind();
    if (set & (1u << kind)) return true;
    // Besides its own kind, a set asking for predmet also takes zbran and vybaveni, and a set
    // asking for bytost also takes postava.
    if ((set & Kinds({kKindPredmet})) && (kind == kKindZbran || kind == kKindVybaveni)) return true;
    if ((set & Kinds({kKindBytost})) && kind == kKindPostava) return true;
    return false;
}

int TObjekt::GetPrice(bool buying) const {
    double x = ParseIntOr(GetProperty("Price"), 0);
    const TOkno* shop = nullptr;
    ObjPtr here;
    if (engine_) {
        here = engine_->Scenario().CurrentLocation();
        shop = dynamic_cast<const TOkno*>(here.get());
    }
    // This applies only in a TOkno with Shopping above 0. Price 100 at Shopping 150 costs 150 to
    // buy and 120 to sell; Price 5 at Shopping 50 gives 2.5, which rounds to 2.
    if (shop && shop->Shopping > 0) {
        x = static_cast<double>(shop->Shopping) * x / 100.0;
        if (!buying) x *= 0.8;
    }
    return static_cast<int>(RoundHalfEven(x));
}

bool TObjekt::MarkUsed(std::string_view action) {
    // Marks are kept in upper case, so the check ignores case: "look" and "LOOK" are one mark.
    std::string mark = "<" + ToUpper(action) + ">";
    if (RunMarks.find(mark) != std::string::npos) return false;
    RunMarks += mark;
    return true;
}

void TObjekt::UnmarkUsed(std::string_view action) {
    std::string mark = "<" + ToUpper(action) + ">";
    if (auto pos = RunMarks.find(mark); pos != std::string::npos) RunMarks.erase(pos, mark.size());
}

bool TObjekt::MatchesType(std::string_view filter) const {
    std::string f = ToLower(filter);
    // Empty words are skipped, since find would match them anywhere.
    if (f.empty()) return true;
    for (const std::string& word :
         {GetProperty("Type"), GetProperty("SubType"), GetProperty("SubType2"), Id}) {
        std::string w = ToLower(word);
        // Each of Type, SubType, SubType2 and Id is looked for inside the filter, all in lower
        // case: filter "zbran predmet" matches Type "Zbran".
        if (!w.empty() && f.find(w) != std::string::npos) return true;
    }
    return false;
}

void TObjekt::RunAction(const std::string& action, bool clearText) {
    if (!engine_) return;
    // A script may empty the registry; keep this object alive until the run ends.
    auto self = shared_from_this();
    engine_->RunScript(*this, action, clearText);
}

void TObjekt::DoAction(const std::string& action) {
    if (engine_) engine_->DoStandardAction(*this, action);
}

void TObjekt::InitFromProperties() {
    DisplayName = GetProperty("Name");
}

void TOkno::InitFromProperties() {
    TObjekt::InitFromProperties();
    Paths = GetPropertyLines("PathsOnStart");
    Items = GetPropertyLines("ItemsOnStart");
    Shopping = ParseIntOr(GetProperty("Shopping"), 0);
}

void TOkno::RemoveItem(std::string_view id) {
    if (int i = IndexOfId(Items, id); i >= 0) Items.erase(Items.begin() + i);
}

void TMenuPol::InitFromProperties() {
    TObjekt::InitFromProperties();
    // Only SubType menu fills Items from ItemsOnStart; while Items holds no list, AddItem and
    // RemoveItem return at once.
    if (ToLower(GetProperty("SubType")) == "menu") Items = GetPropertyLines("ItemsOnStart");
}

void TMenuPol::AddItem(std::string_view id, std::string_view position) {
    if (!Items || ContainsId(*Items, id)) return;
    int count = static_cast<int>(Items->size());
    int p = ParseIntOr(position, 1);
    if (p < 0) {
        // A negative position counts from the end: -1 with 3 items gives 3, so the ID goes before
        // the last item, and -5 gives 1, the front. A position of 0 or one past the end appends,
        // and an ID already listed is not added again.
        p = p + count + 1;
        if (p <= 0) p = 1;
    }
    if (p > count) p = 0;
    if (p == 0)
        Items->emplace_back(id);
    else
        Items->insert(Items->begin() + (p - 1), std::string(id));
}

void TMenuPol::RemoveItem(std::string_view id, bool all) {
    if (!Items) return;
    int i = IndexOfId(*Items, id);
    if (i < 0) return;
    Items->erase(Items->begin() + i);
    if (!all) return;
    while ((i = IndexOfId(*Items, id)) >= 0) Items->erase(Items->begin() + i);
}

}  // namespace ostrimar
