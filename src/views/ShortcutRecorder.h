#pragma once

#include "model/HotkeyShortcut.h"
#include "views/ShortcutKeyTranslation.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <memory>

class AppCoordinator;
class X11Keymap;

// The listening half of a shortcut field: while it records, an application-wide key filter
// takes every key event (nothing else in the application sees one) and turns the first
// acceptable combination into `recorded`. Escape ends listening without a change; a key
// that makes no shortcut sounds the bell. One recorder listens at a time: starting one
// stops any other first, so the hotkeys suspended for it come back only once. Main thread.
class ShortcutRecorder : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("app/AppCoordinator.h")
    // Where the bell rings.
    Q_PROPERTY(AppCoordinator *coordinator READ coordinator WRITE setCoordinator NOTIFY
                   coordinatorChanged FINAL)
    Q_PROPERTY(bool recording READ isRecording NOTIFY recordingChanged FINAL)

public:
    explicit ShortcutRecorder(QObject *parent = nullptr);
    // Removes the key filter without telling anyone: the owner of the hotkeys looks after
    // them when it goes too.
    ~ShortcutRecorder() override;

    AppCoordinator *coordinator() const;
    void setCoordinator(AppCoordinator *coordinator);
    bool isRecording() const { return m_recording; }

    // Starts listening: recordingChanged, then the filter, with the keyboard's layout read
    // now. Nothing when it listens already.
    Q_INVOKABLE void start();
    // Stops listening: the filter goes, then recordingChanged. Nothing when it is at rest.
    Q_INVOKABLE void stop();
    Q_INVOKABLE void toggle();

    // How an X key code becomes a shortcut key code; the X server's keymap unless set.
    void setKeyCodeLookup(ShortcutKeyTranslation::KeyCodeLookup lookup);

signals:
    void coordinatorChanged();
    void recordingChanged();
    // Emitted before listening stops, so the new shortcut is stored first.
    void recorded(const HotkeyShortcut &shortcut);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void handleKeyPress(const QKeyEvent &event);
    void beep();

    QPointer<AppCoordinator> m_coordinator;
    bool m_recording = false;
    std::unique_ptr<X11Keymap> m_keymap;
    ShortcutKeyTranslation::KeyCodeLookup m_lookup;
};
