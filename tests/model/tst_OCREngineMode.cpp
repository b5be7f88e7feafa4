// Recognition modes: raw values taken exactly, and which modes run the on-device model.
#include "model/OCREngineMode.h"

#include <QTest>

// Pins the exact raw text of the modes, its way back to the same mode, and which modes need the
// on-device model.
class tst_OCREngineMode : public QObject
{
    Q_OBJECT

private slots:
    void rawValues()
    {
        QStringList raws;
        for (OCREngineMode mode : allOCREngineModes) {
            raws << toRawValue(mode);
            QCOMPARE(ocrEngineModeFromRawValue(toRawValue(mode)), mode);
        }
        QCOMPARE(raws, (QStringList{"visionOnly", "hybridVisionAndMLX", "mlxVLMOnly"}));
        // Near misses in letter case, an empty text and a leading blank must give no mode at all,
        // not a default one.
        for (const char *raw : {"hybridvisionandmlx", "VisionOnly", "", " visionOnly"})
            QVERIFY2(!ocrEngineModeFromRawValue(QString::fromLatin1(raw)), raw);
    }

    void usesTheOnDeviceModel()
    {
        QVERIFY(!usesMLX(OCREngineMode::visionOnly));
        QVERIFY(usesMLX(OCREngineMode::hybridVisionAndMLX));
        QVERIFY(usesMLX(OCREngineMode::mlxVLMOnly));
    }
};

QTEST_GUILESS_MAIN(tst_OCREngineMode)
#include "tst_OCREngineMode.moc"
