#pragma once

#include "TransitRequest.h"

namespace ortolan {

// The date field of a result line: the local date (padded, with or without
// weekday) and a blank, "$" in front when asked, the local time "hh:mm "
// when asked. `year` is the local year of the instant.
struct tDateField {
    QString text;
    int year = 0;
};
tDateField ListDateField(const tTextContext& ctx, double jdUt, double dTZ, double glon,
                         int gregflag, bool weekday, bool withTime, bool dollar);

} // namespace ortolan
