// The scene renderer follows the machine: software without a GPU render node.
#include "app/SceneBackend.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class tst_SceneBackend : public QObject
{
    Q_OBJECT

private slots:
    void aRenderNodeMeansAGpu_data()
    {
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<bool>("withoutGpu");
        // "-" is a marker meaning that the folder is not created at all, as opposed to the empty
        // list, which creates it without entries.
        QTest::addRow("no folder") << QStringList{"-"} << true;
        QTest::addRow("empty folder") << QStringList{} << true;
        QTest::addRow("a card but no render node") << QStringList{"card0"} << true;
        QTest::addRow("a render node") << QStringList{"card0", "renderD128"} << false;
    }

    void aRenderNodeMeansAGpu()
    {
        QFETCH(QStringList, entries);
        QFETCH(bool, withoutGpu);
        QTemporaryDir root;
        const QString dri = root.filePath(QStringLiteral("dri"));
        if (entries != QStringList{"-"}) {
            QVERIFY(QDir().mkpath(dri));
            for (const QString &entry : entries) {
                QFile file(QDir(dri).filePath(entry));
                // Opening for writing creates an empty ordinary file, so the entry's name alone
                // has to be enough for the check.
                QVERIFY(file.open(QIODevice::WriteOnly));
            }
        }
        QCOMPARE(SceneBackend::isWithoutGpu(dri), withoutGpu);
    }
};

QTEST_GUILESS_MAIN(tst_SceneBackend)
#include "tst_SceneBackend.moc"
