#pragma once

#include "TransitRequest.h"

namespace ortolan {

// The date field of a result line: the shown date (padded, with or without
// weekday) and a blank, "$" in front when asked, the shown time "hh:mm "
// when asked, on the request's clock (ShownTimeOf). `year` is the shown year
// of the instant.
struct tDateField {
    QString text;
    int year = 0;
};
tDateField ListDateField(const tTextContext& ctx, const tTransitRequest& r, double jdUt, bool weekday,
                         bool withTime, bool dollar);

} // namespace ortolan
