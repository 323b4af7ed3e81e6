#pragma once

#include <QString>
#include <QStringView>

#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

// A page text read by marker texts with letter case ignored, the way the product-page readers
// work: a marker matches where the text, lower-cased with the full Unicode mapping (not only A-Z),
// holds the lower-cased marker, and the cut lands on the character in the text itself.
//
// The search runs on the text itself: no lower-cased copy of the page is made. Almost every
// character lower-cases to one character; the few that lengthen ("İ" becomes "i" + U+0307) are
// compared by their full form where they occur, and a match may end inside such a form. A
// MarkerText is a window on the shared text, so copying one is cheap and each field can start
// again from the whole page.
class MarkerText {
public:
    MarkerText();
    explicit MarkerText(const QString& text);

    // The text lower-cased with the full Unicode mapping.
    static QString lowered(QStringView text);

    // The current window.
    QString text() const;
    bool isEmpty() const { return m_begin >= m_end; }
    qsizetype size() const { return m_end - m_begin; }

    bool contains(QStringView marker) const;

    // "Cut through M": drop the window's start up to and including the first character of the
    // first M; nothing when M is absent.
    MarkerText& cutThrough(QStringView marker);
    // The same, telling whether M was there.
    bool tryCutThrough(QStringView marker);
    // "Cut through the last M".
    MarkerText& cutThroughLast(QStringView marker);
    // "Keep before M": the part before the first M; empty when M is absent.
    MarkerText& keepBefore(QStringView marker);
    // The part before the first M; the whole window when M is absent. An item read from the window
    // ends where the next item (M) begins.
    MarkerText& endBefore(QStringView marker);
    // Drops leading and trailing characters with codes 0 to 32.
    MarkerText& trim();

    // ParseITags(prefix + window, tag), read without copying the rest of a large page: the
    // element's end is found here first and only the text up to it is handed to ParseITags.
    // The prefix, when given, must open the element itself (" <div").
    QString innerElement(QStringView tag, QStringView prefix = {}) const;
    // innerElement(tag) as a window on the same text, nothing copied.
    MarkerText element(QStringView tag) const;

    // Lists every place of each marker, and the matching end of every element of the tag, in the
    // whole text at once, for this window and the windows taken from it afterwards. A reader that
    // searches the same markers from many places (an item's end, an element's end, each possibly
    // far away) then looks each one up instead of searching the text again. Only markers in ASCII,
    // as the readers' markers are, are listed; others are still searched.
    MarkerText& index(std::initializer_list<QStringView> markers, QStringView elementTag = {});

    // How many times the marker occurs in the window (each found occurrence cut through before the next).
    int count(QStringView marker) const;

private:
    // Every match of a (lowered) marker in the whole text, in order.
    struct Places {
        QString marker;
        std::vector<qsizetype> at;
    };
    // The elements of a (lowered) tag: each opening "<tag", its matching "</tag" by the nesting
    // count (-1 when it never closes) and every closing.
    struct Elements {
        QString tag;
        std::vector<qsizetype> opens;
        std::vector<qsizetype> match;
        std::vector<qsizetype> closes;
    };
    struct Shared {
        QString text;
        std::vector<Places> places;
        std::vector<Elements> elements;
        // Runs of kLongBlanks or more characters 0 to 32, [begin, end) in order, listed with the
        // markers: trimming many windows that end in the same long run jumps over it.
        std::vector<std::pair<qsizetype, qsizetype>> longBlanks;
    };
    static constexpr qsizetype kLongBlanks = 64;

    const Places* placesOf(QStringView lowerMarker) const;
    const Elements* elementsOf(QStringView lowerTag) const;
    // The long run of blanks that holds pos; nullptr when none is listed there.
    const std::pair<qsizetype, qsizetype>* longBlanksAt(qsizetype pos) const;
    // The closing mark that ends the element opened at `start` in the window, as ParseITags counts
    // it; -1 when none.
    qsizetype elementClose(qsizetype start, const QString& open, const QString& close,
                           const Elements* elements) const;

    // Position in the text of the first / last match of the (lowered) marker in the window, at
    // or after `from`; -1 when none.
    qsizetype find(QStringView lowerMarker, qsizetype from = -1) const;
    qsizetype findLast(QStringView lowerMarker) const;
    // Where a match of the lowered marker starting at pos ends in the text; -1 when none starts
    // there (within the window).
    qsizetype matchEnd(qsizetype pos, QStringView lowerMarker) const;
    // The text position just after the character at pos (at most the window's end).
    qsizetype afterChar(qsizetype pos) const;

    std::shared_ptr<const Shared> d;
    qsizetype m_begin = 0;
    qsizetype m_end = 0;
};
