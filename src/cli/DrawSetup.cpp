/*
 * Holds the option helpers shared by the drawing commands. These cover the value options that
 * choose what to draw, the "--aspects" list, and one chart computed from prefixed options together
 * with its display name.
 */
#include "DrawSetup.h"

namespace ortolan::cli {

std::set<QString> DrawValueOptions() {
    return {"aspects", "name", "partner-name", "view", "o"};
}

tAspectSwitches ReadAspectSwitches(const tCliArgs& args) {
    tAspectSwitches s;
    // Without "--aspects", only the four main aspect families are switched on.
    if (!args.Has(QStringLiteral("aspects"))) {
        s.aspects = {true, true, true, true};
        return s;
    }
    const QString value = args.Value(QStringLiteral("aspects"));
    // Each comma-separated item switches on one family on top of the struct's defaults. For
    // example, "24,5" sets aspects[0] and harmonics[0]. An empty value switches nothing on.
    for (const QString& item : value.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString t = item.trimmed();
        if (t == QLatin1String("24")) s.aspects[0] = true;
        else if (t == QLatin1String("8")) s.aspects[1] = true;
        else if (t == QLatin1String("3")) s.aspects[2] = true;
        else if (t == QLatin1String("6")) s.aspects[3] = true;
        else if (t == QLatin1String("5")) s.harmonics[0] = true;
        else if (t == QLatin1String("7")) s.harmonics[1] = true;
        else if (t == QLatin1String("9")) s.harmonics[2] = true;
        else
            throw tUsageError(QStringLiteral("--aspects '%1': '%2' is not one of 24, 8, 3, 6, 5, 7, 9").arg(value, t));
    }
    return s;
}

tCliChart ComputeCliChart(const tCliArgs& args, const QString& prefix) {
    tCliChart c;
    c.options = ReadChartOptions(args, prefix);
    c.computed = ComputeChart(c.options.instant.jdUt, c.options.place, c.options.settings, c.options.instant.timeUnknown);
    // The prefix picks the name option as well: "partner-" reads "partner-name".
    c.name = args.Value(prefix + "name");
    return c;
}

} // namespace ortolan::cli
