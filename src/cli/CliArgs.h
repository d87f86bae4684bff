#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

#include <set>
#include <stdexcept>

namespace ortolan::cli {

// A usage error: the message goes to stderr and the tool exits with 2.
class tUsageError : public std::runtime_error {
public:
    explicit tUsageError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

// The output could not be written (a full disk, a closed pipe): the message
// goes to stderr and the tool exits with 1.
class tOutputError : public std::runtime_error {
public:
    explicit tOutputError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

// The longest piece of an argument an error message repeats: a name of
// 100,000 characters must not flood the terminal.
inline constexpr qsizetype kQuotedArgumentLength = 40;

// text as an error message quotes it: unchanged up to kQuotedArgumentLength
// characters, else its start and end joined by "...".
QString Quoted(const QString& text);

// message with every over-long argument of args (and the absolute path it
// names) shortened as Quoted does: the last guard before an error is printed.
QString ShortenArguments(QString message, const QStringList& args);

// Command-line options of one command: "--name value", "--name=value" and
// bare flags. A value may start with "-" ("--tz -3:30").
class tCliArgs {
public:
    // valueOptions take a value, flags do not; optionalValues take
    // "--name=value" or the next argument unless it starts with '-', else
    // stand alone with an empty value. Anything else is an error.
    tCliArgs(const QStringList& args, const std::set<QString>& valueOptions,
             const std::set<QString>& flags, const std::set<QString>& optionalValues = {});

    bool Has(const QString& name) const { return values_.contains(name); }
    QString Value(const QString& name, const QString& fallback = QString()) const;
    QString Required(const QString& name) const;
    const QStringList& Positional() const { return positional_; }

private:
    QMap<QString, QString> values_;
    QStringList positional_;
};

} // namespace ortolan::cli
