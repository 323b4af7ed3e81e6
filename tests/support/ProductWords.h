/*
 * Builds a text of count words, each drawn at random from a fixed list of product words and joined
 * by sep, for grids of made-up products.
 */
#pragma once

#include <QRandomGenerator>
#include <QString>

#include <iterator>

// Words of product titles and keywords, for grids of made-up products in benchmarks.
inline QString productWords(QRandomGenerator& rnd, int count, QChar sep = u' ')
{
    static const char* const words[] = {"wireless", "bluetooth", "earbuds",  "lamp",  "led",     "kitchen",
                                        "silicone", "mini",      "portable", "usb",   "charger", "case",
                                        "phone",    "holder",    "car",      "women", "men",     "summer",
                                        "cotton",   "dress",     "ring",     "steel", "pet",     "toy"};
    QString out;
    for (int i = 0; i < count; ++i) {
        // The separator goes only between words: count 3 gives "w1 w2 w3", and count 0 or less
        // gives an empty string.
        if (i)
            out += sep;
        out += QLatin1String(words[rnd.bounded(int(std::size(words)))]);
    }
    return out;
}
