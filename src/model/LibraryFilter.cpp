/*
 * Gives a sidebar filter a text id, rebuilds the filter from it, and decides which captures belong
 * to it. id() and fromId() must change together, or ids made by one are not understood by the
 * other.
 */
#include "model/LibraryFilter.h"

#include "model/ScreenshotItem.h"

#include <algorithm>

bool equalsIgnoringCase(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString LibraryFilter::id() const
{
    switch (m_kind) {
    case Kind::all:
        return QStringLiteral("all");
    case Kind::pinned:
        return QStringLiteral("pinned");
    case Kind::app:
        return QStringLiteral("app:") + m_text;
    case Kind::tag:
        return QStringLiteral("tag:") + m_text;
    }
    return {};
}

std::optional<LibraryFilter> LibraryFilter::fromId(const QString &id)
{
    if (id == QLatin1String("all"))
        return all();
    if (id == QLatin1String("pinned"))
        return pinned();
    // Everything after the four-character prefix is taken as it stands, so "app:tag:x" is the
    // application "tag:x", and "app:" alone the empty name.
    if (id.startsWith(QLatin1String("app:")))
        return app(id.mid(4));
    if (id.startsWith(QLatin1String("tag:")))
        return tag(id.mid(4));
    return std::nullopt;
}

bool LibraryFilter::accepts(const ScreenshotItem &item) const
{
    switch (m_kind) {
    case Kind::all:
        return true;
    case Kind::pinned:
        return item.isPinned();
    case Kind::app:
        // Looser than filter equality: "app:Sample" and "app:sample" are different filters but
        // accept the same captures.
        return equalsIgnoringCase(item.sourceAppName(), m_text);
    case Kind::tag: {
        const QStringList tags = item.tags();
        return std::any_of(tags.begin(), tags.end(),
                           [this](const QString &tag) { return equalsIgnoringCase(tag, m_text); });
    }
    }
    return false;
}
