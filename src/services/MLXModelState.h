#pragma once

#include <QMetaType>
#include <QObject>
#include <QString>

// The state of the on-device vision-language model, with its payload.
class MLXModelState
{
    Q_GADGET
    Q_PROPERTY(Case stateCase READ stateCase CONSTANT FINAL)
    Q_PROPERTY(double progress READ progress CONSTANT FINAL)
    Q_PROPERTY(QString text READ text CONSTANT FINAL)
    Q_PROPERTY(QString modelStatusText READ modelStatusText CONSTANT FINAL)
    // The case's name ("ready", "unavailable", …), which views compare with.
    Q_PROPERTY(QString caseName READ caseName CONSTANT FINAL)

public:
    enum class Case {
        downloading,
        ready,
        unavailable,
        error,
        notDownloaded,
        downloadedOnDisk,
        loading
    };
    Q_ENUM(Case)

    // notDownloaded.
    MLXModelState() : MLXModelState(Case::notDownloaded, 0, {}) {}

    // progress: a finite fraction from 0 to 1.
    static MLXModelState downloading(double progress);
    static MLXModelState ready(const QString &modelID);
    static MLXModelState unavailable(const QString &reason);
    static MLXModelState error(const QString &message);
    static MLXModelState notDownloaded();
    static MLXModelState downloadedOnDisk();
    static MLXModelState loading();

    Case stateCase() const { return m_case; }
    // The payload of downloading.
    double progress() const { return m_progress; }
    // The payload of ready (the model id), unavailable (the reason) and error (the message).
    const QString &text() const { return m_text; }

    // The status line shown for the state.
    QString modelStatusText() const;
    QString caseName() const;

    // Same case and equal payload.
    friend bool operator==(const MLXModelState &, const MLXModelState &) = default;

private:
    MLXModelState(Case stateCase, double progress, QString text)
        : m_case(stateCase), m_progress(progress), m_text(std::move(text))
    {
    }

    Case m_case;
    double m_progress;
    QString m_text;
};
