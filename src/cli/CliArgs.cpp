#include "CliArgs.h"

namespace ortolan::cli {

tCliArgs::tCliArgs(const QStringList& args, const std::set<QString>& valueOptions,
                   const std::set<QString>& flags) {
    for (int i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        const bool shortOption = arg.size() == 2 && arg[0] == QLatin1Char('-') && arg[1].isLetter();
        if (!arg.startsWith(QLatin1String("--")) && !shortOption) {
            positional_ << arg;
            continue;
        }
        QString name = arg.mid(shortOption ? 1 : 2);
        QString value;
        bool inlineValue = false;
        if (const int eq = name.indexOf(QLatin1Char('=')); eq >= 0) {
            value = name.mid(eq + 1);
            name = name.left(eq);
            inlineValue = true;
        }
        if (valueOptions.count(name)) {
            if (!inlineValue) {
                if (i + 1 >= args.size())
                    throw tUsageError(QStringLiteral("option --%1 needs a value").arg(name));
                value = args[++i];
            }
            values_[name] = value;
        } else if (flags.count(name) && !inlineValue) {
            values_[name] = QStringLiteral("1");
        } else {
            throw tUsageError(QStringLiteral("unknown option %1").arg(arg));
        }
    }
}

QString tCliArgs::Value(const QString& name, const QString& fallback) const {
    return values_.value(name, fallback);
}

QString tCliArgs::Required(const QString& name) const {
    if (!Has(name))
        throw tUsageError(QStringLiteral("option --%1 is required").arg(name));
    return values_.value(name);
}

} // namespace ortolan::cli
