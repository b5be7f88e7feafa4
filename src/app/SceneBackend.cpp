#include "app/SceneBackend.h"

#include <QDir>
#include <QQuickWindow>

namespace SceneBackend {

bool isWithoutGpu(const QString &driFolder)
{
    // A render node (renderD128, …) is what a GPU driver offers unprivileged programs.
    return QDir(driFolder)
        .entryList({QStringLiteral("renderD*")}, QDir::System | QDir::Files)
        .isEmpty();
}

void choose()
{
    if (qEnvironmentVariableIsSet("QT_QUICK_BACKEND") ||
        qEnvironmentVariableIsSet("QSG_RHI_BACKEND"))
        return;
    if (isWithoutGpu())
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
}

} // namespace SceneBackend
