#pragma once

#include <QHashFunctions>
#include <QMetaType>
#include <QString>

#include <optional>

class ScreenshotItem;

// How two tags, or an application's name and a filter's, are the same: equal but for
// letter case (Unicode case folding, no locale, no diacritic folding, no trimming).
bool equalsIgnoringCase(const QString &a, const QString &b);

// One sidebar entry of the library: every capture, the pinned ones, those of one source
// application, or those with one tag. Filters are equal when their kind and text are
// exactly equal, so "app:Sample" and "app:sample" are two entries.
class LibraryFilter final
{
    Q_GADGET
    Q_PROPERTY(Kind kind READ kind CONSTANT FINAL)
    Q_PROPERTY(QString text READ text CONSTANT FINAL)
    Q_PROPERTY(QString id READ id CONSTANT FINAL)

public:
    enum class Kind { all, pinned, app, tag };
    Q_ENUM(Kind)

    // Every capture.
    LibraryFilter() = default;

    static LibraryFilter all() { return LibraryFilter(Kind::all, {}); }
    static LibraryFilter pinned() { return LibraryFilter(Kind::pinned, {}); }
    static LibraryFilter app(const QString &name) { return LibraryFilter(Kind::app, name); }
    static LibraryFilter tag(const QString &tag) { return LibraryFilter(Kind::tag, tag); }

    Kind kind() const { return m_kind; }
    // The application's name or the tag; empty for all and pinned.
    QString text() const { return m_text; }
    // "all", "pinned", "app:" + name or "tag:" + tag.
    QString id() const;
    // The filter with that id; none for any other text.
    static std::optional<LibraryFilter> fromId(const QString &id);
    // Whether the capture belongs to this entry (before any search).
    bool accepts(const ScreenshotItem &item) const;

    friend bool operator==(const LibraryFilter &, const LibraryFilter &) = default;
    friend size_t qHash(const LibraryFilter &filter, size_t seed = 0)
    {
        return qHashMulti(seed, int(filter.m_kind), filter.m_text);
    }

private:
    LibraryFilter(Kind kind, QString text) : m_kind(kind), m_text(std::move(text)) {}

    Kind m_kind = Kind::all;
    QString m_text;
};
