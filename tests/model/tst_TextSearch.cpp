// The folded containment test behind the search: it finds exactly what a plain search of
// the folded bytes finds, wherever in a long text the hit lies, but never a hit that would
// cut a mark off the letter it belongs to.
#include "model/TextSearch.h"

#include <QTest>

#include <random>

class tst_TextSearch : public QObject
{
    Q_OBJECT

private slots:
    void agreesWithAPlainSearch()
    {
        // A small alphabet makes near misses of first and last bytes common.
        std::mt19937 random(7);
        std::uniform_int_distribution<int> letter(0, 3);
        std::uniform_int_distribution<int> length(0, 80);
        for (int round = 0; round < 4000; ++round) {
            std::string haystack(size_t(length(random)), 'a');
            for (char &c : haystack)
                c = char('a' + letter(random));
            std::string needle(size_t(1 + length(random) % 7), 'a');
            for (char &c : needle)
                c = char('a' + letter(random));
            QCOMPARE(TextSearch::foldedContains(haystack, needle),
                     haystack.find(needle) != std::string::npos);
        }
    }

    void utf8FoldsAsTheDecodedText()
    {
        // Runs of ASCII capitals and small letters of every length, so that they start and
        // end at every place of a block of sixteen bytes, between letters that fold to
        // others, to several, or not at all, marks that combine, and bytes that are not
        // UTF-8.
        static const char *const pieces[] = {"a",
                                             "Z",
                                             "Q",
                                             "m",
                                             "7",
                                             " ",
                                             "\n",
                                             "\xC3\xA9",
                                             "\xC3\x89",
                                             "ß",
                                             "İ",
                                             "\xCC\x81",
                                             "\xE1\xBA\x9E",
                                             "\xF0\x9F\x98\x80",
                                             "Σ",
                                             "\xFF"};
        std::mt19937 random(3);
        std::uniform_int_distribution<int> piece(0, int(std::size(pieces)) - 1);
        std::uniform_int_distribution<int> asciiRun(0, 40);
        std::uniform_int_distribution<int> pieceCount(0, 12);
        for (int round = 0; round < 3000; ++round) {
            std::string utf8;
            for (int i = pieceCount(random); i > 0; --i) {
                for (int a = asciiRun(random); a > 0; --a)
                    utf8 += char((a % 3 ? 'A' : 'a') + (a * 7 + round) % 26);
                // Most rounds stay on the path for plain letters; some leave it.
                if (round % 4 != 0 && piece(random) >= 10)
                    continue;
                utf8 += pieces[piece(random)];
            }
            const QString decoded = QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
            QCOMPARE(TextSearch::foldUtf8ForMatching(utf8, false),
                     TextSearch::foldForMatching(decoded, false));
        }
    }

    void containment_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("word");
        QTest::addColumn<bool>("contains");
        const QString padding = QString(40, QLatin1Char('x'));
        QTest::addRow("at the very end of a long text") << padding + "needle"
                                                        << "NEEDLE" << true;
        QTest::addRow("at the very start") << "needle" + padding << "needle" << true;
        QTest::addRow("empty word") << "anything"
                                    << "" << true;
        QTest::addRow("longer than the text") << "need"
                                              << "needle" << false;
        QTest::addRow("before a combining accent") << padding + "cafe\u0301"
                                                   << "cafe" << false;
        QTest::addRow("a later hit still counts")
            << "cafe\u0301 and cafe" + padding << "cafe" << true;
        QTest::addRow("before a joiner")
            << QString::fromUtf8("👩\u200D💻") << QString::fromUtf8("👩") << false;
        QTest::addRow("Greek final sigma folds")
            << QString::fromUtf8("ΟΔΟΣ") << QString::fromUtf8("οδος") << true;
        QTest::addRow("full-width letters stay apart")
            << QString::fromUtf8("ＡＢＣ") << "abc" << false;
    }

    void containment()
    {
        QFETCH(QString, text);
        QFETCH(QString, word);
        QFETCH(bool, contains);
        QCOMPARE(TextSearch::foldedContains(TextSearch::foldForMatching(text, false),
                                            TextSearch::foldForMatching(word, false)),
                 contains);
    }
};

QTEST_GUILESS_MAIN(tst_TextSearch)
#include "tst_TextSearch.moc"
