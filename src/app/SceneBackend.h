#pragma once

#include <QString>

// Which renderer Qt Quick draws our windows with. Without a GPU, its OpenGL renderer runs on
// Mesa's software rasteriser (llvmpipe), which doubles the resident memory of the tray
// process (about 95 MB of it) and slows the first frame; Qt Quick's own software renderer
// draws our flat views just as well. With a GPU the default stays.
namespace SceneBackend {

// True when the machine has no GPU render node under driFolder: OpenGL would be software.
bool isWithoutGpu(const QString &driFolder = QStringLiteral("/dev/dri"));

// Chooses the software renderer on a machine without a GPU, unless the user chose a
// backend through QT_QUICK_BACKEND or QSG_RHI_BACKEND. Call before the first window.
void choose();

} // namespace SceneBackend
