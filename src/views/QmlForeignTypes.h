#pragma once

// The types of the model and the services that the views use, registered in the views'
// module. The layers below know nothing of QML; this is where the views say how they see
// them.
#include "model/AppSettings.h"
#include "model/CaptureType.h"
#include "model/CleanupResult.h"
#include "model/DateSection.h"
#include "model/HotkeyShortcut.h"
#include "model/LibraryFilter.h"
#include "model/MLXVLMPreset.h"
#include "model/OCREngineMode.h"
#include "model/RetentionPeriod.h"
#include "model/ScreenshotItem.h"
#include "model/StorageManager.h"
#include "services/HotkeyAction.h"
#include "services/HotkeyManager.h"
#include "services/MLXModelManager.h"
#include "services/MLXModelState.h"
#include "services/PermissionManager.h"
#include "services/SystemScreenshotShortcuts.h"

#include <QtQml/qqmlregistration.h>

namespace QmlForeignTypes {

// Objects the coordinator builds; the views only read them.
struct AppSettingsForeign
{
    Q_GADGET
    QML_FOREIGN(AppSettings)
    QML_NAMED_ELEMENT(AppSettings)
    QML_UNCREATABLE("The coordinator builds the one settings store")
};

struct ScreenshotItemForeign
{
    Q_GADGET
    QML_FOREIGN(ScreenshotItem)
    QML_NAMED_ELEMENT(ScreenshotItem)
    QML_UNCREATABLE("Records come from the capture library")
};

struct StorageManagerForeign
{
    Q_GADGET
    QML_FOREIGN(StorageManager)
    QML_NAMED_ELEMENT(StorageManager)
    QML_UNCREATABLE("The coordinator builds the one capture library")
};

struct HotkeyManagerForeign
{
    Q_GADGET
    QML_FOREIGN(HotkeyManager)
    QML_NAMED_ELEMENT(HotkeyManager)
    QML_UNCREATABLE("The coordinator builds the one hotkey manager")
};

struct MLXModelManagerForeign
{
    Q_GADGET
    QML_FOREIGN(MLXModelManager)
    QML_NAMED_ELEMENT(MLXModelManager)
    QML_UNCREATABLE("The coordinator builds the one model manager")
};

struct PermissionManagerForeign
{
    Q_GADGET
    QML_FOREIGN(PermissionManager)
    QML_NAMED_ELEMENT(PermissionManager)
    QML_UNCREATABLE("The coordinator builds the one permission manager")
};

struct SystemScreenshotShortcutsForeign
{
    Q_GADGET
    QML_FOREIGN(SystemScreenshotShortcuts)
    QML_NAMED_ELEMENT(SystemScreenshotShortcuts)
    QML_UNCREATABLE("The coordinator builds the one switch of the system's shortcuts")
};

// Values the views read and hand back.
struct CleanupResultForeign
{
    Q_GADGET
    QML_FOREIGN(CleanupResult)
    QML_VALUE_TYPE(cleanupResult)
};

struct CleanupPreviewForeign
{
    Q_GADGET
    QML_FOREIGN(CleanupPreview)
    QML_VALUE_TYPE(cleanupPreview)
};

struct HotkeyShortcutForeign
{
    Q_GADGET
    QML_FOREIGN(HotkeyShortcut)
    QML_VALUE_TYPE(hotkeyShortcut)
};

struct LibraryFilterForeign
{
    Q_GADGET
    QML_FOREIGN(LibraryFilter)
    QML_VALUE_TYPE(libraryFilter)
};

struct MLXModelStateForeign
{
    Q_GADGET
    QML_FOREIGN(MLXModelState)
    QML_VALUE_TYPE(mlxModelState)
};

// Enumerations, registered under the enumeration's own name; views name a case with its
// enumeration: CaptureType.CaptureType.area.
namespace CaptureTypeForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(CaptureTypeEnum)
QML_NAMED_ELEMENT(CaptureType)
} // namespace CaptureTypeForeign

namespace DateSectionForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(DateSectionEnum)
QML_NAMED_ELEMENT(DateSection)
} // namespace DateSectionForeign

namespace MLXVLMPresetForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(MLXVLMPresetEnum)
QML_NAMED_ELEMENT(MLXVLMPreset)
} // namespace MLXVLMPresetForeign

namespace OCREngineModeForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(OCREngineModeEnum)
QML_NAMED_ELEMENT(OCREngineMode)
} // namespace OCREngineModeForeign

namespace RetentionPeriodForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(RetentionPeriodEnum)
QML_NAMED_ELEMENT(RetentionPeriod)
} // namespace RetentionPeriodForeign

namespace HotkeyActionForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(HotkeyActionEnum)
QML_NAMED_ELEMENT(HotkeyAction)
} // namespace HotkeyActionForeign

} // namespace QmlForeignTypes
