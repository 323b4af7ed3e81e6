/*
 * Filters a category list down to the lines whose names contain a search phrase, together with
 * their ancestors, and turns what the user typed into that phrase. FindCategoryLines normalises
 * the typed text with CategorySearchPhrase, hands it to SearchCategoryLines, and then picks the
 * warning or the information text the window shows when nothing comes back.
 */
#include "search/CategorySearch.h"

#include "base/text/TextHelpers.h"
#include "search/CategoryList.h"

#include <algorithm>

QString CategorySearchPhrase(const QString& text)
{
    return LowerAscii(TrimLowAscii(text));
}

QStringList SearchCategoryLines(const QStringList& lines, const QString& phrase)
{
    QStringList kept;
    if (phrase.isEmpty())
        return kept;
    // From the last line up: a match is kept, and so is every line above it that stands at a
    // smaller depth than the last kept one (its ancestors).
    int lastDepth = 0;
    // Walking bottom-up lets one pass find ancestors. With "Home", "\tKitchen" and "\t\tCups" and
    // the phrase "cup", Cups matches and sets lastDepth to 2. Kitchen (depth 1 < 2) is then kept,
    // setting it to 1, and Home (0 < 1) is kept too.
    for (qsizetype i = lines.size() - 1; i >= 0; --i) {
        const QString& line = lines.at(i);
        const int depth = int(line.count(QLatin1Char('\t')));
        const QString trimmed = TrimLowAscii(line);
        const qsizetype lt = trimmed.indexOf(QLatin1Char('<'));
        const QString name = lt < 0 ? QString() : trimmed.left(lt);
        // Both sides are lowered (A-Z only), so the match ignores case; a matched line sets
        // lastDepth to its own depth, so the test below never adds it a second time.
        if (!name.isEmpty() && LowerAscii(name).contains(phrase)) {
            kept << QString(depth, QLatin1Char('\t')) + QStringLiteral("<b>") + name +
                        QStringLiteral("</b><Z>") + CategoryIdOf(trimmed) + QStringLiteral("</Z><Z>") +
                        CategoryAddressOf(line) + QStringLiteral("</Z>");
            lastDepth = depth;
        }
        if (depth < lastDepth) {
            kept << line;
            lastDepth = depth;
        }
    }
    // Undoes the bottom-up order, giving back list order.
    std::reverse(kept.begin(), kept.end());
    return kept;
}

CategoryFindResult FindCategoryLines(const QStringList& lines, const QString& typed)
{
    CategoryFindResult found;
    const QString phrase = CategorySearchPhrase(typed);
    if (phrase.isEmpty()) {
        found.warning = QStringLiteral("Enter a keyword search phrase");
        return found;
    }
    found.lines = SearchCategoryLines(lines, phrase);
    if (found.lines.isEmpty())
        found.info = QStringLiteral("No categories were found containing the keyword(s): ") + phrase;
    return found;
}
