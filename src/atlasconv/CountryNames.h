#pragma once

#include <QString>

namespace ortolan {

// English and German name of an ISO country code from ICU's locale data;
// the code itself when ICU does not know it.
QString CountryNameEnglish(const QString& code);
QString CountryNameGerman(const QString& code);

} // namespace ortolan
