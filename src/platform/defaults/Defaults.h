#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include <optional>

// The user defaults: typed values under text keys. A backend provides the raw store; the
// typed readers and writers here are the same for every backend. Every write reaches the
// backing storage before it returns.
class Defaults
{
public:
    virtual ~Defaults() = default;

    // The stored value as the backend gives it back, or an invalid QVariant when absent.
    virtual QVariant object(const QString &key) const = 0;
    bool contains(const QString &key) const { return object(key).isValid(); }

    // True for a stored true, a non-zero number, or a text that reads "true", "yes" or a
    // non-zero number; false for anything else, an absent key included.
    bool boolValue(const QString &key) const;
    // A stored number (truncated), a Boolean as 0 or 1, or a text that reads as a number;
    // 0 for anything else, an absent key included.
    qint64 integerValue(const QString &key) const;
    // A stored text, number or Boolean as text; none for data, dates and absent keys.
    std::optional<QString> stringValue(const QString &key) const;
    // Stored data; none for anything else.
    std::optional<QByteArray> dataValue(const QString &key) const;
    // A stored date; none for anything else.
    std::optional<QDateTime> dateValue(const QString &key) const;

    void setBool(const QString &key, bool value) { write(key, value); }
    void setInteger(const QString &key, qint64 value) { write(key, value); }
    void setString(const QString &key, const QString &value) { write(key, value); }
    void setData(const QString &key, const QByteArray &value) { write(key, value); }
    void setDate(const QString &key, const QDateTime &value) { write(key, value); }
    void remove(const QString &key)
    {
        removeObject(key);
        sync();
    }

protected:
    virtual void setObject(const QString &key, const QVariant &value) = 0;
    virtual void removeObject(const QString &key) = 0;
    // Brings the backing storage up to date with every write so far.
    virtual void sync() = 0;

private:
    void write(const QString &key, const QVariant &value)
    {
        setObject(key, value);
        sync();
    }
};
