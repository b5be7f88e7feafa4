// Text recognition on screens whose text is known.
// - The corpus (bench/ocr/corpus): interface pages rendered by a browser, each with the text
//   it shows. Per page, the share of its words read (word recall) and the time of one
//   recognition with warm engines, and the same recall for the plain Tesseract command
//   (`tesseract PAGE -`, its default settings), the floor any user already has.
// - Screenshot-like 1920x1080 windows drawn here (a sidebar, a list and a paragraph, in a
//   light and a dark theme, interface fonts from 11 to 16 px): the time of one recognition,
//   the recall, and the time of four recognitions at once.
// - Terminal-like windows drawn here (aligned monospace text, a screen and an area, light and
//   dark): their recall and their order (below), and the time of the screen.
// A page's order is the share of the adjacent words of each of its lines that the recognised
// text keeps adjacent: it falls when columns of aligned words are read one after the other,
// or when the columns of a page are read across.
// For quick runs, TESSARINE_BENCH_PAGES=a,b reads only those corpus pages and
// TESSARINE_BENCH_NO_CLI=1 leaves out the plain command; either leaves out the drawn windows,
// unless TESSARINE_BENCH_DRAWN=1.
// TESSARINE_BENCH_VERBOSE=1 shows each page's missed words, =2 its text too.
#include "platform/PlatformServices.h"
#include "services/OCRManager.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QHash>
#include <QPainter>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>

#include <algorithm>
#include <cstdio>

namespace {

struct Theme
{
    const char *name;
    QColor window, sidebar, text, secondary, selection, selectedText, separator;
};

const Theme lightTheme{"light",
                       QColor(0xff, 0xff, 0xff),
                       QColor(0xf0, 0xf0, 0xf2),
                       QColor(0x1d, 0x1d, 0x1f),
                       QColor(0x6e, 0x6e, 0x73),
                       QColor(0x0a, 0x64, 0xd8),
                       QColor(0xff, 0xff, 0xff),
                       QColor(0xd8, 0xd8, 0xdc)};
const Theme darkTheme{"dark",
                      QColor(0x1e, 0x1e, 0x1e),
                      QColor(0x2b, 0x2b, 0x2d),
                      QColor(0xe8, 0xe8, 0xea),
                      QColor(0xa0, 0xa0, 0xa6),
                      QColor(0x0a, 0x84, 0xff),
                      QColor(0xff, 0xff, 0xff),
                      QColor(0x3a, 0x3a, 0x3c)};

const QStringList vocabulary =
    QStringLiteral(
        "project budget report meeting review design draft notes invoice customer market weekly "
        "planning release schedule travel summary request update contract account payment order "
        "delivery status archive library picture document folder server network backup monday "
        "tuesday friday morning evening office garden kitchen window record history analysis "
        "quality service support feature version package manager message contact calendar photo "
        "music video office holiday family research science market product sample finance team "
        "question answer method result process window screen capture search filter recent shared")
        .split(QLatin1Char(' '), Qt::SkipEmptyParts);

class TextPainter
{
public:
    TextPainter(QImage &image, QStringList &words) : m_painter(&image), m_words(words)
    {
        m_painter.setRenderHint(QPainter::TextAntialiasing);
    }

    QPainter &painter() { return m_painter; }

    void text(int x, int baseline, int pixelSize, QColor colour, const QString &line,
              bool bold = false)
    {
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(pixelSize);
        font.setBold(bold);
        m_painter.setFont(font);
        m_painter.setPen(colour);
        m_painter.drawText(x, baseline, line);
        m_words += line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    }

private:
    QPainter m_painter;
    QStringList &m_words;
};

QString phrase(QRandomGenerator &random, int words)
{
    QStringList picked;
    for (int i = 0; i < words; ++i)
        picked += vocabulary[int(random.bounded(qsizetype(vocabulary.size())))];
    picked[0][0] = picked[0][0].toUpper();
    return picked.join(QLatin1Char(' '));
}

// A file-browser-like window: a title, a sidebar of places, a list of files with dates and a
// preview paragraph, with one selected row and one selected place.
QImage screenshot(const Theme &theme, quint32 seed, QStringList &words)
{
    QRandomGenerator random(seed);
    QImage image(1920, 1080, QImage::Format_RGB32);
    image.fill(theme.window);
    TextPainter out(image, words);
    QPainter &p = out.painter();

    p.fillRect(0, 0, 1920, 44, theme.sidebar);
    p.fillRect(0, 44, 1920, 1, theme.separator);
    out.text(24, 28, 14, theme.text, phrase(random, 3), true);

    p.fillRect(0, 45, 300, 1035, theme.sidebar);
    p.fillRect(300, 45, 1, 1035, theme.separator);
    out.text(24, 80, 11, theme.secondary, QStringLiteral("Favourites"));
    for (int i = 0; i < 14; ++i) {
        const int top = 92 + i * 30;
        QColor colour = theme.text;
        if (i == 2) {
            p.fillRect(12, top, 276, 26, theme.selection);
            colour = theme.selectedText;
        }
        out.text(28, top + 18, 13, colour, phrase(random, 1 + int(random.bounded(2))));
    }
    out.text(24, 550, 11, theme.secondary, QStringLiteral("Locations"));
    for (int i = 0; i < 8; ++i)
        out.text(28, 580 + i * 30, 13, theme.text, phrase(random, 2));

    for (int i = 0; i < 22; ++i) {
        const int top = 60 + i * 28;
        QColor colour = theme.text;
        QColor secondary = theme.secondary;
        if (i == 5) {
            p.fillRect(310, top, 900, 26, theme.selection);
            colour = secondary = theme.selectedText;
        }
        out.text(330, top + 18, 12, colour, phrase(random, 3));
        out.text(800, top + 18, 12, secondary,
                 QStringLiteral("%1 %2")
                     .arg(vocabulary[int(random.bounded(qsizetype(10)))])
                     .arg(10 + i));
        out.text(1040, top + 18, 12, secondary, QStringLiteral("%1 KB").arg(120 + 37 * i));
    }
    p.fillRect(1220, 45, 1, 1035, theme.separator);

    out.text(1250, 90, 16, theme.text, phrase(random, 3), true);
    for (int i = 0; i < 26; ++i)
        out.text(1250, 130 + i * 24, 15, theme.text, phrase(random, 6));
    p.fillRect(300, 1050, 1620, 30, theme.sidebar);
    out.text(320, 1070, 11, theme.secondary, phrase(random, 5));
    return image;
}

// A terminal-like window in a monospace font: a listing, a log and a report whose fields are
// padded to fixed widths, so that its words line up in columns from line to line. Its lines
// go to lines; size is the whole screen or an area of it.
QImage terminal(const Theme &theme, quint32 seed, QSize size, int pixelSize, QStringList &lines)
{
    QRandomGenerator random(seed);
    auto word = [&](qsizetype among = 0) {
        return vocabulary[int(random.bounded(among ? among : vocabulary.size()))];
    };
    const QStringList levels{QStringLiteral("INFO"), QStringLiteral("WARN"),
                             QStringLiteral("DEBUG")};
    const QStringList months{QStringLiteral("Dec"), QStringLiteral("Nov"), QStringLiteral("Jan")};
    QImage image(size, QImage::Format_RGB32);
    image.fill(theme.window);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setPixelSize(pixelSize);
    painter.setFont(font);
    painter.setPen(theme.text);
    const QFontMetrics metrics(font);
    const int rows = (size.height() - 16) / metrics.lineSpacing();
    for (int row = 0; row < rows; ++row) {
        QString line;
        switch (row * 3 / rows) {
        case 0: // a listing
            line = QStringLiteral("rw-r--r-- 1 jonas staff %1 %2 %3 %4.txt")
                       .arg(int(random.bounded(100, 99999)), 6)
                       .arg(months[row % months.size()])
                       .arg(int(random.bounded(1, 29)), 2)
                       .arg(word().leftJustified(10) + QLatin1Char(' ') + word());
            break;
        case 1: // a log
            line = QStringLiteral("09:%1:%2 %3 %4 %5 %6")
                       .arg(10 + row, 2)
                       .arg(int(random.bounded(60)), 2, 10, QLatin1Char('0'))
                       .arg(levels[row % levels.size()].leftJustified(5))
                       .arg(word().leftJustified(9), word().leftJustified(9), word());
            break;
        default: // a report whose lines differ in one field only
            line = QStringLiteral("Quarterly %1 number %2 approved for %3")
                       .arg(word(12).leftJustified(9))
                       .arg(12 + row)
                       .arg(word());
        }
        painter.drawText(12, 8 + metrics.ascent() + row * metrics.lineSpacing(), line);
        lines.append(line.simplified());
    }
    return image;
}

// Two columns of prose side by side, a gutter apart, their lines on shared rows: read across,
// their order falls. The left column's lines go to lines first.
QImage columns(const Theme &theme, quint32 seed, int gutter, QStringList &lines)
{
    QRandomGenerator random(seed);
    QImage image(1400, 800, QImage::Format_RGB32);
    image.fill(theme.window);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(15);
    painter.setFont(font);
    painter.setPen(theme.text);
    const QFontMetrics metrics(font);
    const int width = (1400 - 80 - gutter) / 2;
    for (const int left : {40, 40 + width + gutter}) {
        for (int row = 0; row < 30; ++row) {
            QString line = phrase(random, 4);
            while (metrics.horizontalAdvance(line) < width - 60)
                line += QLatin1Char(' ') + vocabulary[int(random.bounded(vocabulary.size()))];
            painter.drawText(left, 40 + row * 24, line);
            lines.append(line);
        }
    }
    return image;
}

QString normalisedWord(QString word)
{
    static const QRegularExpression punctuation(QStringLiteral("[^\\p{L}\\p{N}]"));
    return word.remove(punctuation).toLower();
}

// The share of the expected words found among the recognised ones, each found word used once.
double wordRecall(const QStringList &expected, const QString &recognised)
{
    QHash<QString, int> available;
    static const QRegularExpression space(QStringLiteral("\\s+"));
    for (const QString &word : recognised.split(space, Qt::SkipEmptyParts))
        ++available[normalisedWord(word)];
    int found = 0;
    int total = 0;
    for (const QString &word : expected) {
        const QString key = normalisedWord(word);
        if (key.isEmpty())
            continue;
        ++total;
        if (available.value(key) > 0) {
            --available[key];
            ++found;
        } else if (qEnvironmentVariableIsSet("TESSARINE_BENCH_VERBOSE")) {
            std::fprintf(stderr, "missed: %s\n", qPrintable(word));
        }
    }
    return total == 0 ? 1.0 : double(found) / total;
}

// Runs the recognitions together and waits for all of them; the texts in order.
QStringList recogniseAll(OCRManager &manager, const QList<QImage> &images)
{
    QStringList texts(images.size());
    int pending = int(images.size());
    QEventLoop loop;
    for (int i = 0; i < images.size(); ++i) {
        manager.extractText(images[i], &loop, [&, i](const OCRTextResult &result) {
            texts[i] = result ? result.value() : QString();
            if (--pending == 0)
                loop.quit();
        });
    }
    loop.exec();
    return texts;
}

// A page's words: runs of letters and digits of at least two characters, lower-cased.
QStringList corpusWords(const QString &text)
{
    static const QRegularExpression run(QStringLiteral("[\\p{L}\\p{N}]{2,}"));
    QStringList words;
    for (const QRegularExpressionMatch &match : run.globalMatch(text))
        words.append(match.captured().toLower());
    return words;
}

// The share of the truth's words, with their repeats, that the recognised text holds as often.
double corpusRecall(const QString &truth, const QString &recognised, QStringList *missed)
{
    QHash<QString, int> available;
    for (const QString &word : corpusWords(recognised))
        ++available[word];
    const QStringList expected = corpusWords(truth);
    int found = 0;
    for (const QString &word : expected) {
        if (available.value(word) > 0) {
            --available[word];
            ++found;
        } else if (missed) {
            missed->append(word);
        }
    }
    return expected.isEmpty() ? 1.0 : double(found) / double(expected.size());
}

// The adjacent pairs of words within each line of the truth that the recognised text holds
// next to each other, each pair used once: text read in another order (column after column,
// or across the columns of a page) splits them, though every word is there.
double orderRecall(const QString &truth, const QString &recognised)
{
    auto key = [](const QString &first, const QString &second) {
        return first + QLatin1Char(' ') + second;
    };
    QHash<QString, int> available;
    const QStringList read = corpusWords(recognised);
    for (qsizetype i = 1; i < read.size(); ++i)
        ++available[key(read[i - 1], read[i])];
    int found = 0;
    int total = 0;
    for (const QString &line : truth.split(QLatin1Char('\n'))) {
        const QStringList words = corpusWords(line);
        for (qsizetype i = 1; i < words.size(); ++i) {
            ++total;
            const QString pair = key(words[i - 1], words[i]);
            if (available.value(pair) > 0) {
                --available[pair];
                ++found;
            }
        }
    }
    return total == 0 ? 1.0 : double(found) / total;
}

struct Page
{
    QString name;
    QImage image;
    QString truth;
    QString cliText;
};

QList<Page> corpusPages()
{
    const QDir folder(QStringLiteral(TESSARINE_SOURCE_DIR "/bench/ocr/corpus"));
    const QStringList only =
        qEnvironmentVariable("TESSARINE_BENCH_PAGES").split(QLatin1Char(','), Qt::SkipEmptyParts);
    QList<Page> pages;
    for (const QString &file :
         folder.entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name)) {
        Page page;
        page.name = file.chopped(4);
        if (!only.isEmpty() && !only.contains(page.name))
            continue;
        page.image = QImage(folder.filePath(file));
        QFile truth(folder.filePath(page.name + QStringLiteral(".txt")));
        if (page.image.isNull() || !truth.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "corpus page %s is incomplete\n", qPrintable(page.name));
            continue;
        }
        page.truth = QString::fromUtf8(truth.readAll());
        pages.append(page);
    }
    return pages;
}

// The plain command's text of every page, four commands at a time; empty texts when the
// command is not installed.
void readWithTheCommand(QList<Page> &pages)
{
    const QString command = QStandardPaths::findExecutable(QStringLiteral("tesseract"));
    if (command.isEmpty()) {
        std::fprintf(stderr, "tesseract (package tesseract-ocr) is not installed\n");
        return;
    }
    const QDir folder(QStringLiteral(TESSARINE_SOURCE_DIR "/bench/ocr/corpus"));
    for (qsizetype first = 0; first < pages.size(); first += 4) {
        std::vector<std::unique_ptr<QProcess>> running;
        for (qsizetype i = first; i < std::min(first + 4, pages.size()); ++i) {
            auto process = std::make_unique<QProcess>();
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QStringLiteral("OMP_THREAD_LIMIT"), QStringLiteral("1"));
            process->setProcessEnvironment(environment);
            process->start(command, {folder.filePath(pages[i].name + QStringLiteral(".png")),
                                     QStringLiteral("-")});
            running.push_back(std::move(process));
        }
        for (qsizetype i = first; i < first + qsizetype(running.size()); ++i) {
            QProcess &process = *running[std::size_t(i - first)];
            process.waitForFinished(120000);
            pages[i].cliText = QString::fromUtf8(process.readAllStandardOutput());
        }
    }
}

// Per page, the recall and time of our reading and the recall of the plain command, and
// their summaries.
void benchmarkCorpus(OCRManager &manager)
{
    QList<Page> pages = corpusPages();
    if (pages.isEmpty())
        return;
    if (!qEnvironmentVariableIsSet("TESSARINE_BENCH_NO_CLI"))
        readWithTheCommand(pages);
    const bool verbose = qEnvironmentVariableIsSet("TESSARINE_BENCH_VERBOSE");
    double minRecall = 1;
    double sumRecall = 0;
    double minOrder = 1;
    double sumOrder = 0;
    double sumMs = 0;
    double minCliRecall = 1;
    double sumCliRecall = 0;
    double max1080pMs = 0;
    // Four pages at once start an engine on every worker.
    recogniseAll(manager, QList<QImage>(manager.maxConcurrentRecognitions(), pages.first().image));
    for (const Page &page : std::as_const(pages)) {
        QElapsedTimer timer;
        timer.start();
        const QString text = recogniseAll(manager, {page.image}).first();
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        QStringList missed;
        const double recall = corpusRecall(page.truth, text, &missed);
        const double cliRecall = corpusRecall(page.truth, page.cliText, nullptr);
        const double order = orderRecall(page.truth, text);
        minRecall = std::min(minRecall, recall);
        sumRecall += recall;
        minOrder = std::min(minOrder, order);
        sumOrder += order;
        sumMs += ms;
        minCliRecall = std::min(minCliRecall, cliRecall);
        sumCliRecall += cliRecall;
        if (page.image.size() == QSize(1920, 1080))
            max1080pMs = std::max(max1080pMs, ms);
        const QByteArray name = page.name.toUtf8();
        std::printf("ocr_recall_%s_pct: %.1f %%\n", name.constData(), recall * 100);
        std::printf("ocr_order_%s_pct: %.1f %%\n", name.constData(), order * 100);
        std::printf("ocr_time_%s_ms: %.0f ms\n", name.constData(), ms);
        std::printf("ocr_cli_recall_%s_pct: %.1f %%\n", name.constData(), cliRecall * 100);
        if (verbose)
            std::fprintf(stderr, "%s missed: %s\n", name.constData(),
                         qPrintable(missed.join(QLatin1Char(' '))));
        if (qEnvironmentVariableIntValue("TESSARINE_BENCH_VERBOSE") > 1)
            std::fprintf(stderr, "%s text:\n%s\n", name.constData(), qPrintable(text));
    }
    const double count = double(pages.size());
    std::printf("ocr_recall_min_pct: %.1f %%\n", minRecall * 100);
    std::printf("ocr_recall_mean_pct: %.1f %%\n", sumRecall / count * 100);
    std::printf("ocr_order_min_pct: %.1f %%\n", minOrder * 100);
    std::printf("ocr_order_mean_pct: %.1f %%\n", sumOrder / count * 100);
    std::printf("ocr_time_total_ms: %.0f ms\n", sumMs);
    std::printf("ocr_1080p_max_ms: %.0f ms\n", max1080pMs);
    std::printf("ocr_cli_recall_min_pct: %.1f %%\n", minCliRecall * 100);
    std::printf("ocr_cli_recall_mean_pct: %.1f %%\n", sumCliRecall / count * 100);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication application(argc, argv);
    OCRManager manager(PlatformServices::defaultTextRecognizers());
    std::printf("ocr_workers: %d\n", manager.maxConcurrentRecognitions());
    benchmarkCorpus(manager);
    if ((qEnvironmentVariableIsSet("TESSARINE_BENCH_PAGES") ||
         qEnvironmentVariableIsSet("TESSARINE_BENCH_NO_CLI")) &&
        !qEnvironmentVariableIsSet("TESSARINE_BENCH_DRAWN"))
        return 0;

    struct Sample
    {
        const Theme *theme;
        QImage image;
        QStringList words;
    };
    QList<Sample> samples;
    for (const Theme *theme : {&lightTheme, &darkTheme}) {
        for (quint32 seed : {1u, 2u}) {
            Sample sample{theme, {}, {}};
            sample.image =
                screenshot(*theme, seed * 7 + (theme == &darkTheme ? 100 : 0), sample.words);
            samples.append(sample);
        }
    }
    // TESSARINE_BENCH_SAVE_IMAGES=FOLDER keeps the generated screens there, to look at.
    if (qEnvironmentVariableIsSet("TESSARINE_BENCH_SAVE_IMAGES")) {
        for (int i = 0; i < samples.size(); ++i)
            samples[i].image.save(QStringLiteral("%1/ocr_sample_%2.png")
                                      .arg(qEnvironmentVariable("TESSARINE_BENCH_SAVE_IMAGES"))
                                      .arg(i));
    }

    recogniseAll(manager, {samples.first().image}); // starts an engine

    double lightMs = 0;
    double darkMs = 0;
    double minRecall = 1;
    for (const Sample &sample : samples) {
        QElapsedTimer timer;
        timer.start();
        const QString text = recogniseAll(manager, {sample.image}).first();
        const double ms = timer.nsecsElapsed() / 1e6;
        const double recall = wordRecall(sample.words, text);
        double &slowest = sample.theme == &lightTheme ? lightMs : darkMs;
        slowest = std::max(slowest, ms);
        minRecall = std::min(minRecall, recall);
        // TESSARINE_BENCH_VERBOSE=1 shows each image's figures and text.
        if (qEnvironmentVariableIsSet("TESSARINE_BENCH_VERBOSE")) {
            std::fprintf(stderr, "%s image: %.0f ms, recall %.1f%%\n%s\n", sample.theme->name, ms,
                         recall * 100, qPrintable(text));
        }
    }

    // Aligned monospace text, a whole screen and an area of one, in both themes.
    double terminalMs = 0;
    double terminalRecall = 1;
    double terminalOrder = 1;
    for (const Theme *theme : {&lightTheme, &darkTheme}) {
        for (const QSize size : {QSize(1920, 1080), QSize(760, 480)}) {
            QStringList lines;
            const QImage image =
                terminal(*theme, quint32(size.width()) + (theme == &darkTheme ? 1 : 0), size,
                         size.width() > 1000 ? 14 : 13, lines);
            const QString truth = lines.join(QLatin1Char('\n'));
            QElapsedTimer timer;
            timer.start();
            const QString text = recogniseAll(manager, {image}).first();
            const double ms = timer.nsecsElapsed() / 1e6;
            const double recall = corpusRecall(truth, text, nullptr);
            const double order = orderRecall(truth, text);
            if (size.width() > 1000)
                terminalMs = std::max(terminalMs, ms);
            terminalRecall = std::min(terminalRecall, recall);
            terminalOrder = std::min(terminalOrder, order);
            const QByteArray name = QStringLiteral("%1_%2")
                                        .arg(QLatin1String(theme->name))
                                        .arg(size.width() > 1000 ? "screen" : "area")
                                        .toUtf8();
            std::printf("ocr_terminal_%s_recall_pct: %.1f %%\n", name.constData(), recall * 100);
            std::printf("ocr_terminal_%s_order_pct: %.1f %%\n", name.constData(), order * 100);
            if (qEnvironmentVariableIsSet("TESSARINE_BENCH_VERBOSE"))
                std::fprintf(stderr, "terminal %s: %.0f ms\n%s\n", name.constData(), ms,
                             qPrintable(text));
            if (qEnvironmentVariableIsSet("TESSARINE_BENCH_SAVE_IMAGES"))
                image.save(QStringLiteral("%1/ocr_terminal_%2.png")
                               .arg(qEnvironmentVariable("TESSARINE_BENCH_SAVE_IMAGES"),
                                    QString::fromUtf8(name)));
        }
    }

    // Columns of prose with a narrow and a wide gutter.
    double columnsOrder = 1;
    for (const int gutter : {24, 48}) {
        QStringList lines;
        const QImage image = columns(lightTheme, quint32(gutter), gutter, lines);
        const QString text = recogniseAll(manager, {image}).first();
        const double order = orderRecall(lines.join(QLatin1Char('\n')), text);
        columnsOrder = std::min(columnsOrder, order);
        std::printf("ocr_columns_%dpx_order_pct: %.1f %%\n", gutter, order * 100);
        if (qEnvironmentVariableIsSet("TESSARINE_BENCH_VERBOSE"))
            std::fprintf(stderr, "columns %d px:\n%s\n", gutter, qPrintable(text));
    }

    QList<QImage> four;
    for (const Sample &sample : samples)
        four.append(sample.image);
    recogniseAll(manager, four); // every worker has an engine now
    QElapsedTimer timer;
    timer.start();
    recogniseAll(manager, four);
    const double fourMs = timer.nsecsElapsed() / 1e6;

    std::printf("ocr_1080p_light_ms: %.0f ms\n", lightMs);
    std::printf("ocr_1080p_dark_ms: %.0f ms\n", darkMs);
    std::printf("ocr_word_recall_min_pct: %.1f %%\n", minRecall * 100);
    std::printf("ocr_four_parallel_ms: %.0f ms\n", fourMs);
    std::printf("ocr_1080p_terminal_ms: %.0f ms\n", terminalMs);
    std::printf("ocr_terminal_recall_min_pct: %.1f %%\n", terminalRecall * 100);
    std::printf("ocr_terminal_order_min_pct: %.1f %%\n", terminalOrder * 100);
    return 0;
}
