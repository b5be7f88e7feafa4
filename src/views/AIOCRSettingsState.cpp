/*
 * Combines the coordinator's settings and model manager with the rules in AIOCRSettingsTexts into
 * values QML can bind to. Nothing is cached: the getters read the current state on each call, and
 * the sources' signals are forwarded as changed() so that bindings read again.
 * triggerStateButton() goes the other way, turning the button's action name into a call on the
 * model manager.
 */
#include "views/AIOCRSettingsState.h"

#include "app/AppCoordinator.h"
#include "model/AppSettings.h"
#include "platform/tasks/Task.h"
#include "services/MLXModelManager.h"
#include "views/AIOCRSettingsTexts.h"

AIOCRSettingsState::AIOCRSettingsState(QObject *parent) : QObject(parent) {}

void AIOCRSettingsState::setCoordinator(AppCoordinator *coordinator)
{
    if (m_coordinator == coordinator)
        return;
    if (m_coordinator) {
        // The null signal and slot drop every connection from this sender to this object;
        // otherwise the previous coordinator would go on emitting changed() here.
        disconnect(m_coordinator->settings(), nullptr, this, nullptr);
        disconnect(m_coordinator->mlxModelManager(), nullptr, this, nullptr);
    }
    m_coordinator = coordinator;
    if (coordinator) {
        connect(coordinator->settings(), &AppSettings::ocrEngineModeChanged, this,
                &AIOCRSettingsState::changed);
        connect(coordinator->mlxModelManager(), &MLXModelManager::stateChanged, this,
                &AIOCRSettingsState::changed);
        connect(coordinator->mlxModelManager(), &MLXModelManager::cachedSizeBytesChanged, this,
                &AIOCRSettingsState::changed);
    }
    emit coordinatorChanged();
    emit changed();
}

bool AIOCRSettingsState::showsModelSections() const
{
    return m_coordinator && AIOCRSettingsTexts().showsModelSections(
                                m_coordinator->settings()->ocrEngineMode(), cachedSizeBytes());
}

bool AIOCRSettingsState::showsCacheSize() const
{
    return cachedSizeBytes() >= 1;
}

bool AIOCRSettingsState::showsDeleteButton() const
{
    return AIOCRSettingsTexts().showsDeleteButton(stateCase(), cachedSizeBytes());
}

QString AIOCRSettingsState::stateButtonTitle() const
{
    return stateButton().value(QStringLiteral("title")).toString();
}

bool AIOCRSettingsState::stateButtonEnabled() const
{
    return stateButton().value(QStringLiteral("enabled")).toBool();
}

bool AIOCRSettingsState::stateButtonProminent() const
{
    return stateButton().value(QStringLiteral("prominent")).toBool();
}

void AIOCRSettingsState::triggerStateButton()
{
    // Repeats the enabled check, so a call from QML for a disabled button has no effect.
    if (!m_coordinator || !stateButtonEnabled())
        return;
    MLXModelManager *manager = m_coordinator->mlxModelManager();
    const QString action = stateButton().value(QStringLiteral("action")).toString();
    // These names must match the ones AIOCRSettingsTexts::stateButton() writes; a name renamed on
    // one side would fall through to the download branch.
    if (action == QLatin1String("cancel"))
        manager->cancelModelDownload();
    else if (action == QLatin1String("unload"))
        manager->unloadModel(true);
    else
        manager->downloadAndLoadModel();
}

QString AIOCRSettingsState::stateCase() const
{
    // Without a coordinator the result matches no state name, which gives the button its disabled
    // form.
    return m_coordinator ? m_coordinator->mlxModelManager()->state().caseName() : QString();
}

qint64 AIOCRSettingsState::cachedSizeBytes() const
{
    return m_coordinator ? m_coordinator->mlxModelManager()->cachedSizeBytes() : 0;
}

QVariantMap AIOCRSettingsState::stateButton() const
{
    return AIOCRSettingsTexts().stateButton(stateCase(), cachedSizeBytes());
}

AppCoordinator *AIOCRSettingsState::coordinator() const
{
    return m_coordinator;
}
