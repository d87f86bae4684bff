/*
 * Splits a command's arguments into named option values and positional arguments, and shortens
 * over-long arguments before an error message repeats them. The constructor fills the value map in
 * one pass; Has, Value and Required then only read it. Quoted cuts one text, and ShortenArguments
 * applies it to every long argument form found in a message.
 */
#include "CliArgs.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace ortolan::cli {

tCliArgs::tCliArgs(const QStringList& args, const std::set<QString>& valueOptions,
                   const std::set<QString>& flags, const std::set<QString>& optionalValues) {
    // An argument is an option when it starts with "--" or is a two-character "-x" with a letter;
    // anything else, such as "-" alone or "-3:30", is positional.
    for (int i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        const bool shortOption = arg.size() == 2 && arg[0] == QLatin1Char('-') && arg[1].isLetter();
        if (!arg.startsWith(QLatin1String("--")) && !shortOption) {
            positional_ << arg;
            continue;
        }
        // A short option keeps only its letter, so "-o" and "--o" look up the same name "o".
        QString name = arg.mid(shortOption ? 1 : 2);
        QString value;
        bool inlineValue = false;
        // The split is at the first '=', so in "--note=a=b" the value keeps its own '='.
        if (const int eq = name.indexOf(QLatin1Char('=')); eq >= 0) {
            value = name.mid(eq + 1);
            name = name.left(eq);
            inlineValue = true;
        }
        if (valueOptions.count(name)) {
            if (!inlineValue) {
                // The next argument is taken whatever it starts with, which is how "--tz -3:30"
                // gets its value.
                if (i + 1 >= args.size())
                    throw tUsageError(QStringLiteral("option --%1 needs a value").arg(name));
                value = args[++i];
            }
            // A repeated option keeps its last value.
            values_[name] = value;
        } else if (optionalValues.count(name)) {
            // Without '=' the next argument is taken only when it does not start with '-', so in
            // "--csv -x" --csv stays empty and -x is read as its own option.
            if (!inlineValue && i + 1 < args.size() && !args[i + 1].startsWith(QLatin1Char('-')))
                value = args[++i];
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

QString Quoted(const QString& text) {
    if (text.size() <= kQuotedArgumentLength)
        return text;
    // The end of a path names the file, so both ends are kept.
    const qsizetype head = (kQuotedArgumentLength - 3) / 2;
    const qsizetype tail = kQuotedArgumentLength - 3 - head;
    return text.left(head) + QStringLiteral("...") + text.right(tail);
}

QString ShortenArguments(QString message, const QStringList& args) {
    QStringList longOnes;
    for (const QString& arg : args) {
        QString value = arg;
        // For "--name=value" only the value is matched, as a message quotes values, not whole
        // arguments.
        if (arg.startsWith(QLatin1String("--")) && arg.contains(QLatin1Char('=')))
            value = arg.mid(arg.indexOf(QLatin1Char('=')) + 1);
        if (value.size() <= kQuotedArgumentLength)
            continue;
        // Each long value is also matched in upper and lower case, trimmed, and as the absolute
        // path it names, since a message may carry any of these forms.
        longOnes << value << value.toUpper() << value.toLower() << value.trimmed()
                 << QDir::fromNativeSeparators(QFileInfo(value).absoluteFilePath());
    }
    // The longest first, so that no shorter form cuts a longer one apart.
    std::sort(longOnes.begin(), longOnes.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
    for (const QString& text : longOnes)
        if (text.size() > kQuotedArgumentLength)
            message.replace(text, Quoted(text));
    return message;
}

} // namespace ortolan::cli
