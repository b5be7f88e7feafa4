#pragma once

#include "model/SearchVocabulary.h"

#include <QLocale>
#include <QString>
#include <QStringView>

#include <string>
#include <string_view>
#include <vector>

// Text search for the capture lists. Texts are compared folded: case-folded under the
// locale's rules (Turkish and Azerbaijani dotted and dotless i), in composed form, as
// UTF-8, so that a search over many records compares bytes and folds each record's text
// only once. Accents and other diacritics count.
namespace TextSearch {

// Whether `locale` folds I and i the Turkic way.
bool usesTurkicCaseFolding(const QLocale &locale);

// `text` case-folded and composed, as UTF-8.
std::string foldForMatching(QStringView text, bool turkic);
// The same, appended to `folded`.
void appendFolded(std::string &folded, QStringView text, bool turkic);

// The same for a text given as UTF-8, as the store keeps texts: equal to foldForMatching()
// of the decoded text, and as fast as copying bytes for most texts.
std::string foldUtf8ForMatching(std::string_view utf8, bool turkic);

// Whether two texts are equal once folded: "Straße" and "STRASSE", or a composed and a
// decomposed "é", are; "e" and "é" are not.
bool equalFolded(QStringView a, QStringView b, bool turkic);

// Whether the folded `haystack` contains the folded `needle` as whole characters (a hit
// whose last letter would lose an accent or another mark that follows it does not count).
bool foldedContains(std::string_view haystack, std::string_view needle);
// Where the first such hit at or after `from` starts; npos when there is none.
size_t findFolded(std::string_view haystack, std::string_view needle, size_t from);

// A search text split into its words and folded once, to be tested against many records.
class Query
{
public:
    // Under the current locale.
    explicit Query(const QString &text);
    Query(const QString &text, const QLocale &locale);

    QString text() const { return m_text; }
    bool turkic() const { return m_turkic; }
    // No words: the query was blank, and every record matches it.
    const std::vector<std::string> &foldedWords() const { return m_foldedWords; }

    // The words of the shared vocabulary that contain the folded word at `index`, found
    // when first asked for and again for the words added since. Once found for the
    // vocabulary as it is (see prepareWordHits), several threads may ask at once.
    const SearchVocabulary::WordBits &wordHits(size_t index) const;
    void prepareWordHits() const;

private:
    QString m_text;
    bool m_turkic = false;
    std::vector<std::string> m_foldedWords;
    mutable std::vector<SearchVocabulary::WordBits> m_wordHits;
    mutable size_t m_wordHitsUpTo = 0;
};

} // namespace TextSearch
