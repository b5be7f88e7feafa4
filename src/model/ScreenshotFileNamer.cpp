/*
 * Builds capture file names from a cleaned application name, a time and a counter. fileName()
 * first measures everything around the label in UTF-8 bytes, then gives shortened() what is left
 * of the 255, so only the label ever loses characters. The functions keep no state between calls.
 */
#include "model/ScreenshotFileNamer.h"

#include <QLocale>
#include <QStringList>
#include <QTextBoundaryFinder>

namespace {

bool isLetterMarkOrDigit(char32_t codePoint)
{
    // Marks count too, so an accent stored as a separate combining character stays with its letter
    // and doesn't split the name.
    switch (QChar::category(codePoint)) {
    case QChar::Letter_Uppercase:
    case QChar::Letter_Lowercase:
    case QChar::Letter_Titlecase:
    case QChar::Letter_Modifier:
    case QChar::Letter_Other:
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
    case QChar::Number_DecimalDigit:
    case QChar::Number_Letter:
    case QChar::Number_Other:
        return true;
    default:
        return false;
    }
}

qsizetype utf8Length(QStringView text)
{
    return text.toUtf8().size();
}

// The longest start of label, ending between two user-perceived characters, that takes at
// most maxBytes in UTF-8.
QString shortened(const QString &label, qsizetype maxBytes)
{
    if (utf8Length(label) <= maxBytes)
        return label;
    QTextBoundaryFinder boundaries(QTextBoundaryFinder::Grapheme, label);
    qsizetype end = 0;
    for (qsizetype next = boundaries.toNextBoundary(); next > 0;
         next = boundaries.toNextBoundary()) {
        if (utf8Length(QStringView(label).left(next)) > maxBytes)
            break;
        end = next;
    }
    QString result = label.left(end);
    // A cut just after a joining hyphen would leave it hanging before the counter or the
    // extension.
    while (result.endsWith(u'-'))
        result.chop(1);
    return result;
}

} // namespace

QString ScreenshotFileNamer::sourceLabel(const QString &sourceAppName)
{
    QStringList pieces;
    QString piece;
    for (qsizetype i = 0; i < sourceAppName.size();) {
        char32_t codePoint = sourceAppName.at(i).unicode();
        qsizetype length = 1;
        // A character outside the basic plane takes two UTF-16 units; read singly, both halves
        // would count as separators, as an unpaired half does.
        if (QChar::isHighSurrogate(codePoint) && i + 1 < sourceAppName.size() &&
            sourceAppName.at(i + 1).isLowSurrogate()) {
            codePoint = QChar::surrogateToUcs4(sourceAppName.at(i), sourceAppName.at(i + 1));
            length = 2;
        }
        if (isLetterMarkOrDigit(codePoint)) {
            piece += sourceAppName.mid(i, length);
        } else if (!piece.isEmpty()) {
            pieces << piece;
            piece.clear();
        }
        i += length;
    }
    // The last piece may have no separator after it to store it: "My App 2.0" gives "My-App-2-0"
    // only with this step.
    if (!piece.isEmpty())
        pieces << piece;
    return pieces.isEmpty() ? QStringLiteral("Capture") : pieces.join(u'-');
}

QString ScreenshotFileNamer::formattedTime(const QDateTime &instant)
{
    return QLocale().toString(instant.toLocalTime(), u"yyyy-MM-dd_HH-mm-ss");
}

QString ScreenshotFileNamer::fileName(const QString &formattedTime, const QString &label,
                                      qint64 counter)
{
    const QString prefix = QStringLiteral("Tessarine_") + formattedTime + u'_';
    const QString suffix =
        (counter > 1 ? u'_' + QString::number(counter) : QString()) + QStringLiteral(".png");
    // With ASCII digits in the time, the prefix takes 30 bytes and ".png" 4, which leaves 221 for
    // the label, or 219 with "_2".
    const qsizetype room = maxFileNameBytes - utf8Length(prefix) - utf8Length(suffix);
    return prefix + shortened(label, room) + suffix;
}

bool ScreenshotFileNamer::isCaptureFileName(const QString &name)
{
    // The prefix and the extension make 14 characters, so at least one more must stand between
    // them.
    return name.size() > 14 && name.startsWith(QLatin1String("Tessarine_")) &&
           name.endsWith(QLatin1String(".png"));
}
