// gio first: its headers use "signals" as a name, which Qt defines as a keyword.
#include <gio/gio.h>

#include "platform/prefdomain/GnomeShellScreenshotKeys.h"

#include "platform/prefdomain/SymbolicHotkeys.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStringList>

namespace {

const char *const schemaId = "org.gnome.shell.keybindings";
const char *const screenshotKey = "screenshot";
const char *const screenshotUiKey = "show-screenshot-ui";
const char *const screenshotWindowKey = "screenshot-window";

// The GNOME key each symbolic hot key stands for.
const char *gnomeKeyFor(const char *entryId)
{
    // QByteArray compares the text, not the pointers. Every id other than 28 and 29, such as 184,
    // falls through to the second key.
    const QByteArray id(entryId);
    return id == "28" || id == "29" ? screenshotKey : screenshotUiKey;
}

struct ObjectDeleter
{
    void operator()(gpointer object) const { g_object_unref(object); }
};
struct SchemaDeleter
{
    void operator()(GSettingsSchema *schema) const { g_settings_schema_unref(schema); }
};

// Returns a reference the caller must release, or null. GLib aborts the process when settings are
// opened on a missing schema or a missing key is read, so both are checked here first.
GSettingsSchema *lookUpSchema()
{
    GSettingsSchemaSource *source = g_settings_schema_source_get_default();
    if (!source)
        return nullptr;
    // TRUE also searches the parent sources, so a schema found in any of the data directories
    // counts.
    GSettingsSchema *schema = g_settings_schema_source_lookup(source, schemaId, TRUE);
    if (!schema)
        return nullptr;
    for (const char *key : {screenshotKey, screenshotUiKey, screenshotWindowKey}) {
        if (!g_settings_schema_has_key(schema, key)) {
            g_settings_schema_unref(schema);
            return nullptr;
        }
    }
    return schema;
}

QStringList bindings(GSettings *settings, const char *key)
{
    gchar **values = g_settings_get_strv(settings, key);
    QStringList list;
    for (gchar **value = values; value && *value; ++value)
        list << QString::fromUtf8(*value);
    g_strfreev(values);
    return list;
}

bool setBindings(GSettings *settings, const char *key, const QStringList &list)
{
    // Owns the encoded bytes until the write returns, since values holds only pointers into them.
    std::vector<QByteArray> utf8;
    for (const QString &binding : list)
        utf8.push_back(binding.toUtf8());
    std::vector<const gchar *> values;
    for (const QByteArray &binding : utf8)
        values.push_back(binding.constData());
    // The array must end in null. An empty list is then a lone null, which stores an empty array
    // and so unbinds the key.
    values.push_back(nullptr);
    return g_settings_set_strv(settings, key, values.data());
}

// Whether the entries of the dictionary ask for the key to be on; none when no entry of it
// says either way.
std::optional<bool> requestedState(const QVariantMap &dictionary, const char *gnomeKey)
{
    // Several entries share one key, so a single enabled entry wins: 28 off and 29 on gives true,
    // both off gives false.
    std::optional<bool> enabled;
    for (const SymbolicHotkeys::ScreenshotEntry &entry : SymbolicHotkeys::screenshotEntries) {
        if (qstrcmp(gnomeKeyFor(entry.id), gnomeKey) != 0)
            continue;
        const QVariant flag =
            dictionary.value(QLatin1String(entry.id)).toMap().value(QStringLiteral("enabled"));
        // Only a real boolean counts. A missing entry or a number leaves the result as it was, so
        // an incomplete dictionary does not turn keys off.
        if (flag.typeId() == QMetaType::Bool)
            enabled = enabled.value_or(false) || flag.toBool();
    }
    return enabled;
}

QJsonObject readSavedBindings(const QString &path)
{
    // A missing or malformed file gives an empty object, the same as nothing saved.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

bool writeSavedBindings(const QString &path, const QJsonObject &bindings)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(QJsonDocument(bindings).toJson());
    return file.commit();
}

} // namespace

struct GnomeShellScreenshotKeys::Settings
{
    std::unique_ptr<GSettings, ObjectDeleter> settings;
};

GnomeShellScreenshotKeys::GnomeShellScreenshotKeys(QString savedBindingsPath)
    : m_settings(std::make_unique<Settings>()), m_savedBindingsPath(std::move(savedBindingsPath))
{
    const std::unique_ptr<GSettingsSchema, SchemaDeleter> schema(lookUpSchema());
    // Without the schema the pointer stays null, which makes value() return an invalid QVariant
    // and synchronize() fail.
    if (schema)
        m_settings->settings.reset(g_settings_new_full(schema.get(), nullptr, nullptr));
}

GnomeShellScreenshotKeys::~GnomeShellScreenshotKeys() = default;

bool GnomeShellScreenshotKeys::isAvailable()
{
    const std::unique_ptr<GSettingsSchema, SchemaDeleter> schema(lookUpSchema());
    return schema != nullptr;
}

QVariant GnomeShellScreenshotKeys::value(const QString &key) const
{
    if (key != SymbolicHotkeys::key || !m_settings->settings)
        return {};
    // A dictionary that was set but not yet synchronized is read back as given, not merged with
    // the stored state.
    if (m_pending)
        return *m_pending;
    QVariantMap dictionary;
    for (const SymbolicHotkeys::ScreenshotEntry &entry : SymbolicHotkeys::screenshotEntries) {
        // Entries that share a key always report the same state, so 28 and 29 cannot differ here.
        const bool enabled = !bindings(m_settings->settings.get(), gnomeKeyFor(entry.id)).isEmpty();
        dictionary.insert(
            QLatin1String(entry.id),
            QVariantMap{{QStringLiteral("enabled"), enabled},
                        {QStringLiteral("value"),
                         QVariantMap{{QStringLiteral("parameters"), entry.parameters()},
                                     {QStringLiteral("type"), QStringLiteral("standard")}}}});
    }
    return dictionary;
}

void GnomeShellScreenshotKeys::setValue(const QString &key, const QVariant &value)
{
    if (key == SymbolicHotkeys::key && m_settings->settings)
        m_pending = value.toMap();
}

// Runs in a fixed order: work out the requests, save the bindings about to be emptied, change the
// keys, then drop saved copies that were restored.
bool GnomeShellScreenshotKeys::synchronize()
{
    if (!m_settings->settings)
        return false;
    if (!m_pending)
        return true;
    // The pending dictionary is taken whatever happens next, so after a failure value() shows the
    // stored state and a retry needs setValue() again.
    const QVariantMap dictionary = *std::exchange(m_pending, std::nullopt);
    GSettings *settings = m_settings->settings.get();

    const std::optional<bool> screenshot = requestedState(dictionary, screenshotKey);
    const std::optional<bool> screenshotUi = requestedState(dictionary, screenshotUiKey);
    std::optional<bool> window;
    // The window key has no entry of its own. It is on when either group is on, off when at least
    // one group asks and none is on, and untouched when neither says anything.
    if (screenshot || screenshotUi)
        window = screenshot.value_or(false) || screenshotUi.value_or(false);
    const std::pair<const char *, std::optional<bool>> requests[] = {
        {screenshotKey, screenshot},
        {screenshotUiKey, screenshotUi},
        {screenshotWindowKey, window}};

    QJsonObject onDisk = readSavedBindings(m_savedBindingsPath);
    // Keep the user's bindings before any key is emptied; without the copy, turning the keys
    // off would lose them, so nothing is changed.
    QJsonObject keep = onDisk;
    for (const auto &[key, enabled] : requests) {
        const QStringList current = bindings(settings, key);
        // The comparison holds only for an optional that contains false, not for an empty one. A
        // key that is already empty is skipped, so turning off twice does not replace the saved
        // list with an empty one.
        if (enabled == false && !current.isEmpty())
            keep.insert(QLatin1String(key), QJsonArray::fromStringList(current));
    }
    if (keep != onDisk) {
        if (!writeSavedBindings(m_savedBindingsPath, keep))
            return false;
        onDisk = keep;
    }

    bool written = true;
    for (const auto &[key, enabled] : requests) {
        if (!enabled)
            continue;
        // A locked key makes the result false, but the remaining keys are still handled.
        if (!g_settings_is_writable(settings, key)) {
            written = false;
            continue;
        }
        const QStringList current = bindings(settings, key);
        if (!*enabled) {
            // The write stands first in the expression so that an earlier failure does not
            // short-circuit it.
            if (!current.isEmpty())
                written = setBindings(settings, key, {}) && written;
            continue;
        }
        // A key with any binding is already on, so bindings the user has set since are not
        // overwritten by the saved ones.
        if (!current.isEmpty())
            continue;
        // A key without a saved list gives an empty list here and goes back to the desktop's
        // default. With "Print" saved under "screenshot", that binding is written back instead.
        const QStringList own = keep.value(QLatin1String(key)).toVariant().toStringList();
        if (own.isEmpty())
            g_settings_reset(settings, key);
        else
            written = setBindings(settings, key, own) && written;
        keep.remove(QLatin1String(key));
    }
    // GSettings hands writes to its backend asynchronously. This waits for them before the saved
    // copies are dropped from the file.
    g_settings_sync();
    // Restored bindings are forgotten; should that write fail, the next restore finds the
    // key bound already and leaves it.
    if (keep != onDisk)
        writeSavedBindings(m_savedBindingsPath, keep);
    return written;
}
