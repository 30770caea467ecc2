// Game objects: an ID, the property lines the scenario gave it, the marks of
// scripts already run on it, and a cached display name.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace ostrimar {

class EngineContext;
class TBytost;

// Kind codes from the Type property.
enum Kind : int {
    kKindAny = 0,
    kKindObjekt = 1,
    kKindOkno = 2,
    kKindPredmet = 3,
    kKindZbran = 4,
    kKindVybaveni = 5,
    kKindPostava = 6,
    kKindBytost = 7,
    kKindKouzlo = 8,
    kKindVliv = 9,
    kKindMenuItem = 10,
    kKindOther = 11,
};

// A set of kind codes, 16 bits wide.
using KindSet = std::uint16_t;
constexpr KindSet Kinds(std::initializer_list<int> codes) {
    KindSet set = 0;
    for (int c : codes) set = static_cast<KindSet>(set | (1u << c));
    return set;
}

// The kind word of a code ("okno", ...), "other" for kind 11.
std::string_view KindWord(int kind);
// The code of a lower-cased Type text; 11 when it names no kind.
int KindFromType(std::string_view lowerType);

class TObjekt : public std::enable_shared_from_this<TObjekt> {
  public:
    explicit TObjekt(EngineContext* engine = nullptr) : engine_(engine) {}
    virtual ~TObjekt() = default;
    TObjekt(const TObjekt&) = default;
    TObjekt& operator=(const TObjekt&) = delete;

    std::string Id;
    std::string RunMarks;
    std::string DisplayName;

    // The property lines.
    std::vector<std::string> Properties() const;
    void SetProperties(const std::vector<std::string>& lines);
    // The lines of a text with line breaks (CR LF, CR or LF).
    void SetPropertiesFromText(std::string_view text);
    // Lines inside a buffer shared by many objects (the loaded scenario text,
    // where line breaks are single CRs); the object keeps the buffer alive.
    void SetPropertiesShared(std::shared_ptr<const std::string> buffer, std::string_view text);
    // Takes the definition of `source`: its property text and what was
    // decoded of it, shared rather than copied (a fight's combatant, an
    // influence's instance). New properties later are this object's own.
    void ShareDefinition(const TObjekt& source);
    // The property lines joined, kept so that a lookup does not rebuild them.
    // Lines end with CR LF, or with a single CR inside the scenario buffer;
    // property values always come out with CR LF.
    std::string_view PropertyText() const { return propertyText_; }

    const std::string& GetId() const { return Id; }
    const std::string& GetName();
    void SetName(const std::string& text);
    std::string GetProperty(std::string_view tag) const;
    // The lines of a list-valued property (one ID per line).
    std::vector<std::string> GetPropertyLines(std::string_view tag) const;
    int GetKind() const;
    bool IsOfKind(KindSet set) const;
    int GetPrice(bool buying) const;
    bool MarkUsed(std::string_view action);
    void UnmarkUsed(std::string_view action);
    bool MatchesType(std::string_view filter) const;

    // Runs the script held in the property named by `action`.
    void RunAction(const std::string& action, bool clearText);
    // The standard actions (the session's actions.cpp); any other name runs
    // the property of that name.
    virtual void DoAction(const std::string& action);

    virtual void InitFromProperties();

    EngineContext* GetEngine() const { return engine_; }

  protected:
    EngineContext* engine_;

  private:
    // The property text decoded as it is asked: a tag asked for a second
    // time is looked up once more and kept (most tags are read only once,
    // when the object is made), the kind is read once. Shared by the copies
    // of an object (a combatant and its creature), since they share the text.
    struct Definition {
        std::unordered_map<std::string, std::string_view> values;
    };
    Definition& Decoded() const;
    void ForgetDecoded();

    std::shared_ptr<const std::string> textOwner_;
    std::string_view propertyText_;
    mutable std::shared_ptr<Definition> definition_;
    // The tags asked for before there was a table, one bit per hash.
    mutable std::uint64_t askedOnce_ = 0;
    mutable int kind_ = -1;
};

using ObjPtr = std::shared_ptr<TObjekt>;

// Location.
class TOkno : public TObjekt {
  public:
    using TObjekt::TObjekt;
    std::vector<std::string> Paths;
    std::vector<std::string> Items;
    std::int32_t Shopping = 0;

    void InitFromProperties() override;
    void RemoveItem(std::string_view id);
};

// Menu item; a scenario menu when its SubType is "menu".
class TMenuPol : public TObjekt {
  public:
    using TObjekt::TObjekt;
    std::optional<std::vector<std::string>> Items;

    void InitFromProperties() override;
    bool IsSubmenu() const { return Items.has_value(); }
    void AddItem(std::string_view id, std::string_view position);
    void RemoveItem(std::string_view id, bool all);
};

// Rounds to the nearest integer, exact halves to the even neighbour.
std::int64_t RoundHalfEven(double x);

}  // namespace ostrimar
