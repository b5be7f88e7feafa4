// The QML engine of the application builds the windows of the module "Tessarine".
#include "QuickItems.h"
#include "app/AppCoordinator.h"
#include "app/QmlShell.h"
#include "platform/symbols/FreedesktopSymbolTheme.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

// Loads real QML files of the module through the shell, once with a file that exists and once with
// one that does not. The windows need a GUI application, hence QTEST_MAIN at the end.
class tst_QmlShell : public QObject
{
    Q_OBJECT

private slots:
    void buildsAWindowWithItsInitialProperties()
    {
        QmlShell shell(std::make_shared<FreedesktopSymbolTheme>());
        // The caller owns the window. It is declared after the shell, so it is destroyed before
        // it. The null coordinator is wrapped as a typed pointer so that the property gets a value
        // of its own type.
        std::unique_ptr<QQuickWindow> window(shell.createWindow(
            QStringLiteral("app/ShellWindow.qml"),
            {{QStringLiteral("coordinator"), QVariant::fromValue<AppCoordinator *>(nullptr)},
             {QStringLiteral("viewUrl"),
              QmlShell::moduleUrl(QStringLiteral("views/SettingsView.qml"))},
             {QStringLiteral("title"), QStringLiteral("Tessarine Settings")},
             {QStringLiteral("width"), 640},
             {QStringLiteral("height"), 520}}));
        QVERIFY(window);
        QCOMPARE(window->title(), QStringLiteral("Tessarine Settings"));
        QCOMPARE(window->size(), QSize(640, 520));
        // The shell hands the window over hidden; showing it is up to the caller.
        QVERIFY(!window->isVisible());
        // The view fills the window and got the coordinator as its required property.
        QQuickItem *view = findQuickItem(window->contentItem(), [](QQuickItem *item) {
            // The view is recognised by having a coordinator property, whatever its value, since
            // null was passed in.
            return item->metaObject()->indexOfProperty("coordinator") >= 0;
        });
        QVERIFY(view);
        window->show();
        QTRY_COMPARE(view->size(), QSizeF(640, 520));
    }

    void aMissingFileBuildsNothing()
    {
        QmlShell shell(std::make_shared<FreedesktopSymbolTheme>());
        // Failure is reported as a null window, so callers have to check the result before using
        // it.
        QVERIFY(!shell.createWindow(QStringLiteral("app/NoSuchWindow.qml")));
    }
};

QTEST_MAIN(tst_QmlShell)
#include "tst_QmlShell.moc"
