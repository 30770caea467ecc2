// A generated scenario for the benchmarks: locations, items, creatures and
// plain objects in turn, about 500 bytes each (20,000 objects make 10 MB), in
// code page 1250 as a game is (the text here is UTF-8, which the engine would
// convert at every load).
#pragma once

#include <string>

#include "scenario/cp1250.h"

namespace ostrimar::bench {

inline std::string GenerateScenario(int objects) {
    std::string s =
        "<?xml version=\"1.0\"?>\r\n<vemra>\r\n<ScenarioStart>misto0</ScenarioStart>\r\n";
    for (int i = 0; i < objects; ++i) {
        std::string id = std::to_string(i);
        switch (i % 4) {
            case 0:
                s += "<NewObject><ID>misto" + id + "</ID><Type>okno</Type><Name>Místo " + id +
                     "</Name>#<PathsOnStart>misto" + std::to_string(i + 4) + "#misto" +
                     std::to_string(i > 4 ? i - 4 : 0) + "</PathsOnStart>#<ItemsOnStart>vec" +
                     std::to_string(i + 1) + "#tvor" + std::to_string(i + 2) + "</ItemsOnStart>#";
                break;
            case 1:
                s += "<NewObject><ID>vec" + id + "</ID><Type>predmet</Type><Name>Věc " + id +
                     "</Name>#<Price>12</Price>#";
                break;
            case 2:
                s += "<NewObject><ID>tvor" + id + "</ID><Type>bytost</Type><Name>Tvor " + id +
                     "</Name>#<AttributesOnStart>STR12,DEX10,HPT30,MHP30</AttributesOnStart>#";
                break;
            default:
                s += "<NewObject><ID>osoba" + id + "</ID><Type>objekt</Type><Name>Osoba " + id +
                     "</Name>#";
                break;
        }
        s += "<Look>[P01=1] Popis objektu, který se mění podle přepínače.#"
             "[ELSE] Obyčejný popis objektu; nic zvláštního tu není.#"
             "Další řádek textu, aby objekt měl zhruba pět set bajtů.#"
             "[FIRST] Když se na to díváš poprvé, všimneš si drobností, které ti později "
             "už nepřijdou zajímavé.</Look>#"
             "<Use>SET(C01,+1); Použil jsi to.</Use></NewObject>\r\n";
    }
    s += "</vemra>\r\n";
    return Utf8ToCp1250(s);
}

}  // namespace ostrimar::bench
