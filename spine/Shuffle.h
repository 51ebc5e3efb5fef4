// Random draws shared by the exercises, the album and the rocket game: a cut-down uniform draw and the shuffle
// of n * 10 + 1 swaps.
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace sc::app {

// A uniform real in [0, 1).
using RandomSource = std::function<double()>;

// floor(random() * n), kept inside 0 .. n - 1.
int random_below(RandomSource const&, int n);

// Shuffles in place by n * 10 + 1 swaps of two independently drawn positions (they may be equal).
template<typename T>
void shuffle_by_swaps(std::vector<T>& list, RandomSource const& random)
{
    int n = static_cast<int>(list.size());
    if (n == 0)
        return;
    for (int counter = 0; counter <= n * 10; ++counter) {
        int i = random_below(random, n);
        int j = random_below(random, n);
        std::swap(list[i], list[j]);
    }
}

// Draws until a value is admissible; a broken random source cannot hang the app: after many draws the first
// admissible value of lowest..highest is taken (or lowest when none is).
int draw_until(std::function<int()> const& draw, std::function<bool(int)> const& admissible, int lowest, int highest);

}
