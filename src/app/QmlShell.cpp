#include "app/QmlShell.h"

#include "platform/log/Log.h"
#include "platform/symbols/SymbolImageProvider.h"
#include "views/ThumbnailImageProvider.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>

// The module's plugin is a static library: importing it here makes every program that
// builds QML windows register the module's types and resources.
Q_IMPORT_QML_PLUGIN(TessarinePlugin)

QmlShell::QmlShell(std::shared_ptr<const SymbolTheme> symbols, StorageManager *storage,
                   QObject *parent)
    : QObject(parent), m_engine(std::make_unique<QQmlEngine>())
{
    m_engine->addImageProvider(QStringLiteral("symbol"),
                               new SymbolImageProvider(std::move(symbols)));
    if (storage) {
        m_engine->addImageProvider(QLatin1String(ThumbnailImageProvider::providerId),
                                   new ThumbnailImageProvider(storage));
    }
}

QmlShell::~QmlShell() = default;

QUrl QmlShell::moduleUrl(const QString &path)
{
    return QUrl(QStringLiteral("qrc:/Tessarine/") + path);
}

QQuickWindow *QmlShell::createWindow(const QString &path, const QVariantMap &initialProperties)
{
    QQmlComponent component(m_engine.get(), moduleUrl(path));
    // Qt 6.4 crashes when a component that failed to load is asked for its object.
    std::unique_ptr<QObject> object(
        component.isReady() ? component.createWithInitialProperties(initialProperties) : nullptr);
    auto *window = qobject_cast<QQuickWindow *>(object.get());
    if (!window) {
        tessarineLog(
            QStringLiteral("Failed to build %1: %2").arg(path, component.errorString().trimmed()));
        return nullptr;
    }
    QQmlEngine::setObjectOwnership(window, QQmlEngine::CppOwnership);
    object.release();
    return window;
}
