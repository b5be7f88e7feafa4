#pragma once

#include <QObject>
#include <QVariantMap>

#include <memory>

class QQmlEngine;
class QQuickWindow;
class StorageManager;
class SymbolTheme;

// The one QML engine of the application: it knows the module "Tessarine", the symbol
// images and the capture library's thumbnails, and builds the windows of the views from
// the module's QML files.
class QmlShell final : public QObject
{
    Q_OBJECT

public:
    // storage, when given, serves image://thumbnail and outlives the shell.
    explicit QmlShell(std::shared_ptr<const SymbolTheme> symbols, StorageManager *storage = nullptr,
                      QObject *parent = nullptr);
    ~QmlShell() override;

    QQmlEngine *engine() const { return m_engine.get(); }

    // Builds the window whose root object is the QML file at path (relative to the module,
    // say "app/ShellWindow.qml") with the given initial properties. The caller owns it;
    // nullptr, with the errors logged, when the file does not build a window.
    QQuickWindow *createWindow(const QString &path, const QVariantMap &initialProperties = {});

    static QUrl moduleUrl(const QString &path);

private:
    std::unique_ptr<QQmlEngine> m_engine;
};
