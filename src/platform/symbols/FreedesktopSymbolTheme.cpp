/*
 * Turns symbol names into icons in two ways: shapes that DrawnSymbolEngine knows are painted by
 * it, and the rest go through a fixed name table to Qt's current icon theme. The constructor
 * prepares that theme lookup by extending the search paths and choosing theme names. These are
 * settings of the whole application, not of one object, so they affect other users of
 * QIcon::fromTheme as well. Icons should therefore be asked for after an object has been
 * constructed.
 */
#include "platform/symbols/FreedesktopSymbolTheme.h"

#include "platform/symbols/DrawnSymbolEngine.h"

#include <QHash>
#include <QStandardPaths>

namespace {

// The table is built on the first call and shared from then on. Keys match exactly, including
// case. Several symbols may share an icon, as the plain and filled warning triangles do. An entry
// for a symbol that DrawnSymbolEngine draws would have no effect on icon(), which asks the engine
// first.
const QHash<QString, QString> &symbolTable()
{
    // Every symbol the views name, to the nearest icon of the freedesktop naming scheme
    // (or of Adwaita, where the scheme has none). Symbols no theme has the shape of are
    // drawn by DrawnSymbolEngine instead.
    static const QHash<QString, QString> table{
        {QStringLiteral("app.dashed"), QStringLiteral("application-x-executable-symbolic")},
        {QStringLiteral("arrow.clockwise"), QStringLiteral("view-refresh-symbolic")},
        {QStringLiteral("arrow.down.circle"), QStringLiteral("folder-download-symbolic")},
        {QStringLiteral("arrow.up.forward.app"), QStringLiteral("send-to-symbolic")},
        {QStringLiteral("camera.viewfinder"), QStringLiteral("camera-photo-symbolic")},
        {QStringLiteral("checkmark"), QStringLiteral("object-select-symbolic")},
        {QStringLiteral("checkmark.circle.fill"), QStringLiteral("emblem-ok-symbolic")},
        {QStringLiteral("checkmark.shield.fill"), QStringLiteral("security-high-symbolic")},
        {QStringLiteral("crop"), QStringLiteral("edit-select-symbolic")},
        {QStringLiteral("doc.on.clipboard"), QStringLiteral("edit-paste-symbolic")},
        {QStringLiteral("doc.on.doc"), QStringLiteral("edit-copy-symbolic")},
        {QStringLiteral("exclamationmark.shield.fill"), QStringLiteral("security-low-symbolic")},
        {QStringLiteral("exclamationmark.triangle"), QStringLiteral("dialog-warning-symbolic")},
        {QStringLiteral("exclamationmark.triangle.fill"),
         QStringLiteral("dialog-warning-symbolic")},
        {QStringLiteral("folder"), QStringLiteral("folder-symbolic")},
        {QStringLiteral("gearshape"), QStringLiteral("emblem-system-symbolic")},
        {QStringLiteral("internaldrive.fill"), QStringLiteral("drive-harddisk-symbolic")},
        {QStringLiteral("keyboard"), QStringLiteral("input-keyboard-symbolic")},
        {QStringLiteral("keyboard.badge.ellipsis"),
         QStringLiteral("preferences-desktop-keyboard-shortcuts-symbolic")},
        {QStringLiteral("macwindow"), QStringLiteral("focus-windows-symbolic")},
        {QStringLiteral("macwindow.on.rectangle"),
         QStringLiteral("applets-screenshooter-symbolic")},
        {QStringLiteral("magnifyingglass"), QStringLiteral("system-search-symbolic")},
        {QStringLiteral("photo"), QStringLiteral("image-x-generic-symbolic")},
        {QStringLiteral("photo.on.rectangle.angled"), QStringLiteral("emblem-photos-symbolic")},
        {QStringLiteral("photo.stack"), QStringLiteral("insert-image-symbolic")},
        {QStringLiteral("pin.slash"), QStringLiteral("view-pin-symbolic")},
        {QStringLiteral("power"), QStringLiteral("system-shutdown-symbolic")},
        {QStringLiteral("rectangle.dashed.and.paperclip"),
         QStringLiteral("view-fullscreen-symbolic")},
        {QStringLiteral("rectangle.inset.filled"), QStringLiteral("video-display-symbolic")},
        {QStringLiteral("sparkles"), QStringLiteral("starred-symbolic")},
        {QStringLiteral("square.grid.2x2"), QStringLiteral("view-app-grid-symbolic")},
        {QStringLiteral("tag"), QStringLiteral("user-bookmarks-symbolic")},
        {QStringLiteral("trash"), QStringLiteral("user-trash-symbolic")},
        {QStringLiteral("trash.circle"), QStringLiteral("user-trash-full-symbolic")},
        {QStringLiteral("xmark"), QStringLiteral("window-close-symbolic")},
    };
    return table;
}

} // namespace

FreedesktopSymbolTheme::FreedesktopSymbolTheme()
{
    // Qt's generic desktop theme searches the XDG data folders; other platforms (offscreen)
    // search only the resources, so add the freedesktop folders when they are missing.
    QStringList searchPaths = QIcon::themeSearchPaths();
    // Finds the existing "icons" folder of each data location: a data location /usr/share, for
    // instance, yields /usr/share/icons if that folder exists.
    const QStringList dataDirs =
        QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QStringLiteral("icons"),
                                  QStandardPaths::LocateDirectory);
    // Missing folders go at the end, so the paths Qt already had are searched first, and none is
    // listed twice.
    for (const QString &dir : dataDirs)
        if (!searchPaths.contains(dir))
            searchPaths << dir;
    // Left alone when nothing was added, so building a second object doesn't set the same paths
    // again.
    if (searchPaths != QIcon::themeSearchPaths())
        QIcon::setThemeSearchPaths(searchPaths);

    // A real theme or fallback that is already set is kept; only an empty name or "hicolor" is
    // replaced. With the theme "breeze" and no fallback, "breeze" stays and Adwaita fills its
    // gaps; with "hicolor" for both, both become Adwaita.
    if (QIcon::fallbackThemeName().isEmpty() ||
        QIcon::fallbackThemeName() == QLatin1String("hicolor"))
        QIcon::setFallbackThemeName(QStringLiteral("Adwaita"));
    // Without a desktop session Qt's theme is "hicolor", which has almost no symbols.
    if (QIcon::themeName().isEmpty() || QIcon::themeName() == QLatin1String("hicolor"))
        QIcon::setThemeName(QStringLiteral("Adwaita"));
}

QString FreedesktopSymbolTheme::iconName(const QString &symbolName)
{
    // An unknown name gives a null string, which icon() takes as having no theme icon.
    return symbolTable().value(symbolName);
}

QIcon FreedesktopSymbolTheme::icon(const QString &symbolName) const
{
    // Asked before the table, so a drawn symbol looks the same under every theme. The QIcon takes
    // ownership of the engine.
    if (DrawnSymbolEngine::draws(symbolName))
        return QIcon(new DrawnSymbolEngine(symbolName));
    const QString name = iconName(symbolName);
    // "trash" becomes "user-trash-symbolic" and is looked up in the theme; a name in neither the
    // engine nor the table gives a null icon without a theme lookup.
    return name.isEmpty() ? QIcon() : QIcon::fromTheme(name);
}
