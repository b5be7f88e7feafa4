/*
 * Works out folder paths for cached models from environment variables and the user's folders; it
 * neither creates nor checks anything on disk. One function picks the root by a fixed order of
 * rules, another freezes that choice for the process, and a third turns a model id into the folder
 * name below the root.
 */
#include "services/MLXModelCache.h"

#include "platform/paths/Paths.h"

#include <QDir>

#include <mutex>
#include <optional>

namespace MLXModelCache {

namespace {

// The variable's value as an absolute folder, "~" expanded; none when it is unset, empty
// or relative.
std::optional<QString> absoluteFolder(const QProcessEnvironment &environment, const QString &name,
                                      const Paths &paths)
{
    if (!environment.contains(name))
        return std::nullopt;
    QString value = environment.value(name);
    // With the home folder /home/u, "~/m" becomes "/home/u/m". The form "~name/m" is not expanded
    // and is then turned down as relative.
    if (value == QLatin1String("~") || value.startsWith(QLatin1String("~/")))
        value = paths.homeFolder() + value.mid(1);
    if (value.isEmpty() || QDir::isRelativePath(value))
        return std::nullopt;
    // Also drops a trailing slash, so "/data/hf/" gives "/data/hf" and the suffix added to it
    // makes "/data/hf/hub".
    return QDir::cleanPath(value);
}

} // namespace

QString rootFor(const QProcessEnvironment &environment, const Paths &paths)
{
    if (const std::optional<QString> hubCache =
            absoluteFolder(environment, QStringLiteral("HF_HUB_CACHE"), paths))
        return *hubCache;
    if (const std::optional<QString> home =
            absoluteFolder(environment, QStringLiteral("HF_HOME"), paths))
        return *home + QStringLiteral("/hub");
    if (environment.contains(QStringLiteral("APP_SANDBOX_CONTAINER_ID")))
        return paths.cachesFolder() + QStringLiteral("/huggingface/hub");
    return paths.homeFolder() + QStringLiteral("/.cache/huggingface/hub");
}

QString processRoot(const Paths &paths)
{
    static std::once_flag decided;
    static QString root;
    // Threads that arrive together wait for the one that decides. On later calls the paths
    // argument has no effect.
    std::call_once(decided,
                   [&] { root = rootFor(QProcessEnvironment::systemEnvironment(), paths); });
    return root;
}

QString folderName(const QString &modelID)
{
    QString name = modelID;
    name.replace(QLatin1Char('/'), QLatin1String("--"));
    // "org/model" gives "models--org--model". An empty id must not yield the bare prefix, which
    // would look like a real folder name.
    return name.isEmpty() ? QString() : QStringLiteral("models--") + name;
}

} // namespace MLXModelCache
