#pragma once

// Random choices for generated inputs: a piece of a list, or a text of a few made pieces.
#include <QString>

#include <iterator>
#include <random>

class RandomPieces {
public:
    explicit RandomPieces(std::mt19937& random) : m_random(random) {}

    // 0 to most, each alike likely.
    int upTo(int most) { return std::uniform_int_distribution<int>(0, most)(m_random); }

    template <typename List> auto pick(const List& list)
    {
        return list[std::uniform_int_distribution<size_t>(0, std::size(list) - 1)(m_random)];
    }

    // Up to `most` pieces, each given by make().
    template <typename Make> QString some(int most, const Make& make)
    {
        QString text;
        for (int n = upTo(most); n > 0; --n)
            text += make();
        return text;
    }

private:
    std::mt19937& m_random;
};
