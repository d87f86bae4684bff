#pragma once

#include <QString>

#include <stdexcept>

namespace ortolan {

// A malformed number in a text that should have been validated before
// (zone texts, position texts, chart file fields).
class tConversionError : public std::runtime_error {
public:
    explicit tConversionError(const QString& text)
        : std::runtime_error(("'" + text + "' is not a valid value").toStdString()) {}
};

} // namespace ortolan
