#pragma once

#include "CliArgs.h"

#include "core/CanonicalDate.h"

namespace ortolan::cli {

// The date and zone of the command line: the canonical forms.
inline std::optional<tDateParts> ParseCliDate(const QString& text) { return ParseCanonicalDate(text); }
inline std::optional<int> ParseCliZone(const QString& text) { return ParseCanonicalZone(text); }

} // namespace ortolan::cli
