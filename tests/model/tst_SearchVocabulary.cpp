// The vocabulary behind the search of recognised texts: a query word's hits among the
// words are exactly the words that contain it by the folded rule, also when words came
// in several calls or from another vocabulary.
#include "model/SearchVocabulary.h"
#include "model/TextSearch.h"

#include <QTest>

#include <algorithm>

#include <random>

namespace {

std::string randomText(std::mt19937 &random)
{
    // Few letters, so that words repeat and near misses are common; an accent that
    // combines with the letter before it, and every kind of ASCII white space.
    static const char *const pieces[] = {"a", "b", "ab", "\xCC\x81", " ", "\n", "\t", "\r", "é"};
    std::uniform_int_distribution<int> piece(0, int(std::size(pieces)) - 1);
    std::uniform_int_distribution<int> length(0, 60);
    std::string text;
    for (int i = length(random); i > 0; --i)
        text += pieces[piece(random)];
    return text;
}

// The distinct words of a text, in the order they first appear, split the plain way.
std::vector<std::string> distinctWords(const std::string &text)
{
    std::vector<std::string> words;
    std::string word;
    for (size_t i = 0; i <= text.size(); ++i) {
        const char c = i < text.size() ? text[i] : ' ';
        if (c == ' ' || (c >= '\t' && c <= '\r')) {
            if (!word.empty() && std::find(words.begin(), words.end(), word) == words.end())
                words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    return words;
}

} // namespace

class tst_SearchVocabulary : public QObject
{
    Q_OBJECT

private slots:
    void hitsAreTheWordsThatContainTheNeedle()
    {
        std::mt19937 random(11);
        SearchVocabulary vocabulary;
        SearchVocabulary other;
        for (int round = 0; round < 300; ++round) {
            const std::string text = randomText(random);
            const auto ids = (round % 2 ? other : vocabulary).add(text);
            // Each word of the text once.
            std::vector<uint32_t> sorted = ids;
            std::sort(sorted.begin(), sorted.end());
            QVERIFY(std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end());
        }
        const std::vector<uint32_t> merged = vocabulary.merge(other);
        for (uint32_t id = 0; id < other.size(); ++id)
            QCOMPARE(vocabulary.word(merged[id]), other.word(id));
        for (const char *needle : {"a", "ab", "ba", "b\xCC\x81", "é", "aa", "a\xCC\x81"}) {
            SearchVocabulary::WordBits bits;
            // In two steps, as a query catches up with words added since it last looked.
            vocabulary.markContaining(needle, 0, bits);
            vocabulary.markContaining(needle, uint32_t(vocabulary.size() / 2), bits);
            for (uint32_t id = 0; id < vocabulary.size(); ++id) {
                QVERIFY(!vocabulary.word(id).empty());
                QCOMPARE(SearchVocabulary::has(bits, id),
                         TextSearch::foldedContains(vocabulary.word(id), needle));
            }
        }
    }

    void eachWordOnceInTheOrderItFirstAppears()
    {
        // Words of every length up to past two blocks of eight bytes, alike but for one
        // byte anywhere in them, between runs of every kind of white space, in texts long
        // enough that words and runs of space cross every place in a block of sixteen.
        std::mt19937 random(5);
        std::uniform_int_distribution<int> wordLength(1, 20);
        std::uniform_int_distribution<int> letter(0, 2);
        std::uniform_int_distribution<int> spaceLength(1, 3);
        std::uniform_int_distribution<int> spaceKind(0, 5);
        std::uniform_int_distribution<int> wordCount(0, 40);
        SearchVocabulary vocabulary;
        for (int round = 0; round < 2000; ++round) {
            std::string text;
            for (int i = wordCount(random); i > 0; --i) {
                if (round % 2 == 0 || !text.empty()) {
                    for (int s = spaceLength(random); s > 0; --s)
                        text += " \t\n\v\f\r"[spaceKind(random)];
                }
                for (int l = wordLength(random); l > 0; --l)
                    text += "ab\xC3"[letter(random)];
            }
            const std::vector<std::string> expected = distinctWords(text);
            const SearchVocabulary::WordIds ids = vocabulary.add(text);
            QCOMPARE(ids.size(), expected.size());
            for (size_t i = 0; i < ids.size(); ++i)
                QCOMPARE(vocabulary.word(ids[i]), std::string_view(expected[i]));
        }
    }

    void aTextOfOnlySpaceHasNoWords()
    {
        SearchVocabulary vocabulary;
        QVERIFY(vocabulary.add(" \n\t ").empty());
        QVERIFY(vocabulary.add("").empty());
        QCOMPARE(vocabulary.add("one two one").size(), size_t(2));
        QCOMPARE(vocabulary.size(), size_t(2));
    }
};

QTEST_GUILESS_MAIN(tst_SearchVocabulary)
#include "tst_SearchVocabulary.moc"
