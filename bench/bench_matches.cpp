// Search over a large library: one full pass of matches() with a two-word query, and of
// ocrSnippet() with the same query, over 10,000 records whose recognised text is about
// 2,000 characters of mixed English, German and French. Prints the median of the passes.
#include "model/ScreenshotItem.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <random>
#include <vector>

namespace {

// Builds the records once in memory from a fixed seed, then times whole passes over that same
// list. generatedRecords() fills each record through its setters and takes the long text from
// generatedText(), which mixes common, accented and rare words by chance. main() wraps each search
// in a lambda that counts its finds, and medianMilliseconds() runs the lambda and picks the middle
// time. The counts outlive the passes and decide the exit code.
constexpr int recordCount = 10000;
constexpr int textLength = 2000;

const char *const commonWords[] = {
    "the",      "and",     "for",      "with",     "this",    "that",     "from",     "your",
    "report",   "meeting", "project",  "budget",   "review",  "account",  "payment",  "order",
    "customer", "server",  "error",    "update",   "release", "version",  "design",   "team",
    "schedule", "notes",   "draft",    "summary",  "total",   "amount",   "date",     "number",
    "status",   "pending", "approved", "shipping", "address", "password", "settings", "window",
    "file",     "folder",  "download", "upload",   "search",  "results",  "page",     "table",
    "column",   "row",     "value",    "quarter",  "revenue", "growth",   "margin",   "forecast",
    "1,250.00", "2026",    "Q3",       "EUR",      "USD",     "#4471",    "v2.3.1",   "OK"};

const char *const accentedWords[] = {"Größe",    "Straße",  "Müller", "Bestätigung", "Übersicht",
                                     "Änderung", "café",    "résumé", "déjà",        "élève",
                                     "façade",   "naïve",   "Zürich", "São",         "niño",
                                     "Åsa",      "Øresund", "Bjørn",  "crème",       "Köln"};

const char *const appNames[] = {"Firefox",          "Terminal",           "Files", "Thunderbird",
                                "LibreOffice Calc", "Visual Studio Code", "Slack", "GIMP"};

// The generator is shared by reference, so each text goes on from where the last one left the
// sequence; one draw more or less in here changes everything generated after it.
QString generatedText(std::mt19937 &random)
{
    std::uniform_int_distribution<int> common(0, int(std::size(commonWords)) - 1);
    std::uniform_int_distribution<int> accented(0, int(std::size(accentedWords)) - 1);
    std::uniform_int_distribution<int> percent(0, 99);
    QString text;
    // The last word starts after 1,999 characters at the latest and the longest has 11, so with
    // its separator a text ends at 2,011 at most, within the 32 spare characters.
    text.reserve(textLength + 32);
    int line = 0;
    while (text.size() < textLength) {
        const int roll = percent(random);
        // One word in twelve carries an accent; "invoice" turns up in about one text in
        // five, "Überweisung" in about one in a hundred.
        const char *word = roll < 8 ? accentedWords[accented(random)] : commonWords[common(random)];
        // A roll of 99 and then one below 10 makes one word in 1,000; the test for 98 below makes
        // one in 10,000. Neither word is in the arrays.
        if (roll == 99 && percent(random) < 10)
            word = "invoice";
        if (roll == 98 && percent(random) < 1)
            word = "Überweisung";
        // Decoding first makes the lengths count characters and not UTF-8 bytes: "Größe" is 5
        // here, 7 as bytes.
        const QString piece = QString::fromUtf8(word);
        text += piece;
        line += piece.size() + 1;
        if (line > 60) {
            text += QLatin1Char('\n');
            line = 0;
        } else {
            text += QLatin1Char(' ');
        }
    }
    return text;
}

std::vector<std::unique_ptr<ScreenshotItem>> generatedRecords()
{
    // The fixed seed gives the same records on each run with the same standard library, so times
    // can be compared between runs.
    std::mt19937 random(20261231);
    std::uniform_int_distribution<int> app(0, int(std::size(appNames)) - 1);
    std::uniform_int_distribution<int> tagCount(0, 3);
    std::vector<std::unique_ptr<ScreenshotItem>> records;
    records.reserve(recordCount);
    for (int i = 0; i < recordCount; ++i) {
        auto item = std::make_unique<ScreenshotItem>();
        const QString appName = QString::fromUtf8(appNames[app(random)]);
        // For i = 29 the day is 1 + 29 % 28 = 2, padded to "02", and the seconds are "29". The
        // pair repeats every 420 records, so names need not be unique.
        item->setFileName(QStringLiteral("Tessarine_2026-05-%1_08-30-%2_%3.png")
                              .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                              .arg(i % 60, 2, 10, QLatin1Char('0'))
                              .arg(appName));
        item->setSourceAppName(appName);
        item->setOcrText(generatedText(random));
        item->setAiSummary(
            QStringLiteral("A capture of %1 with a table and some notes").arg(appName));
        QStringList tags;
        // With i = 10 and two tags, the indexes 24 and 17 give "schedule" and "server". The steps
        // of 7 keep the tags of one record distinct.
        for (int t = tagCount(random); t > 0; --t)
            tags << QString::fromUtf8(commonWords[(i + t * 7) % std::size(commonWords)]);
        item->setTags(tags);
        records.push_back(std::move(item));
    }
    return records;
}

// passes must be at least 1, since an empty list has no middle. Of 31 sorted times, index 15 is
// the exact middle; an even count would give the upper of the two middle ones.
template <typename Pass> double medianMilliseconds(int passes, Pass pass)
{
    std::vector<double> times;
    for (int i = 0; i < passes; ++i) {
        QElapsedTimer timer;
        timer.start();
        pass();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const auto records = generatedRecords();
    // The texts hold these words as "invoice" and "Überweisung", so a hit depends on matches()
    // ignoring case.
    const QString query = QStringLiteral("INVOICE überweisung");

    int hits = 0;
    auto matchPass = [&] {
        hits = 0;
        for (const auto &record : records)
            hits += record->matches(query) ? 1 : 0;
    };
    // Has to run before the repeated passes, because only once are the records untouched by any
    // search.
    const double firstPass = medianMilliseconds(1, matchPass);
    const double matches = medianMilliseconds(31, matchPass);

    // Shared by both snippet measurements and set to zero in each pass, so at the end it holds the
    // count for the last query alone.
    int snippets = 0;
    auto snippetPass = [&](const QString &text) {
        return [&records, &snippets, text] {
            snippets = 0;
            for (const auto &record : records)
                snippets += record->ocrSnippet(text, 90) ? 1 : 0;
        };
    };
    // The same query, which as a phrase is in almost no text: the pass is mostly folding.
    const double snippet = medianMilliseconds(5, snippetPass(query));
    // A word that, accents ignored, is in most texts: the pass also counts characters.
    const double snippetHits = medianMilliseconds(5, snippetPass(QStringLiteral("STRASSE")));

    std::printf("matches_10k_ms: %.1f ms\n", matches);
    std::printf("matches_10k_first_pass_ms: %.1f ms\n", firstPass);
    std::printf("ocr_snippet_10k_ms: %.1f ms\n", snippet);
    std::printf("ocr_snippet_hits_10k_ms: %.1f ms\n", snippetHits);
    // A pass that found nothing would have measured the wrong thing.
    return hits > 0 && snippets > 0 ? 0 : 1;
}
