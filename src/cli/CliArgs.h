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

// Command-line options of one command: "--name value", "--name=value" and
// bare flags. A value may start with "-" ("--tz -3:30").
class tCliArgs {
public:
    // valueOptions take a value, flags do not; anything else is an error.
    tCliArgs(const QStringList& args, const std::set<QString>& valueOptions,
             const std::set<QString>& flags);

    bool Has(const QString& name) const { return values_.contains(name); }
    QString Value(const QString& name, const QString& fallback = QString()) const;
    QString Required(const QString& name) const;
    const QStringList& Positional() const { return positional_; }

private:
    QMap<QString, QString> values_;
    QStringList positional_;
};

} // namespace ortolan::cli
