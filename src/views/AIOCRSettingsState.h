#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

class AppCoordinator;

// What the AI & OCR tab shows of the engine mode and the model's state and cache, kept up
// with both (the texts come from AIOCRSettingsTexts). Main thread.
class AIOCRSettingsState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("app/AppCoordinator.h")
    Q_PROPERTY(AppCoordinator *coordinator READ coordinator WRITE setCoordinator NOTIFY
                   coordinatorChanged FINAL)
    Q_PROPERTY(bool showsModelSections READ showsModelSections NOTIFY changed FINAL)
    Q_PROPERTY(bool showsCacheSize READ showsCacheSize NOTIFY changed FINAL)
    Q_PROPERTY(bool showsDeleteButton READ showsDeleteButton NOTIFY changed FINAL)
    Q_PROPERTY(QString stateButtonTitle READ stateButtonTitle NOTIFY changed FINAL)
    Q_PROPERTY(bool stateButtonEnabled READ stateButtonEnabled NOTIFY changed FINAL)
    Q_PROPERTY(bool stateButtonProminent READ stateButtonProminent NOTIFY changed FINAL)

public:
    explicit AIOCRSettingsState(QObject *parent = nullptr);

    AppCoordinator *coordinator() const;
    void setCoordinator(AppCoordinator *coordinator);

    bool showsModelSections() const;
    bool showsCacheSize() const;
    bool showsDeleteButton() const;
    QString stateButtonTitle() const;
    bool stateButtonEnabled() const;
    bool stateButtonProminent() const;

    // The state button: cancels a download, unloads a ready model, or downloads and loads.
    Q_INVOKABLE void triggerStateButton();

signals:
    void coordinatorChanged();
    void changed();

private:
    QString stateCase() const;
    qint64 cachedSizeBytes() const;
    QVariantMap stateButton() const;

    QPointer<AppCoordinator> m_coordinator;
};
