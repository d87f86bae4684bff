#pragma once

#include <QString>

namespace ortolan {

// Qt's own texts (the file and print dialogs, standard buttons) in the
// program's language: installs qtbase_<code>.qm from Qt's translations
// folder for a language suffix ("_de"), or none for English (""). True when
// the language's Qt texts are in use (English always).
bool UseQtTranslations(const QString& languageSuffix);

} // namespace ortolan
