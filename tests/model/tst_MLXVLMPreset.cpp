// Model presets: raw values taken exactly, and the repository id of each, the user's own
// id for the custom preset included.
#include "model/MLXVLMPreset.h"

#include <QTest>

// Pins the raw text of each model preset and the repository id it resolves to. Raw values must
// survive a round trip unchanged, and the id table uses them as its preset column, turning them
// back into presets when a row runs. Only the custom preset looks at the user's own id, and it
// falls back to a built-in one when that id is blank.
class tst_MLXVLMPreset : public QObject
{
    Q_OBJECT

private slots:
    void rawValues()
    {
        QStringList raws;
        for (MLXVLMPreset preset : allMLXVLMPresets) {
            raws << toRawValue(preset);
            QCOMPARE(mlxVLMPresetFromRawValue(toRawValue(preset)), preset);
        }
        // Fixes both spelling and order of the list, so renaming or moving a preset fails here.
        QCOMPARE(raws,
                 (QStringList{"fastVLM05B", "qwen25VL3B", "qwen3VL4B", "gemma3_4B", "custom"}));
        // Matching is exact: wrong letter case, an unknown name and empty text all give no preset.
        for (const char *raw : {"Custom", "qwen25vl3b", "llama", ""})
            QVERIFY2(!mlxVLMPresetFromRawValue(QString::fromLatin1(raw)), raw);
    }

    void modelID_data()
    {
        QTest::addColumn<QString>("preset");
        QTest::addColumn<QString>("customID");
        QTest::addColumn<QString>("expected");
        const QString qwen = QStringLiteral("mlx-community/Qwen2.5-VL-3B-Instruct-4bit");
        QTest::addRow("fast") << "fastVLM05B"
                              << ""
                              << "mlx-community/FastVLM-0.5B-bf16";
        // A custom id is passed along here to show that a built-in preset ignores it.
        QTest::addRow("qwen 2.5") << "qwen25VL3B"
                                  << "me/mine" << qwen;
        QTest::addRow("qwen 3") << "qwen3VL4B"
                                << ""
                                << "lmstudio-community/Qwen3-VL-4B-Instruct-MLX-4bit";
        QTest::addRow("gemma ignores the custom id") << "gemma3_4B"
                                                     << "me/mine"
                                                     << "mlx-community/gemma-3-4b-it-qat-4bit";
        // Blanks and line breaks around the id are removed, the rest is kept as typed.
        QTest::addRow("custom, trimmed") << "custom"
                                         << "  me/my-model \n"
                                         << "me/my-model";
        // The form of the id is not checked, so even text without a slash comes back as it is.
        QTest::addRow("custom of any form") << "custom"
                                            << "not an id"
                                            << "not an id";
        QTest::addRow("custom, empty") << "custom"
                                       << "" << qwen;
        // Trimming leaves nothing, so this behaves like the empty id and gives the same repository
        // as qwen25VL3B.
        QTest::addRow("custom, blank") << "custom"
                                       << " \t\n " << qwen;
    }

    void modelID()
    {
        QFETCH(QString, preset);
        QFETCH(QString, customID);
        QFETCH(QString, expected);
        // The leading :: is needed because this test function has the same name and would hide the
        // free function. The raw value is dereferenced unchecked, so every row must name a known
        // preset.
        QCOMPARE(::modelID(*mlxVLMPresetFromRawValue(preset), customID), expected);
    }
};

QTEST_GUILESS_MAIN(tst_MLXVLMPreset)
#include "tst_MLXVLMPreset.moc"
