// The tag chips' rows: how much room they need for a width and where each chip goes, and the
// layout item doing the same with real chips from a Repeater.
#include "app/QmlShell.h"
#include "platform/symbols/FreedesktopSymbolTheme.h"
#include "views/TagFlowLayout.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTest>

#include <limits>
#include <memory>

using Sizes = QList<QSizeF>;
using Origins = QList<QPointF>;
// An empty optional stands for "no width offered", which the layout treats differently from a
// width in numbers.
Q_DECLARE_METATYPE(std::optional<qreal>)

class tst_TagFlowLayout : public QObject
{
    Q_OBJECT

private slots:
    // Expected values assume a spacing of 6. With a width offered, the reported width is that
    // width, whatever the chips need: 100 for no chips and also for a single chip of 150.
    void measuresAndPlacesTheSameRows_data()
    {
        QTest::addColumn<Sizes>("sizes");
        QTest::addColumn<std::optional<qreal>>("width");
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<Origins>("origins");
        QTest::addRow("no chips") << Sizes{} << std::optional<qreal>(100) << QSizeF(100, 0)
                                  << Origins{};
        QTest::addRow("no chips, no width")
            << Sizes{} << std::optional<qreal>() << QSizeF(0, 0) << Origins{};
        QTest::addRow("a chip wider than the width stays on the first row")
            << Sizes{{150, 20}} << std::optional<qreal>(100) << QSizeF(100, 20) << Origins{{0, 0}};
        // 40 + 6 + 150 is over 100, so the wide chip moves to y = 20 + 6 = 26. The last one can't
        // follow it there and goes to 52, which makes the height 52 + 20 = 72.
        QTest::addRow("an oversized chip after another starts the second row, no empty one")
            << Sizes{{40, 20}, {150, 20}, {30, 20}} << std::optional<qreal>(100) << QSizeF(100, 72)
            << Origins{{0, 0}, {0, 26}, {0, 52}};
        // 50 + 6 + 44 is exactly 100. The spacing after the last chip isn't held against the
        // width, or this chip would wrap.
        QTest::addRow("a chip that fits exactly stays on the row")
            << Sizes{{50, 20}, {44, 20}} << std::optional<qreal>(100) << QSizeF(100, 20)
            << Origins{{0, 0}, {56, 0}};
        QTest::addRow("one point more starts a new row")
            << Sizes{{50, 20}, {45, 20}} << std::optional<qreal>(100) << QSizeF(100, 46)
            << Origins{{0, 0}, {0, 26}};
        // Each row starts below the tallest chip of the row above, plus the spacing.
        QTest::addRow("four rows of mixed heights")
            << Sizes{{60, 20}, {30, 28}, {70, 18}, {20, 22}, {90, 24}, {10, 16}}
            << std::optional<qreal>(100) << QSizeF(100, 28 + 6 + 22 + 6 + 24 + 6 + 16)
            << Origins{{0, 0}, {66, 0}, {0, 34}, {76, 34}, {0, 62}, {0, 92}};
        // 60 + 6 + 30 + 6 + 70 + 6 = 178: the trailing spacing does count in the width reported
        // here.
        QTest::addRow("no width: one row with its trailing spacing")
            << Sizes{{60, 20}, {30, 28}, {70, 18}} << std::optional<qreal>() << QSizeF(178, 28)
            << Origins{{0, 0}, {66, 0}, {102, 0}};
    }

    void measuresAndPlacesTheSameRows()
    {
        QFETCH(Sizes, sizes);
        QFETCH(std::optional<qreal>, width);
        QFETCH(QSizeF, size);
        QFETCH(Origins, origins);
        const qreal spacing = 6;

        QCOMPARE(TagFlowLayout::sizeThatFits(sizes, width, spacing), size);
        // No width becomes an infinitely wide rectangle, so placement never wraps and gives the
        // single row that was measured.
        const QRectF bounds(0, 0, width.value_or(std::numeric_limits<qreal>::infinity()),
                            size.height());
        const Origins placed = TagFlowLayout::placeSubviews(sizes, bounds, spacing);
        // This also checks the number of origins, which the loop below depends on when it uses one
        // index for both lists.
        QCOMPARE(placed, origins);
        // The reported height is the placed extent.
        qreal bottom = 0;
        for (qsizetype i = 0; i < placed.size(); ++i)
            bottom = std::max(bottom, placed[i].y() + sizes[i].height());
        QCOMPARE(bottom, size.height());
    }

    // The width is measured from the left edge of the bounds: the second chip ends at x = 110, yet
    // 50 + 6 + 44 fits in 100. The third starts a row at y = 5 + 20 + 6 = 31.
    void placementStartsAtTheBoundsOrigin()
    {
        const Sizes sizes{{50, 20}, {44, 20}, {10, 10}};
        QCOMPARE(TagFlowLayout::placeSubviews(sizes, QRectF(10, 5, 100, 50), 6),
                 (Origins{{10, 5}, {66, 5}, {10, 31}}));
    }

    void layoutItemPlacesItsChipsAndNotTheirRepeater()
    {
        // The graphics API has to be chosen before the first Quick window exists; the software
        // renderer lets the test run without a GPU.
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        QmlShell shell(std::make_shared<FreedesktopSymbolTheme>());
        QQmlComponent component(shell.engine());
        component.setData(R"(
            import QtQuick
            import Tessarine
            Window {
                width: 200; height: 200; visible: true
                property alias flow: flow
                property alias chips: chips
                TagFlowLayout {
                    id: flow
                    width: 100
                    spacing: 6
                    Repeater {
                        id: chips
                        model: [40, 50, 30]
                        delegate: Rectangle {
                            required property int modelData
                            implicitWidth: modelData
                            implicitHeight: 20
                        }
                    }
                }
            })",
                          QUrl());
        // create() hands the object to the caller. Declared after the shell, the window is
        // destroyed before the engine it runs on.
        std::unique_ptr<QObject> window(component.create());
        QVERIFY2(window, qPrintable(component.errorString()));
        auto *flow = window->property("flow").value<QQuickItem *>();
        auto *chips = window->property("chips").value<QObject *>();
        QVERIFY(flow);

        // 40 + 6 + 50 = 96 fits in 100 and the chip of 30 doesn't, so there are two rows: 20 + 6 +
        // 20 = 46.
        QTRY_COMPARE(flow->implicitHeight(), 46.0);
        // The implicit width is that of one unwrapped row with its trailing spacing. The Repeater
        // is a child item of the layout too; counted as a chip, it would add another 6.
        QCOMPARE(flow->implicitWidth(), 40 + 6 + 50 + 6 + 30 + 6.0);
        // itemAt is called by name because the Repeater's C++ class isn't part of Qt's public
        // headers.
        auto chip = [&](int index) {
            QQuickItem *item = nullptr;
            QMetaObject::invokeMethod(chips, "itemAt", Q_RETURN_ARG(QQuickItem *, item),
                                      Q_ARG(int, index));
            return item;
        };
        QCOMPARE(chip(0)->position(), QPointF(0, 0));
        QCOMPARE(chip(1)->position(), QPointF(46, 0));
        QCOMPARE(chip(2)->position(), QPointF(0, 26));
        QCOMPARE(chip(1)->size(), QSizeF(50, 20));

        // A chip that grows moves the rows after it; a wider layout takes it back up.
        chip(0)->setImplicitWidth(60);
        // 60 + 6 + 50 = 116 pushes the second chip down, where the third follows at 50 + 6 = 56.
        // The implicit height stays 46 through this change, so the wait has to be on a position.
        QTRY_COMPARE(chip(1)->position(), QPointF(0, 26));
        QCOMPARE(chip(2)->position(), QPointF(56, 26));
        flow->setWidth(160);
        // 60 + 6 + 50 + 6 + 30 = 152 fits in 160, so one row is left and the third chip sits at 60
        // + 6 + 50 + 6 = 122.
        QTRY_COMPARE(flow->implicitHeight(), 20.0);
        QCOMPARE(chip(2)->position(), QPointF(122, 0));
    }
};

QTEST_MAIN(tst_TagFlowLayout)
#include "tst_TagFlowLayout.moc"
