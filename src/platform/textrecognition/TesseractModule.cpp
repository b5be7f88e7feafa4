/*
 * Finds the engine module on disk, resolves its factory function once per process and calls that
 * factory for each new engine. The outcome of the single load, a factory or an error text, is kept
 * in a static that later calls read.
 */
#include "platform/textrecognition/TesseractModule.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#include <mutex>

namespace {

const QString moduleFileName = QStringLiteral("tessarine-tesseract.so");

// A program run from the build tree finds the module where the build puts it; an installed
// one, in the library folder beside its own.
QString modulePath()
{
    // Resolving the link gives the folder of the real executable, whatever the working directory
    // or a symlink used to start it.
    const QString programFolder = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
    const QString buildTree = QFileInfo(QStringLiteral(TESSARINE_BUILD_DIR)).canonicalFilePath();
    if (programFolder == buildTree || programFolder.startsWith(buildTree + QLatin1Char('/')))
        return QStringLiteral(TESSARINE_MODULE_BUILD_DIR "/") + moduleFileName;
    return QDir::cleanPath(programFolder + QLatin1Char('/') +
                           QStringLiteral(TESSARINE_MODULE_DIR_FROM_BIN "/") + moduleFileName);
}

struct LoadedModule
{
    TesseractEngineFactory factory = nullptr;
    QString error;
};

LoadedModule load()
{
    const QString path = modulePath();
    if (!QFileInfo::exists(path))
        return {nullptr, QStringLiteral("%1 is missing").arg(path)};
    // Destroying a QLibrary does not unload the library, so the factory pointer stays valid after
    // this local is gone.
    QLibrary library(path);
    auto factory =
        reinterpret_cast<TesseractEngineFactory>(library.resolve(tesseractEngineFactoryName));
    return {factory, factory ? QString() : library.errorString()};
}

} // namespace

namespace TesseractModule {

Expected<std::unique_ptr<TesseractEngine>> newEngine()
{
    static std::once_flag once;
    static LoadedModule module;
    // Threads that arrive during the first load wait here until it ends. A failed load is
    // remembered too: later calls report the same error without trying again.
    std::call_once(once, [] { module = load(); });
    if (!module.factory) {
        return PlatformError(
            QStringLiteral("The text recogniser could not be loaded: %1").arg(module.error));
    }
    return std::unique_ptr<TesseractEngine>(module.factory());
}

} // namespace TesseractModule
