/*
 * Registers the program for login by writing a desktop entry into the autostart folder, and
 * unregisters it by deleting that file. The file is the only state: status looks for it on disk
 * each time, so a removal by another program is noticed. The program's path passes through two
 * layers of encoding on its way into the entry, argument quoting and then string escaping, in the
 * reverse of the order in which readers undo them.
 */
#include "platform/loginitem/XdgAutostartLoginItem.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>

#include <algorithm>
#include <utility>

namespace {

const QLatin1StringView entryFileName("tessarine.desktop");

// Characters that make an Exec argument need quotes.
bool isReserved(QChar c)
{
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    return reserved.contains(c);
}

QString quotedArgument(const QString &argument)
{
    // "%" starts a field code everywhere, quoted or not.
    QString text = argument;
    // Doubled so that readers take it as a plain percent sign.
    text.replace(QLatin1Char('%'), QLatin1String("%%"));
    // An empty argument is quoted as well; bare, it would vanish between the spaces.
    const bool needsQuotes = text.isEmpty() || std::any_of(text.cbegin(), text.cend(), isReserved);
    if (!needsQuotes)
        return text;
    QString quoted = QStringLiteral("\"");
    for (QChar c : std::as_const(text)) {
        // These four keep a special meaning inside double quotes, so each gets a backslash.
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') ||
            c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        quoted += c;
    }
    return quoted + QLatin1Char('"');
}

// The string-value escapes, which readers undo before they split the arguments.
QString escapedString(const QString &text)
{
    QString escaped;
    for (QChar c : text) {
        switch (c.unicode()) {
        case '\\':
            // Backslashes added by the quoting are doubled here too: the argument /a $b is quoted
            // as "/a \$b" and written as "/a \\$b".
            escaped += QLatin1String("\\\\");
            break;
        case '\n':
            escaped += QLatin1String("\\n");
            break;
        case '\t':
            escaped += QLatin1String("\\t");
            break;
        case '\r':
            escaped += QLatin1String("\\r");
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

QString defaultAutostartFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("autostart"));
}

} // namespace

XdgAutostartLoginItem::XdgAutostartLoginItem(QString programPath)
    : XdgAutostartLoginItem(std::move(programPath), defaultAutostartFolder())
{
}

XdgAutostartLoginItem::XdgAutostartLoginItem(QString programPath, QString autostartFolder)
    : m_programPath(std::move(programPath)), m_autostartFolder(std::move(autostartFolder))
{
}

QString XdgAutostartLoginItem::entryPath() const
{
    return QDir(m_autostartFolder).filePath(entryFileName);
}

// Arguments are quoted one by one, but the escaping runs once over the joined line, because it
// applies to the value as a whole.
QString XdgAutostartLoginItem::execValue(const QStringList &arguments)
{
    QStringList quoted;
    for (const QString &argument : arguments)
        quoted << quotedArgument(argument);
    return escapedString(quoted.join(QLatin1Char(' ')));
}

Expected<void> XdgAutostartLoginItem::registerItem()
{
    const QString program =
        m_programPath.isEmpty() ? QCoreApplication::applicationFilePath() : m_programPath;
    // Succeeds as well when the folder exists already.
    if (!QDir().mkpath(m_autostartFolder))
        return PlatformError{
            QStringLiteral("Could not create the folder %1").arg(m_autostartFolder)};

    // Writes to a temporary file that replaces the entry only on commit, so a failure leaves an
    // earlier entry intact.
    QSaveFile file(entryPath());
    if (!file.open(QIODevice::WriteOnly))
        return PlatformError{file.errorString()};
    const QString entry = QStringLiteral("[Desktop Entry]\n"
                                         "Type=Application\n"
                                         "Name=Tessarine\n"
                                         "Comment=Screenshot library\n"
                                         "Icon=tessarine\n"
                                         "Exec=%1\n"
                                         "Terminal=false\n"
                                         "X-GNOME-Autostart-enabled=true\n")
                              .arg(execValue({program}));
    file.write(entry.toUtf8());
    // Also reports a failed write, which is why the result of write isn't tested above.
    if (!file.commit())
        return PlatformError{file.errorString()};
    return {};
}

Expected<void> XdgAutostartLoginItem::unregisterItem()
{
    QFile file(entryPath());
    // A missing entry already is the wanted outcome.
    if (!file.exists())
        return {};
    if (!file.remove())
        return PlatformError{file.errorString()};
    return {};
}

LoginItemService::Status XdgAutostartLoginItem::status() const
{
    // Only the file's existence counts; its content isn't read.
    return QFile::exists(entryPath()) ? Status::enabled : Status::notRegistered;
}
