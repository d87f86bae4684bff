/*
 * Gives English and German country names for country codes from ICU, falling back to the
 * upper-cased code when ICU has none.
 */
#include "CountryNames.h"

#include <unicode/uloc.h>

namespace ortolan {

namespace {

QString DisplayCountry(const QString& code, const char* language)
{
    // The "und" language leaves only the region, so ICU returns the country's name; a default-data
    // warning counts as no name.
    const QByteArray locale = "und_" + code.toUpper().toLatin1();
    UChar buffer[256];
    UErrorCode status = U_ZERO_ERROR;
    const int32_t n = uloc_getDisplayCountry(locale.constData(), language, buffer, 256, &status);
    if (U_FAILURE(status) || n <= 0 || status == U_USING_DEFAULT_WARNING)
        return code.toUpper();
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(buffer), n);
}

} // namespace

QString CountryNameEnglish(const QString& code)
{
    return DisplayCountry(code, "en");
}

QString CountryNameGerman(const QString& code)
{
    return DisplayCountry(code, "de");
}

} // namespace ortolan
