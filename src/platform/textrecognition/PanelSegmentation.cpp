#include "platform/textrecognition/PanelSegmentation.h"

#include <cstdlib>
#include <vector>

namespace {

// A step in brightness that the eye sees as an edge between two grounds.
constexpr int edgeStep = 6;
// A border crosses this share of its region; the edges of text never do.
constexpr double borderShare = 0.8;
// Regions thinner than this hold no readable text.
constexpr int minimumPanelSide = 8;
constexpr int maximumDepth = 4;
// Empty stretches wider than the space between words or the cells of a table row part
// columns of text.
constexpr int columnGap = 48;

// Whether the line at offset (a column when vertical, else a row) of region is mostly one
// shade: the ground on one side of a border, or a separator line. A line through text is not.
bool isUniformLine(const QImage &grey, const QRect &region, bool vertical, int offset)
{
    int histogram[256] = {};
    int span = 0;
    if (vertical) {
        const int x = region.left() + offset;
        for (int y = region.top(); y <= region.bottom(); ++y, ++span)
            ++histogram[grey.constScanLine(y)[x]];
    } else {
        const uchar *row = grey.constScanLine(region.top() + offset);
        for (int x = region.left(); x <= region.right(); ++x, ++span)
            ++histogram[row[x]];
    }
    int best = 0;
    for (int value = 0; value < 256; ++value) {
        int near = 0;
        for (int v = std::max(0, value - 2); v <= std::min(255, value + 2); ++v)
            near += histogram[v];
        best = std::max(best, near);
    }
    return best >= span * borderShare;
}

// The offsets (from the region's start) of every line across region, along the given
// direction, whose pixels differ from the line before on at least borderShare of it.
std::vector<int> borders(const QImage &grey, const QRect &region, Qt::Orientation across)
{
    const bool vertical = across == Qt::Vertical; // a vertical border splits left from right
    const int length = vertical ? region.width() : region.height();
    const int span = vertical ? region.height() : region.width();
    const int needed = int(span * borderShare);
    std::vector<int> counts(std::size_t(length), 0);
    for (int y = region.top(); y <= region.bottom(); ++y) {
        const uchar *row = grey.constScanLine(y);
        if (vertical) {
            for (int x = region.left() + 1; x <= region.right(); ++x) {
                if (std::abs(int(row[x]) - int(row[x - 1])) >= edgeStep)
                    ++counts[std::size_t(x - region.left())];
            }
        } else if (y > region.top()) {
            const uchar *previous = grey.constScanLine(y - 1);
            int count = 0;
            for (int x = region.left(); x <= region.right(); ++x)
                count += std::abs(int(row[x]) - int(previous[x])) >= edgeStep;
            counts[std::size_t(y - region.top())] = count;
        }
    }
    std::vector<int> found;
    for (int i = 1; i < length; ++i) {
        if (counts[std::size_t(i)] >= needed && (isUniformLine(grey, region, vertical, i) ||
                                                 isUniformLine(grey, region, vertical, i - 1)))
            found.push_back(i);
    }
    return found;
}

// Whether a row (or column) of region is all one shade: a margin with nothing on it.
bool isBlankLine(const QImage &grey, const QRect &region, bool vertical, int offset)
{
    int lowest = 255;
    int highest = 0;
    auto see = [&](uchar value) {
        lowest = std::min(lowest, int(value));
        highest = std::max(highest, int(value));
    };
    if (vertical) {
        const int x = region.left() + offset;
        for (int y = region.top(); y <= region.bottom() && highest - lowest <= 4; ++y)
            see(grey.constScanLine(y)[x]);
    } else {
        const uchar *row = grey.constScanLine(region.top() + offset);
        for (int x = region.left(); x <= region.right() && highest - lowest <= 4; ++x)
            see(row[x]);
    }
    return highest - lowest <= 4;
}

// The region without the blank rows and columns at its edges (the black around a smaller
// picture, the empty end of a list), so that a panel's ground is judged on what it shows;
// empty when the whole region is blank. A few blank pixels stay around what is left: the
// recogniser reads letters that touch the edge of its image badly.
QRect withoutBlankMargins(const QImage &grey, const QRect &whole)
{
    constexpr int keptMargin = 6;
    // Rows and columns are judged across the whole region, so that a solid shape inside it
    // is never mistaken for a margin.
    int top = 0;
    int bottom = whole.height() - 1;
    int left = 0;
    int right = whole.width() - 1;
    while (top <= bottom && isBlankLine(grey, whole, false, top))
        ++top;
    while (bottom > top && isBlankLine(grey, whole, false, bottom))
        --bottom;
    while (left <= right && isBlankLine(grey, whole, true, left))
        ++left;
    while (right > left && isBlankLine(grey, whole, true, right))
        --right;
    if (top > bottom || left > right)
        return {};
    const QRect region(whole.left() + left, whole.top() + top, right - left + 1, bottom - top + 1);
    return region.adjusted(-keptMargin, -keptMargin, keptMargin, keptMargin).intersected(whole);
}

void split(const QImage &grey, QRect region, Qt::Orientation across, int depth,
           QList<QRect> &panels)
{
    region = withoutBlankMargins(grey, region);
    if (region.width() < minimumPanelSide || region.height() < minimumPanelSide)
        return;
    const Qt::Orientation other = across == Qt::Vertical ? Qt::Horizontal : Qt::Vertical;
    if (depth >= maximumDepth) {
        panels.append(region);
        return;
    }
    const std::vector<int> cuts = borders(grey, region, across);
    if (cuts.empty()) {
        if (borders(grey, region, other).empty())
            panels.append(region);
        else
            split(grey, region, other, depth + 1, panels);
        return;
    }
    const bool vertical = across == Qt::Vertical;
    int start = 0;
    auto splitPart = [&](int end) {
        const QRect part =
            vertical ? QRect(region.left() + start, region.top(), end - start, region.height())
                     : QRect(region.left(), region.top() + start, region.width(), end - start);
        start = end;
        if (part.width() >= minimumPanelSide && part.height() >= minimumPanelSide)
            split(grey, part, other, depth + 1, panels);
    };
    for (int cut : cuts)
        splitPart(cut);
    splitPart(vertical ? region.width() : region.height());
}

} // namespace

QList<QRect> findPanels(const QImage &grey)
{
    QList<QRect> panels;
    if (grey.width() < minimumPanelSide || grey.height() < minimumPanelSide)
        return {grey.rect()};
    split(grey, grey.rect(), Qt::Horizontal, 0, panels);
    if (panels.isEmpty())
        panels.append(grey.rect());
    return panels;
}

namespace {

// The panel cut at blank rows near the given number of equal heights.
QList<QRect> bandsOf(const QImage &grey, const QRect &panel, int bands)
{
    QList<QRect> found;
    int top = 0;
    for (int band = 1; band < bands; ++band) {
        // The blank row nearest the ideal cut, within an eighth of the panel's height.
        const int ideal = panel.height() * band / bands;
        const int reach = panel.height() / 8;
        int cut = -1;
        for (int distance = 0; distance <= reach && cut < 0; ++distance) {
            for (int y : {ideal - distance, ideal + distance}) {
                if (y > top + minimumPanelSide && y < panel.height() - minimumPanelSide &&
                    isBlankLine(grey, panel, false, y)) {
                    cut = y;
                    break;
                }
            }
        }
        if (cut < 0)
            continue;
        found.append(QRect(panel.left(), panel.top() + top, panel.width(), cut - top));
        top = cut;
    }
    found.append(QRect(panel.left(), panel.top() + top, panel.width(), panel.height() - top));
    return found;
}

} // namespace

QList<QRect> readingParts(const QImage &grey, const QRect &panel, int bands)
{
    // The middles of the wide empty stretches from top to bottom between things (not the
    // margins at either side).
    std::vector<int> gaps;
    int blankRun = 0;
    bool anything = false;
    for (int x = 0; x < panel.width(); ++x) {
        if (isBlankLine(grey, panel, true, x)) {
            ++blankRun;
            continue;
        }
        if (anything && blankRun >= columnGap)
            gaps.push_back(x - blankRun / 2);
        anything = true;
        blankRun = 0;
    }
    // One stretch: two blocks side by side (a text and the aside beside it), read one after
    // the other when each is a quarter of the panel at least. More: a table, whose rows
    // must stay whole.
    if (gaps.empty())
        return bands > 1 ? bandsOf(grey, panel, bands) : QList<QRect>{panel};
    const int narrowest = panel.width() / 4;
    const int gap = gaps.front();
    if (gaps.size() > 1 || gap < narrowest || panel.width() - gap < narrowest)
        return {panel};
    const QRect left(panel.left(), panel.top(), gap, panel.height());
    const QRect right(panel.left() + gap, panel.top(), panel.width() - gap, panel.height());
    QList<QRect> parts;
    for (const QRect &column : {left, right})
        parts += bands > 1 ? bandsOf(grey, column, bands) : QList<QRect>{column};
    return parts;
}
