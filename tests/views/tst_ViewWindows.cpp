// Every window's view loads as the application loads it, with the coordinator it needs.
#include "views/ViewFixture.h"

#include <QTest>

// Each row gets a fresh fixture, so no view depends on what another one left in the coordinator.
class tst_ViewWindows : public QObject
{
    Q_OBJECT

private slots:
    void everyViewLoadsInItsWindow_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QSize>("size");
        QTest::addRow("menu-bar panel") << "views/MenuBarView.qml" << QSize(372, 530);
        QTest::addRow("library") << "views/LibraryView.qml" << QSize(1120, 700);
        QTest::addRow("settings") << "views/SettingsView.qml" << QSize(640, 520);
        QTest::addRow("onboarding") << "views/PermissionOnboardingView.qml" << QSize(440, 430);
    }

    void everyViewLoadsInItsWindow()
    {
        QFETCH(QString, path);
        QFETCH(QSize, size);
        ViewFixture fixture;
        QQuickItem *view = fixture.load(path, size);
        // A view that failed to load would be null here, and the checks below dereference it.
        QVERIFY(view);
        QCOMPARE(view->property("coordinator").value<AppCoordinator *>(),
                 fixture.coordinator.get());
        // Waited for, because the view may get its window's size only once the event loop has run.
        QTRY_COMPARE(view->size(), QSizeF(size));
    }
};

QTEST_MAIN(tst_ViewWindows)
#include "tst_ViewWindows.moc"
