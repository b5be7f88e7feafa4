/*
 * Fills a store with generated records and reads the memory use of the running process.
 * seedLibrary opens the container itself and inserts each record inside one transaction, drawing
 * names, tags, ages and text from a single generator with a fixed seed. The random choices
 * therefore repeat from run to run, while the dates move with the current time. Failures end the
 * process through qFatal, so a benchmark never goes on with a half-filled library.
 */
#pragma once

// A library as months of use leave it, written straight into a store: records of about
// 2,000 characters of recognised text, one to three tags each, spread over 90 days.
#include "platform/store/ModelContainer.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <functional>
#include <iterator>
#include <random>

namespace SeededLibrary {

// Holds UTF-8 text beyond ASCII, so entries have to be converted with QString::fromUtf8; Latin-1
// conversion would garble the accented words.
inline const char *const words[] = {
    "the",      "and",     "for",      "with",     "this",     "that",     "from",    "your",
    "report",   "meeting", "project",  "budget",   "review",   "account",  "payment", "order",
    "customer", "server",  "error",    "update",   "release",  "version",  "design",  "team",
    "schedule", "notes",   "draft",    "summary",  "total",    "amount",   "date",    "number",
    "status",   "pending", "approved", "shipping", "address",  "settings", "window",  "file",
    "folder",   "search",  "results",  "page",     "table",    "column",   "value",   "quarter",
    "revenue",  "growth",  "margin",   "forecast", "1,250.00", "2026",     "Q3",      "EUR",
    "Größe",    "Straße",  "café",     "résumé",   "Zürich",   "Köln",     "#4471",   "v2.3.1"};

inline const char *const appNames[] = {
    "Firefox", "Terminal", "Files",  "Thunderbird", "LibreOffice Calc", "Visual Studio Code",
    "Slack",   "GIMP",     "Evince", "Settings",    "Inkscape",         "Calendar"};

inline const char *const tagNames[] = {"Work",   "Home",     "Receipts", "Travel", "Code",
                                       "Design", "Meetings", "Invoices", "Ideas",  "Reading",
                                       "Bugs",   "Release",  "Finance",  "Family", "Research"};

inline QString generatedText(std::mt19937 &random)
{
    // Both ends of the distribution are included, hence the size minus one.
    std::uniform_int_distribution<int> word(0, int(std::size(words)) - 1);
    std::uniform_int_distribution<int> percent(0, 99);
    QString text;
    text.reserve(2100);
    int line = 0;
    // The length is checked before each piece, so the text ends at the first separator or word
    // boundary at or past 2,000 UTF-16 units, and the last word is never cut.
    while (text.size() < 2000) {
        // "invoice" turns up in about one text in five.
        const QString piece = QString::fromUtf8(
            percent(random) == 0 && percent(random) < 40 ? "invoice" : words[word(random)]);
        text += piece;
        // Counts the piece and its separator. A line breaks after the piece that takes the count
        // above 60, so lines run slightly over 60 rather than under it.
        line += int(piece.size()) + 1;
        text += line > 60 ? QLatin1Char('\n') : QLatin1Char(' ');
        if (line > 60)
            line = 0;
    }
    return text;
}

// Writes count records straight into the store, as months of use would have left them.
// filePathFor, when given, names each record's file (by its index and file name), so a
// benchmark can point records at real files.
inline void seedLibrary(const QString &storePath, int count,
                        const std::function<QString(int, const QString &)> &filePathFor = {})
{
    // Creates the missing parent folders of the store before it is opened.
    QDir().mkpath(QFileInfo(storePath).path());
    auto container = ModelContainer::open(storePath);
    if (!container)
        qFatal("seed: %s", qPrintable(container.error().description()));
    // A change to the order or number of draws below changes all the data that follows, and with
    // it the comparability of earlier figures.
    std::mt19937 random(20251231);
    std::uniform_int_distribution<int> app(0, int(std::size(appNames)) - 1);
    std::uniform_int_distribution<int> tag(0, int(std::size(tagNames)) - 1);
    std::uniform_int_distribution<int> tagCount(1, 3);
    // The span in milliseconds is 7,776,000,000, too large for 32 bits, so the product is computed
    // as qint64 from its first factor.
    std::uniform_int_distribution<qint64> age(0, qint64(90) * 86400 * 1000);
    const QDateTime now = QDateTime::currentDateTime();
    StoredRecord record;
    // One transaction around all inserts spares a separate commit for each record, which would
    // dominate the seeding time.
    if (auto result = (*container)->beginTransaction(); !result)
        qFatal("seed: %s", qPrintable(result.errorDescription()));
    for (int i = 0; i < count; ++i) {
        const QDateTime created = now.addMSecs(-age(random));
        const QString name = QString::fromUtf8(appNames[app(random)]);
        const QString fileName =
            QStringLiteral("Tessarine_%1_%2.png")
                .arg(created.toString(u"yyyy-MM-dd_HH-mm-ss"), QString(name).replace(u' ', u'-'));
        // The application's name is the first tag, and up to two drawn ones follow: a tagCount of
        // 3 runs the loop for t = 2 and t = 1. The draws are independent, so both may give the
        // same tag.
        QStringList tags{name};
        for (int t = tagCount(random) - 1; t > 0; --t)
            tags << QString::fromUtf8(tagNames[tag(random)]);
        // record is reused between iterations; the fields set here are overwritten each time, so a
        // field that is set only for some records would carry over to the next ones.
        record.id = QUuid::createUuid();
        // Only the path is stored; no image is written here. A benchmark that reads the images has
        // to supply filePathFor and provide the files itself.
        record.filePath = filePathFor ? filePathFor(i, fileName)
                                      : QStringLiteral("/home/user/Pictures/Tessarine/") + fileName;
        record.fileName = fileName;
        record.creationDate = created;
        record.sourceAppName = name;
        record.sourceAppBundleID = QStringLiteral("org.example.") + name.toLower();
        record.ocrText = generatedText(random);
        record.ocrEngineUsed = QStringLiteral("Tesseract");
        record.tags = tags;
        // Pins records 0, 50, 100 and so on, which is 2 in 100.
        record.isPinned = i % 50 == 0;
        record.fileSize = 200000 + i % 300000;
        record.pixelWidth = 1920;
        record.pixelHeight = 1080;
        record.captureTypeRaw = QStringLiteral("area");
        record.ocrCompleted = true;
        if (auto result = (*container)->insert(record); !result)
            qFatal("seed: %s", qPrintable(result.errorDescription()));
    }
    if (auto result = (*container)->commitTransaction(); !result)
        qFatal("seed: %s", qPrintable(result.errorDescription()));
}

// Linux only, as it reads /proc. The kernel gives the value in kB: "VmRSS: 20480 kB" loses its
// six-character label, is trimmed and split at the space, and 20480 / 1024 gives 20. The result is
// 0 when the file cannot be opened or has no such line.
inline double residentMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return 0;
}

} // namespace SeededLibrary

using SeededLibrary::residentMegabytes;
using SeededLibrary::seedLibrary;
