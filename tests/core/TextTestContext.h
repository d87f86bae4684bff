#pragma once

#include "core/Clock.h"
#include "core/FormatSettings.h"

#include <QDateTime>
#include <QLocale>
#include <QTimeZone>

namespace ortolan::test {

// 15 June 2025, 10:20:30 UTC: "today" and "now" of the text tests.
inline const tFixedClock& TextTestClock() {
    static const tFixedClock clock(
        QDateTime(QDate(2025, 6, 15), QTime(10, 20, 30), QTimeZone::utc()));
    return clock;
}

// A context with an explicit locale and short date pattern, never the
// machine's own.
inline tTextContext TextContext(QLocale::Language language, QLocale::Territory territory,
                                const QString& shortDatePattern) {
    tTextContext ctx;
    ctx.fs = AdjustedFormatSettings(QLocale(language, territory), shortDatePattern);
    ctx.clock = &TextTestClock();
    return ctx;
}

inline tTextContext GermanContext() {
    return TextContext(QLocale::German, QLocale::Germany, QStringLiteral("dd.MM.yy"));
}

inline tTextContext UsContext() {
    return TextContext(QLocale::English, QLocale::UnitedStates, QStringLiteral("M/d/yy"));
}

} // namespace ortolan::test
