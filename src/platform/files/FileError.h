#pragma once

#include <QString>

// Why a file operation failed, with a description for the user.
class FileError
{
public:
    enum class Code {
        // Something already exists under the name a new file was to get.
        alreadyExists,
        // The file could not be written (no folder, no permission, no room, ...).
        writeFailed,
        // The item could not be moved to the Trash.
        trashFailed,
        // A folder could not be created.
        folderNotCreated,
    };

    FileError(Code code, QString description) : m_code(code), m_description(std::move(description))
    {
    }

    Code code() const { return m_code; }
    QString description() const { return m_description; }

private:
    Code m_code;
    QString m_description;
};
