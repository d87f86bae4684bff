#pragma once

#include "CliArgs.h"
#include "CliSession.h"

#include "atlas/PlaceRecord.h"
#include "atlas/ZoneEvaluation.h"

#include <cstdio>

namespace ortolan::cli {

// ortolan-cli atlas COUNTRY NAME [--json] [--atlas DIR]
int RunAtlasCommand(const tCliEnvironment& env, const QStringList& rawArgs, FILE* out);

// ortolan-cli zone CODE --date D.M.Y --time H:MM [--overlap yes|no] [--json] [--atlas DIR]
int RunZoneCommand(const tCliEnvironment& env, const QStringList& rawArgs, FILE* out);

// The atlas folder: --atlas, else the one of settings/dirs.ini.
QString CliAtlasDir(const tCliEnvironment& env, const tCliArgs& args);

// The first place of COUNTRY matching NAME and the zone text in force at the
// local date and time (canonical forms). A moment in the repeated hour needs
// `overlap` ("yes" or "no"); throws tUsageError otherwise or when nothing is found.
struct tPlaceZone {
    tPlaceRecord place;
    QString zoneText;
    QString dst;       // daylight saving in force: "0", "1", "2" or "0:30"
    QString zoneName;  // the zone's name at that moment ("CEST")
    QString note;      // a time in the skipped hour says so
    QString zoneCode;  // the atlas zone file
};
tPlaceZone LookUpPlaceZone(const QString& atlasDir, const QString& country, const QString& name,
                           const QString& date, const QString& time, const QString& overlap);

QString AtlasHelpText();

} // namespace ortolan::cli
