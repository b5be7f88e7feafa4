/*
 * Builds state values and turns them into text. Each factory fills only the payload its case uses
 * and leaves the rest at zero or empty, which keeps equality meaningful: two states of the same
 * case differ only by a payload that counts. The status line and the case name are derived from
 * the stored case on every call.
 */
#include "services/MLXModelState.h"

#include <QMetaEnum>

#include <cmath>

MLXModelState MLXModelState::downloading(double progress)
{
    return MLXModelState(Case::downloading, progress, {});
}

MLXModelState MLXModelState::ready(const QString &modelID)
{
    return MLXModelState(Case::ready, 0, modelID);
}

MLXModelState MLXModelState::unavailable(const QString &reason)
{
    return MLXModelState(Case::unavailable, 0, reason);
}

MLXModelState MLXModelState::error(const QString &message)
{
    return MLXModelState(Case::error, 0, message);
}

MLXModelState MLXModelState::notDownloaded()
{
    return MLXModelState(Case::notDownloaded, 0, {});
}

MLXModelState MLXModelState::downloadedOnDisk()
{
    return MLXModelState(Case::downloadedOnDisk, 0, {});
}

MLXModelState MLXModelState::loading()
{
    return MLXModelState(Case::loading, 0, {});
}

QString MLXModelState::modelStatusText() const
{
    switch (m_case) {
    case Case::downloading: {
        // A progress that is not a number shows as nothing done yet.
        const double percent = std::isfinite(m_progress) ? std::round(m_progress * 100) : 0;
        // A progress of 0.456 gives 45.6, rounds to 46 and shows as "46%". The last percent sign
        // stays as it is, since arg() replaces only a "%" followed by a number.
        return QStringLiteral("Downloading… %1%").arg(qint64(percent));
    }
    case Case::ready:
        return QStringLiteral("Loaded & Ready (On-Device GPU)");
    case Case::unavailable:
        // The reason is the whole status line, without a prefix such as the one errors get.
        return m_text;
    case Case::error:
        return QStringLiteral("Error: ") + m_text;
    case Case::notDownloaded:
        return QStringLiteral("Not downloaded");
    case Case::downloadedOnDisk:
        return QStringLiteral("Downloaded (unloaded)");
    case Case::loading:
        return QStringLiteral("Loading weights into unified memory…");
    }
    // Reached only by a value outside the enumeration, as each case above returns.
    return {};
}

QString MLXModelState::caseName() const
{
    // The name comes from the enumerator's spelling through Q_ENUM, so renaming an enumerator also
    // changes the string that views compare with.
    return QString::fromLatin1(QMetaEnum::fromType<Case>().valueToKey(int(m_case)));
}
