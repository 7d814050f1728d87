#pragma once

// The bank linter: checks of question quality that the bank compiler runs on every
// source it reads. Faults (a give-away key, an explanation that points at a shuffled
// choice by its place, a "(Choose N)" that miscounts the keys, the same question twice
// in one product) stop the build; warnings are printed and the bank still builds.

#include "bank_source.h"

#include <cstddef>
#include <string>
#include <vector>

namespace bankc {

struct lint_report {
    std::vector<std::string> faults;   // "file:line: question N: reason"
    std::vector<std::string> warnings; // the same form
    std::vector<std::string> shares;   // one line per source: how often the key is the longest option
};

// A key gives itself away when its plain text is at least this many times as long
// as every distractor's and at least this many characters longer.
constexpr double give_away_ratio = 1.5;
constexpr std::size_t give_away_margin = 20;
// Two questions of one product say the same thing when the Jaccard index of their
// stems' and keys' words and word pairs is at least `overlap_threshold` and one key's
// words are, to at least `overlap_key_share`, in the other question's stem or key.
constexpr double overlap_threshold = 0.16;
constexpr double overlap_key_share = 0.6;

// The text a student reads: tags replaced by `tag_gap` (none when 0), character
// references decoded, surrounding white space removed.
std::string plain_text(const std::string& html, char tag_gap = 0);
// The number of characters (code points) of a UTF-8 text.
std::size_t character_count(const std::string& utf8);

// `products` lists, for every bank made of several sources, those sources in order;
// questions are compared across the sources of one product.
lint_report lint_banks(const std::vector<const source*>& sources,
                       const std::vector<std::vector<const source*>>& products);

} // namespace bankc
