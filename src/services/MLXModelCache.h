#pragma once

#include <QProcessEnvironment>
#include <QString>

class Paths;

// Where the model repository client keeps downloaded models, and the folder of one model.
namespace MLXModelCache {

// The cache root the environment chooses; the first rule that applies wins:
// HF_HUB_CACHE; HF_HOME + "/hub"; in a sandbox container (APP_SANDBOX_CONTAINER_ID) the
// caches folder + "/huggingface/hub"; else home + "/.cache/huggingface/hub". A leading "~"
// is the home folder. An empty or relative HF_HUB_CACHE or HF_HOME counts as unset: it
// would put the cache, and what deleting it removes, in whatever the current folder is.
QString rootFor(const QProcessEnvironment &environment, const Paths &paths);

// rootFor() of this process's environment, decided on the first call for the life of the
// process.
QString processRoot(const Paths &paths);

// "models--" + the id with every "/" replaced by "--"; empty for an empty id.
QString folderName(const QString &modelID);

} // namespace MLXModelCache
