#include "app/AppCoordinator.h"

#include "platform/PlatformServices.h"

namespace {

std::optional<QUuid> uuidFromVariant(const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return std::nullopt;
    const QUuid id =
        value.metaType() == QMetaType::fromType<QUuid>() ? value.toUuid() : QUuid(value.toString());
    return id.isNull() ? std::nullopt : std::optional<QUuid>(id);
}

} // namespace

AppCoordinator::AppCoordinator(PlatformServices services, QObject *parent) : QObject(parent)
{
    Q_UNUSED(services);
}

AppCoordinator::~AppCoordinator() = default;

void AppCoordinator::setLastErrorMessage(const std::optional<QString> &message)
{
    if (m_lastErrorMessage == message)
        return;
    m_lastErrorMessage = message;
    emit lastErrorMessageChanged();
}

void AppCoordinator::setFocusedScreenshotID(const std::optional<QUuid> &id)
{
    if (m_focusedScreenshotID == id)
        return;
    m_focusedScreenshotID = id;
    emit focusedScreenshotIDChanged();
}

QVariant AppCoordinator::lastErrorMessageVariant() const
{
    return m_lastErrorMessage ? QVariant(*m_lastErrorMessage) : QVariant();
}

void AppCoordinator::setLastErrorMessageVariant(const QVariant &message)
{
    setLastErrorMessage(message.isNull() || !message.isValid()
                            ? std::nullopt
                            : std::optional<QString>(message.toString()));
}

QVariant AppCoordinator::focusedScreenshotIDVariant() const
{
    return m_focusedScreenshotID ? QVariant(*m_focusedScreenshotID) : QVariant();
}

void AppCoordinator::setFocusedScreenshotIDVariant(const QVariant &id)
{
    setFocusedScreenshotID(uuidFromVariant(id));
}

void AppCoordinator::setOnClosePopover(std::function<void()> callback)
{
    m_onClosePopover = std::move(callback);
}

void AppCoordinator::setOnShowLibraryWindow(std::function<void(std::optional<QUuid>)> callback)
{
    m_onShowLibraryWindow = std::move(callback);
}

void AppCoordinator::setOnShowSettingsWindow(std::function<void()> callback)
{
    m_onShowSettingsWindow = std::move(callback);
}

void AppCoordinator::setOnShowPermissionOnboarding(std::function<void()> callback)
{
    m_onShowPermissionOnboarding = std::move(callback);
}

void AppCoordinator::closePopover() const
{
    if (m_onClosePopover)
        m_onClosePopover();
}

void AppCoordinator::showLibrary(const QString &focusId)
{
    showLibrary(uuidFromVariant(focusId.isEmpty() ? QVariant() : QVariant(focusId)));
}

void AppCoordinator::showLibrary(std::optional<QUuid> focus)
{
    setFocusedScreenshotID(focus);
    closePopover();
    if (m_onShowLibraryWindow)
        m_onShowLibraryWindow(focus);
}

void AppCoordinator::showSettings()
{
    closePopover();
    if (m_onShowSettingsWindow)
        m_onShowSettingsWindow();
}

void AppCoordinator::showPermissionOnboarding()
{
    closePopover();
    if (m_onShowPermissionOnboarding)
        m_onShowPermissionOnboarding();
}

void AppCoordinator::start() {}

void AppCoordinator::shutdown() {}
