#include "platform/textrecognition/TextPanels.h"

#include "platform/textrecognition/PanelSegmentation.h"
#include "platform/textrecognition/TextImagePreparation.h"

QList<QImage> textPanelImages(const QImage &capture)
{
    if (capture.isNull())
        return {};
    const QImage grey = greyTextImage(capture);
    QList<QImage> panels;
    for (const QRect &panel : findPanels(grey))
        panels.append(grey.copy(panel));
    return panels;
}
