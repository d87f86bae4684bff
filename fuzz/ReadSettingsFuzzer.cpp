// Feeds arbitrary bytes to the readers of the program's own text files: as a
// preferences file (its values and the shortcut actions) and as a language
// file and language index:
//   read_settings_fuzzer -max_total_time=60 corpus/
#include "app/model/Actions.h"
#include "app/model/Languages.h"
#include "app/model/Preferences.h"

#include "core/Codepage.h"
#include "core/IniFile.h"
#include "core/Lang.h"
#include "analysis/Weights.h"

#include <QByteArray>
#include <QLocale>

#include <cstddef>
#include <cstdint>

namespace {

using namespace ortolan;

struct tFuzzSetup {
    tTextContext ctx;
    tFuzzSetup() { ctx.fs = AdjustedFormatSettings(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("dd.MM.yy")); }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const tFuzzSetup setup;
    const QString text = DecodeTextBytes(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));

    // The preferences file.
    const tIniFile ini = tIniFile::Parse(text);
    const tPreferences prefs = ReadPreferences(ini, setup.ctx);
    const tWeights weights = ReadWeights(prefs.weights);
    if (weights.sum < 0)
        __builtin_trap();  // weights are checked, so their sum cannot overflow
    tLangData lang;
    lang.SetLines(SplitLines(text));  // the same bytes as a language file
    const tActions actions = LoadActions(ini, lang);
    for (const tActionRecord& a : actions)
        if (a.a > 2 || a.b < 0 || a.t < 0 || a.m < 0)
            __builtin_trap();
    tIniFile written = ini;
    WritePreferences(written, prefs, setup.ctx);
    SaveActions(written, actions);
    tIniFile::Parse(written.ToText());

    // The language index.
    LanguageEntryFor(QStringLiteral("res_de.lng"), JoinIndexLines(SplitLines(text)));
    LangText(lang, QStringLiteral("Sun"));
    return 0;
}
