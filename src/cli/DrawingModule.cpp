#include "DrawingModule.h"

#include "core/Directories.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <string_view>

#include <dlfcn.h>

namespace ortolan::cli {

bool NeedsDrawingModule(int argc, char* argv[]) {
    if (argc < 2)
        return false;
    const std::string_view command(argv[1]);
    if (command == "render")
        return true;
    if (command != "analyze")
        return false;
    for (int i = 2; i < argc; ++i) {
        const std::string_view arg(argv[i]);
        if (arg == "-o" || arg == "--o" || arg.starts_with("-o=") || arg.starts_with("--o="))
            return true;
    }
    return false;
}

int RunDrawingModule(int argc, char* argv[]) {
    // No application object exists yet (the module makes a GUI one), so the
    // program's folder comes from the kernel.
    const QString programDir = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
    const tDirectories dirs = BaseDirectories(programDir);
    QString file = QDir(dirs.ModuleDir).filePath(QString::fromLatin1(kDrawingModuleFile));
    if (!QFile::exists(file))
        file = QDir(programDir).filePath(QString::fromLatin1(kDrawingModuleFile));
    // Stays loaded until the process ends: the application and its fonts live in it.
    void* module = dlopen(QFile::encodeName(file).constData(), RTLD_NOW | RTLD_LOCAL);
    using tEntry = int (*)(int, char*[]);
    auto entry = module ? reinterpret_cast<tEntry>(dlsym(module, kDrawingModuleEntry)) : nullptr;
    if (!entry) {
        const char* why = dlerror();
        std::fprintf(stderr, "ortolan-cli: cannot draw: the drawing module %s could not be loaded: %s\n",
                     QFile::encodeName(file).constData(), why ? why : "no such symbol");
        return 1;
    }
    return entry(argc, argv);
}

} // namespace ortolan::cli
