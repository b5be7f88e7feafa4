#pragma once

#include <QString>

// Why the record store could not do what it was asked: SQLite's own message, or ours.
class StoreError
{
public:
    explicit StoreError(QString description) : m_description(std::move(description)) {}

    QString description() const { return m_description; }

private:
    QString m_description;
};
