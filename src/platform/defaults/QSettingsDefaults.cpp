#include "platform/defaults/QSettingsDefaults.h"

#include "platform/log/Log.h"

#include <QDateTime>
#include <QFile>
#include <QStringDecoder>

#include <algorithm>

namespace {

bool isText(const QByteArray &bytes)
{
    const bool hasControlCharacters = std::any_of(bytes.cbegin(), bytes.cend(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return (byte < 0x20 && c != '\t' && c != '\n' && c != '\r') || byte == 0x7f;
    });
    if (hasControlCharacters)
        return false;
    QStringDecoder utf8(QStringDecoder::Utf8);
    [[maybe_unused]] const QString decoded = utf8.decode(bytes);
    return !utf8.hasError();
}

// "Tessarine.conf.damaged-2026-05-01-083000", with a number after it when that is taken.
QString nameToKeep(const QString &path)
{
    const QString stem = path + QStringLiteral(".damaged-") +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd-HHmmss"));
    QString name = stem;
    for (int number = 2; QFile::exists(name); ++number)
        name = stem + QLatin1Char('-') + QString::number(number);
    return name;
}

// Whether the file at path, as settings read it, is not a settings file: QSettings found a
// fault in it, or it is not UTF-8 text.
bool isDamaged(const QSettings &settings, const QString &path)
{
    if (settings.status() == QSettings::FormatError)
        return true;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false; // absent, or not ours to read
    return !isText(file.readAll());
}

} // namespace

QSettingsDefaults::QSettingsDefaults()
{
    open([] {
        return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                           QStringLiteral("Tessarine"),
                                           QStringLiteral("Tessarine"));
    });
}

QSettingsDefaults::QSettingsDefaults(const QString &filePath)
{
    open([filePath] { return std::make_unique<QSettings>(filePath, QSettings::NativeFormat); });
}

// QSettings reads what it can of any file and writes it all back at the first change, so a
// damaged file is moved aside before anything is written.
void QSettingsDefaults::open(const std::function<std::unique_ptr<QSettings>()> &makeSettings)
{
    m_settings = makeSettings();
    const QString path = m_settings->fileName();
    if (!isDamaged(*m_settings, path))
        return;
    m_settings.reset();
    const QString kept = nameToKeep(path);
    QFile file(path);
    if (file.rename(kept))
        tessarineLog(QStringLiteral("The settings file could not be read; it is kept as ") + kept);
    else
        tessarineLog(QStringLiteral("The settings file %1 could not be read, nor kept as %2: %3")
                         .arg(path, kept, file.errorString()));
    m_settings = makeSettings();
}

QVariant QSettingsDefaults::object(const QString &key) const
{
    return m_settings->value(key);
}

void QSettingsDefaults::setObject(const QString &key, const QVariant &value)
{
    m_settings->setValue(key, value);
}

void QSettingsDefaults::removeObject(const QString &key)
{
    m_settings->remove(key);
}

void QSettingsDefaults::sync()
{
    m_settings->sync();
}
