// Where the model cache lies, by the environment, and the folder name of a model.
#include "services/MLXModelCache.h"

#include "fakes/FakePaths.h"

#include <QTest>

// Checks how the cache root is chosen and how a model id becomes a folder name. An absolute
// HF_HUB_CACHE wins and is used as it stands; next comes HF_HOME with /hub added, then the caches
// folder if a sandbox id is set, and last the .cache folder in the home. Each row holds its whole
// environment, so the machine's own variables play no part.
class tst_MLXModelCache : public QObject
{
    Q_OBJECT

private slots:
    void theEnvironmentChoosesTheRoot_data()
    {
        QTest::addColumn<QStringList>("variables"); // NAME=VALUE
        QTest::addColumn<QString>("root");
        QTest::addRow("nothing set") << QStringList() << "/home/user/.cache/huggingface/hub";
        QTest::addRow("HF_HUB_CACHE") << QStringList{"HF_HUB_CACHE=/data/hub"} << "/data/hub";
        QTest::addRow("HF_HUB_CACHE with a tilde")
            << QStringList{"HF_HUB_CACHE=~/models"} << "/home/user/models";
        QTest::addRow("HF_HUB_CACHE before HF_HOME")
            << QStringList{"HF_HOME=/data/hf", "HF_HUB_CACHE=/data/hub"} << "/data/hub";
        QTest::addRow("HF_HOME") << QStringList{"HF_HOME=/data/hf"} << "/data/hf/hub";
        // The tilde is expanded before /hub is added: ~ becomes /home/user, then /home/user/hub.
        QTest::addRow("HF_HOME is the tilde") << QStringList{"HF_HOME=~"} << "/home/user/hub";
        QTest::addRow("sandbox container") << QStringList{"APP_SANDBOX_CONTAINER_ID=com.tessarine"}
                                           << "/home/user/.cache-xdg/huggingface/hub";
        // The variable's presence decides, not its value, unlike the two folder variables, where
        // empty counts as unset.
        QTest::addRow("sandbox container with an empty id")
            << QStringList{"APP_SANDBOX_CONTAINER_ID="} << "/home/user/.cache-xdg/huggingface/hub";
        QTest::addRow("HF_HOME before the sandbox")
            << QStringList{"HF_HOME=/data/hf", "APP_SANDBOX_CONTAINER_ID=x"} << "/data/hf/hub";
        // An empty or relative folder would be the current folder, wherever that is.
        QTest::addRow("empty HF_HUB_CACHE is unset")
            << QStringList{"HF_HUB_CACHE="} << "/home/user/.cache/huggingface/hub";
        // A rejected value falls through to the next choice, here HF_HOME, and not straight to the
        // default.
        QTest::addRow("relative HF_HUB_CACHE is unset")
            << QStringList{"HF_HUB_CACHE=models", "HF_HOME=/data/hf"} << "/data/hf/hub";
        QTest::addRow("empty HF_HOME is unset")
            << QStringList{"HF_HOME="} << "/home/user/.cache/huggingface/hub";
        QTest::addRow("relative HF_HOME is unset")
            << QStringList{"HF_HOME=./hf", "APP_SANDBOX_CONTAINER_ID=x"}
            << "/home/user/.cache-xdg/huggingface/hub";
    }

    void theEnvironmentChoosesTheRoot()
    {
        QFETCH(QStringList, variables);
        QFETCH(QString, root);
        QProcessEnvironment environment;
        // The name is the text before the first equals sign and the value is all that follows.
        // HF_HOME= is therefore inserted with an empty value, which differs from leaving it out.
        for (const QString &variable : variables)
            environment.insert(variable.section(QLatin1Char('='), 0, 0),
                               variable.section(QLatin1Char('='), 1));
        FakePaths paths;
        // Differs from the .cache folder in the home, so the rows can tell the sandbox root from
        // the default one.
        paths.caches = QStringLiteral("/home/user/.cache-xdg");
        QCOMPARE(MLXModelCache::rootFor(environment, paths), root);
    }

    void aModelsFolderName()
    {
        QCOMPARE(MLXModelCache::folderName("mlx-community/Qwen2.5-VL-3B-Instruct-4bit"),
                 QStringLiteral("models--mlx-community--Qwen2.5-VL-3B-Instruct-4bit"));
        // Each slash becomes two dashes, so an id full of parent steps is still one folder name
        // and cannot climb out of the root.
        QCOMPARE(MLXModelCache::folderName("../../etc"), QStringLiteral("models--..--..--etc"));
        // An empty id gives an empty name, without even the models prefix.
        QCOMPARE(MLXModelCache::folderName(""), QString());
    }
};

QTEST_GUILESS_MAIN(tst_MLXModelCache)
#include "tst_MLXModelCache.moc"
