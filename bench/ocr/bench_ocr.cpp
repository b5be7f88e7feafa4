// Text recognition on screens whose text is known.
// - The corpus (bench/ocr/corpus): interface pages rendered by a browser, each with the text
//   it shows. Per page, the share of its words read (word recall) and the time of one
//   recognition with warm engines, and the same recall for the plain Tesseract command
//   (`tesseract PAGE -`, its default settings), the floor any user already has.
// - Screenshot-like 1920x1080 windows drawn here (a sidebar, a list and a paragraph, in a
//   light and a dark theme, interface fonts from 11 to 16 px): the time of one recognition,
//   the recall, and the time of four recognitions at once.
// For quick runs, TESSARINE_BENCH_PAGES=a,b reads only those corpus pages and
// TESSARINE_BENCH_NO_CLI=1 leaves out the plain command; either leaves out the drawn windows.
// TESSARINE_BENCH_VERBOSE=1 shows each page's missed words, =2 its text too.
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
            texts[i] = result.hasError() ? QString() : result.value();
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
        minRecall = std::min(minRecall, recall);
        sumRecall += recall;
        minCliRecall = std::min(minCliRecall, cliRecall);
        sumCliRecall += cliRecall;
        if (page.image.size() == QSize(1920, 1080))
            max1080pMs = std::max(max1080pMs, ms);
        const QByteArray name = page.name.toUtf8();
        std::printf("ocr_recall_%s_pct: %.1f %%\n", name.constData(), recall * 100);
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
    std::printf("ocr_1080p_max_ms: %.0f ms\n", max1080pMs);
    std::printf("ocr_cli_recall_min_pct: %.1f %%\n", minCliRecall * 100);
    std::printf("ocr_cli_recall_mean_pct: %.1f %%\n", sumCliRecall / count * 100);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication application(argc, argv);
    OCRManager manager;
    std::printf("ocr_workers: %d\n", manager.maxConcurrentRecognitions());
    benchmarkCorpus(manager);
    if (qEnvironmentVariableIsSet("TESSARINE_BENCH_PAGES") ||
        qEnvironmentVariableIsSet("TESSARINE_BENCH_NO_CLI"))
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
    return 0;
}
