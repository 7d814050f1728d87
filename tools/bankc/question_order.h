#pragma once

// The order in which a bank stores its questions. Quiz A to D take every fourth slot
// (Quiz A slots 1, 5, 9, ...), "all questions" and the final exam every slot, and each
// asks its first N; a bank written category by category would give a short quiz one
// category only. The order chosen here keeps every such first N in proportion: after N
// questions each category has come N * share times, rounded down or up, where share is
// the category's part of the whole bank. For Quiz A to D this holds for their first
// bank size / 4 questions, the length of one quiz.

#include <optional>
#include <vector>

namespace bankc {

// count lies within 1 of n * category_size / total, i.e. it is that product rounded down
// or up (exactly it when the product is whole).
bool within_share(long count, long n, long category_size, long total);

// categories: the category of each question in written order. The result holds for
// each slot from 1 the index (from 0) of the question stored there; the questions of one
// category keep their written order. nullopt when the search finds no such order within
// its limit (none of our banks, nor any of many tried sizes, comes near it).
std::optional<std::vector<int>> spread_order(const std::vector<int>& categories);

} // namespace bankc
