// The edge between engine text (cp1250 bytes) and Qt's strings.
#pragma once

#include <QString>
#include <string>
#include <string_view>

#include "scenario/cp1250.h"

namespace ostrimar::qt {

inline QString ToQt(std::string_view cp) {
    return QString::fromUtf8(Cp1250ToUtf8(cp));
}

inline std::string FromQt(const QString& text) {
    return Utf8ToCp1250(text.toUtf8().toStdString());
}

}  // namespace ostrimar::qt
