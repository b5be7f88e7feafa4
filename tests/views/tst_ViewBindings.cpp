// What the views stand on, seen from QML: a binding to a setting, a record's role, a
// thumbnail through image://thumbnail, and an action of the library, in one small view.
#include "app/QmlShell.h"
#include "model/StorageManagerFixture.h"
#include "platform/symbols/FreedesktopSymbolTheme.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTest>

#include <memory>

namespace {

// A small view of the test's own, beside this file.
QUrl viewUrl()
{
    return QUrl::fromLocalFile(
        QStringLiteral(TESSARINE_SOURCE_DIR "/tests/views/ViewBindings.qml"));
}

} // namespace

class tst_ViewBindings : public QObject
{
    Q_OBJECT

private slots:
    void aViewBindsToSettingsRecordsThumbnailsAndActions()
    {
        StorageManagerFixture fixture;
        StorageManager &storage = fixture.start();
        QVERIFY(storage.saveScreenshot(
            StorageManagerFixture::capture("Editor", Qt::blue, QSize(440, 220))));
        fixture.settings->setPlayCaptureSound(true);
        QmlShell shell(std::make_shared<FreedesktopSymbolTheme>(), &storage);

        QQmlComponent component(shell.engine(), viewUrl());
        QVERIFY2(component.isReady(), qPrintable(component.errorString()));
        std::unique_ptr<QObject> view(component.createWithInitialProperties(
            {{QStringLiteral("settings"), QVariant::fromValue(fixture.settings.get())},
             {QStringLiteral("storage"), QVariant::fromValue(&storage)}}));
        QVERIFY2(view, qPrintable(component.errorString()));

        QCOMPARE(view->property("sound").toBool(), true);
        fixture.settings->setPlayCaptureSound(false);
        QCOMPARE(view->property("sound").toBool(), false);

        QCOMPARE(view->property("firstApp").toString(), QStringLiteral("Editor"));
        QCOMPARE(view->property("areaCapture").toBool(), true);
        QTRY_COMPARE(view->property("thumbnailWidth").toInt(), 220);

        QVERIFY(QMetaObject::invokeMethod(view.get(), "pinFirst"));
        QVERIFY(storage.screenshots().first()->isPinned());
        QCOMPARE(view->property("firstPinned").toBool(), true);
    }
};

QTEST_MAIN(tst_ViewBindings)
#include "tst_ViewBindings.moc"
