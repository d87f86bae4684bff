/*
 * Swaps the translator for Qt's own texts to the given language. The one installed translator is
 * kept in a function-local static, so each call first removes and deletes the previous one. An
 * empty or "en" code then leaves none installed and returns true. A failed load also leaves none
 * installed and returns false.
 */
#include "QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace ortolan {

bool UseQtTranslations(const QString& languageSuffix) {
    static QTranslator* translator = nullptr;
    if (translator) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
        translator = nullptr;
    }
    // A leading underscore is dropped, so "_de" and "de" both load qtbase_de from Qt's
    // translations path.
    const QString code = languageSuffix.startsWith(QLatin1Char('_')) ? languageSuffix.mid(1) : languageSuffix;
    if (code.isEmpty() || code == QLatin1String("en"))
        return true;
    auto* loaded = new QTranslator(QCoreApplication::instance());
    if (!loaded->load(QStringLiteral("qtbase_") + code, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete loaded;
        return false;  // Qt's dialogs stay English
    }
    QCoreApplication::installTranslator(loaded);
    translator = loaded;
    return true;
}

} // namespace ortolan
