#pragma once

#include <QString>

#include <optional>

// The user's standard folders. None of them is created here.
class Paths
{
public:
    virtual ~Paths() = default;

    // The user's Pictures folder, or none when the system names none.
    virtual std::optional<QString> picturesFolder() const = 0;
    // Where the application keeps its own data (the record store lives below it).
    virtual QString applicationSupportFolder() const = 0;
    // Where caches go; anything in it can be rebuilt.
    virtual QString cachesFolder() const = 0;
    // The current user's home folder.
    virtual QString homeFolder() const = 0;
};
