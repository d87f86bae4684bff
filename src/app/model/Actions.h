#pragma once

#include "core/IniFile.h"

#include <QString>

#include <array>

namespace ortolan {

class tLangData;

// One of the eight shortcut actions: a caption and a list request.
struct tActionRecord {
    QString text;
    QString key;       // the language key (")]1") of a default caption: stored as the key, so it follows the language
    int b = 0;         // position in the natal-body list
    int t = 0;         // position in the moving-body list
    int m = 0;         // position in the midpoint list
    int a = -1;        // 0 chart, 1 list, 2 cycle list, -1 free
    bool sb = false;   // short output
};
using tActions = std::array<tActionRecord, 8>;

// Stored numbers of the preferences file to list positions and back; the
// stored numbers stay put when list items are added.
int NatalPositionOfStored(int stored);
int StoredOfNatalPosition(int position);
int TransitPositionOfStored(int stored);
int StoredOfTransitPosition(int position);

// The value of "Action" + k when the key is absent.
QString DefaultActionValue(int k);

// Reads one stored value ("text, -, b, t, m, a, sb"); an empty value is a
// free action. The numbers are read from the end, so the text may hold
// commas. Returns false for a value that is not well formed.
bool ParseAction(const QString& value, const tLangData& lang, tActionRecord& action);
// The stored value of an action; empty for a free one.
QString ActionValue(const tActionRecord& action);

// Reads section "Actions" (defaults for absent keys). Reading stops at the
// first malformed value, as the actions must be well formed.
tActions LoadActions(const tIniFile& ini, const tLangData& lang);
void SaveActions(tIniFile& ini, const tActions& actions);

} // namespace ortolan
