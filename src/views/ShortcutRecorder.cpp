#include "views/ShortcutRecorder.h"

#include "app/AppCoordinator.h"
#include "platform/keycodes/X11Keymap.h"
#include "platform/sound/SoundPlayer.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWindow>

namespace {

// The recorder that listens now, if any.
QPointer<ShortcutRecorder> s_listening;

} // namespace

ShortcutRecorder::ShortcutRecorder(QObject *parent) : QObject(parent) {}

ShortcutRecorder::~ShortcutRecorder()
{
    if (m_recording && qApp)
        qApp->removeEventFilter(this);
}

void ShortcutRecorder::setCoordinator(AppCoordinator *coordinator)
{
    if (m_coordinator == coordinator)
        return;
    m_coordinator = coordinator;
    emit coordinatorChanged();
}

void ShortcutRecorder::start()
{
    if (m_recording)
        return;
    if (s_listening && s_listening != this)
        s_listening->stop();
    m_recording = true;
    s_listening = this;
    emit recordingChanged();
    // The layout is read at every start, so a keyboard switched in between is seen.
    m_keymap = std::make_unique<X11Keymap>();
    // Filters installed later run first: this one comes before the application's own
    // window shortcuts (Ctrl+, and Ctrl+Q are recorded like any other combination).
    qApp->installEventFilter(this);
}

void ShortcutRecorder::stop()
{
    if (!m_recording)
        return;
    m_recording = false;
    if (s_listening == this)
        s_listening = nullptr;
    qApp->removeEventFilter(this);
    m_keymap.reset();
    emit recordingChanged();
}

void ShortcutRecorder::toggle()
{
    if (m_recording)
        stop();
    else
        start();
}

void ShortcutRecorder::setKeyCodeLookup(ShortcutKeyTranslation::KeyCodeLookup lookup)
{
    m_lookup = std::move(lookup);
}

bool ShortcutRecorder::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_recording)
        return false;
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // Accepted, so no shortcut of any window fires while a combination is recorded.
        event->accept();
        return true;
    case QEvent::KeyPress:
        // A key event reaches its window first, then the focused item; the window's copy
        // is the one that counts, and taking it keeps it from the item.
        if (qobject_cast<QWindow *>(watched))
            handleKeyPress(*static_cast<QKeyEvent *>(event));
        return true;
    case QEvent::KeyRelease:
        return true;
    default:
        return false;
    }
}

void ShortcutRecorder::handleKeyPress(const QKeyEvent &event)
{
    using namespace ShortcutKeyTranslation;
    const KeyCodeLookup lookup = m_lookup ? m_lookup : [this](quint32 x11KeyCode) {
        return m_keymap && x11KeyCode <= 255 ? m_keymap->keyCode(quint8(x11KeyCode)) : std::nullopt;
    };
    const Decision decision = decide(event, lookup);
    switch (decision.action) {
    case Action::ignore:
        break;
    case Action::cancel:
        stop();
        break;
    case Action::beep:
        beep();
        break;
    case Action::record:
        emit recorded(decision.shortcut);
        stop();
        break;
    }
}

void ShortcutRecorder::beep()
{
    if (m_coordinator && m_coordinator->platform().sound)
        m_coordinator->platform().sound->beep();
    else
        QApplication::beep();
}

AppCoordinator *ShortcutRecorder::coordinator() const
{
    return m_coordinator;
}
