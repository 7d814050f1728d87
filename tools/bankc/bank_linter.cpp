// The bank linter (see bank_linter.h).

#include "bank_linter.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <map>
#include <regex>
#include <set>

namespace bankc {

namespace {

// Encodes one code point as one to four UTF-8 bytes; for example 0x2212 gives E2 88 92.
// referenced_character caps codes at 0x10FFFF, so the four-byte branch is enough.
void append_utf8(std::string& out, unsigned long code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// The character a reference such as "amp", "#215" or "#x2212" stands for, or 0.
unsigned long referenced_character(const std::string& name) {
    // Built once on first call; a name not listed here yields 0 and plain_text then keeps the
    // reference text as written.
    static const std::map<std::string, unsigned long> named = {
        {"amp", '&'},      {"lt", '<'},        {"gt", '>'},       {"quot", '"'},     {"apos", '\''},
        {"nbsp", 0xA0},    {"times", 0xD7},    {"minus", 0x2212}, {"rarr", 0x2192},  {"larr", 0x2190},
        {"harr", 0x2194},  {"hellip", 0x2026}, {"mdash", 0x2014}, {"ndash", 0x2013}, {"lsquo", 0x2018},
        {"rsquo", 0x2019}, {"ldquo", 0x201C},  {"rdquo", 0x201D}, {"deg", 0xB0},     {"middot", 0xB7},
        {"bull", 0x2022},  {"le", 0x2264},     {"ge", 0x2265},    {"ne", 0x2260},    {"plusmn", 0xB1},
        {"copy", 0xA9},    {"reg", 0xAE},      {"micro", 0xB5},   {"divide", 0xF7},  {"check", 0x2713}};
    if (name.size() > 1 && name[0] == '#') {
        const bool hex = name[1] == 'x' || name[1] == 'X';
        const std::string digits = name.substr(hex ? 2 : 1);
        // At most seven digits, so stoul cannot overflow and only characters of the chosen base
        // reach it.
        if (digits.empty() || digits.size() > 7 ||
            digits.find_first_not_of(hex ? "0123456789abcdefABCDEF" : "0123456789") != std::string::npos) {
            return 0;
        }
        const unsigned long code = std::stoul(digits, nullptr, hex ? 16 : 10);
        // Zero doubles as "no character", so "#0" and codes above the Unicode range are treated as
        // unknown.
        return code > 0 && code <= 0x10FFFF ? code : 0;
    }
    const auto found = named.find(name);
    return found == named.end() ? 0 : found->second;
}

// Reports whether ASCII white space or a UTF-8 no-break space (C2 A0) starts at byte i, and sets
// width to the bytes it takes.
bool is_space_at(const std::string& s, std::size_t i, std::size_t& width) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v') {
        width = 1;
        return true;
    }
    if (c == 0xC2 && i + 1 < s.size() && static_cast<unsigned char>(s[i + 1]) == 0xA0) {
        width = 2;
        return true;
    }
    return false;
}

// The end is walked backward by bytes: a single space byte at end-1, or a two-byte no-break space
// ending there, which is found by testing end-2 for a width of 2.
std::string trim_space(const std::string& s) {
    std::size_t begin = 0;
    std::size_t width = 0;
    while (begin < s.size() && is_space_at(s, begin, width)) {
        begin += width;
    }
    std::size_t end = s.size();
    while (end > begin) {
        if (is_space_at(s, end - 1, width)) {
            end -= 1;
        } else if (end - begin >= 2 && is_space_at(s, end - 2, width) && width == 2) {
            end -= 2;
        } else {
            break;
        }
    }
    return s.substr(begin, end - begin);
}

// Lowercases ASCII letters only; bytes of multi-byte UTF-8 characters pass through unchanged.
std::string lower(std::string s) {
    for (char& c : s) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return s;
}

// The location prefix shared by every linter message, as "file:line: question N".
std::string where(const question& q) {
    return q.file + ":" + std::to_string(q.line) + ": question " + std::to_string(q.number);
}

// Indices among the six slots whose correct mark is exactly 1, in order.
std::vector<int> keys_of(const question& q) {
    std::vector<int> keys;
    for (int i = 0; i < 6; ++i) {
        if (q.correct[i] == 1) {
            keys.push_back(i);
        }
    }
    return keys;
}

// A choice question is any non-simulator question that is not fill-in-the-blank.
bool is_choice(const question& q) {
    return q.simulator.empty() && q.answer_style != "fill_in_the_blank";
}

// Single-answer questions as the longest-option rule counts them: one key and at
// least one distractor. Returns the key's and the distractors' plain lengths.
bool single_key_lengths(const question& q, std::size_t& key, std::vector<std::size_t>& distractors) {
    // Only single_answer and no_reorder styles are counted; multiple-answer and fill-in questions
    // never enter the share or the give-away check.
    if (!q.simulator.empty() || (q.answer_style != "single_answer" && q.answer_style != "no_reorder")) {
        return false;
    }
    const std::vector<int> keys = keys_of(q);
    if (keys.size() != 1) {
        return false;
    }
    // Empty options are left out of the distractors, so an answer list padded with blanks counts
    // only real rivals.
    distractors.clear();
    for (std::size_t i = 0; i < q.answers.size(); ++i) {
        const std::size_t length = character_count(plain_text(q.answers[i]));
        if (static_cast<int>(i) == keys[0]) {
            key = length;
        } else if (length > 0) {
            distractors.push_back(length);
        }
    }
    return !distractors.empty();
}

// counted and longest accumulate across one source's questions for the share line that lint_banks
// writes per source.
void check_give_away_key(const question& q, lint_report& report, std::size_t& counted, std::size_t& longest) {
    std::size_t key = 0;
    std::vector<std::size_t> distractors;
    if (!single_key_lengths(q, key, distractors)) {
        return;
    }
    ++counted;
    // Only the longest distractor matters: if the key beats it, it beats them all.
    const std::size_t rival = *std::max_element(distractors.begin(), distractors.end());
    if (key <= rival) {
        return;
    }
    ++longest;
    // Both limits must hold. Key 60, rival 30: 60 ≥ 45 and 60 ≥ 50, a fault. Key 35, rival 20: 35
    // ≥ 30 but 35 < 40, so it only adds to longest.
    if (static_cast<double>(key) >= give_away_ratio * static_cast<double>(rival) &&
        key >= rival + give_away_margin) {
        report.faults.push_back(where(q) + ": the key gives itself away: its " + std::to_string(key) +
                                " characters are at least 1.5 times and 20 characters more than every "
                                "distractor's (longest distractor: " +
                                std::to_string(rival) + "); make the distractors as specific as the key");
    }
}

void check_position_words(const question& q, lint_report& report) {
    // no_reorder questions show answers in their written order, so naming a place there is
    // allowed.
    if (!is_choice(q) || q.answer_style == "no_reorder") {
        return;
    }
    static const std::regex by_place(
        "\\b(first|second|third|fourth|fifth|sixth|last)\\s{1,8}(options?|answers?|choices?)\\b",
        std::regex::icase);
    // "option C", "answer B"; a plural only with a list of letters ("answers B and D"),
    // since "answers A queries" speaks of a record type.
    static const std::regex by_letter(
        "\\b([Oo]ption|[Aa]nswer|[Cc]hoice)\\s{1,8}\\(?[A-F]\\)?(?![A-Za-z0-9'])|"
        "\\b([Oo]ptions|[Aa]nswers|[Cc]hoices)\\s{1,8}\\(?[A-F]\\)?(\\s{0,8},\\s{0,8}|\\s{1,8}and\\s{1,8}|"
        "\\s{1,8}or\\s{1,8})\\(?[A-F]\\)?(?![A-Za-z0-9'])");
    // Tags become spaces so words on either side of a tag do not run together and hide a match.
    const std::string text = plain_text(q.explanation, ' ');
    std::smatch match;
    if (std::regex_search(text, match, by_place) || std::regex_search(text, match, by_letter)) {
        // Runs of white space in the match are folded to one space so the quoted phrase reads on
        // one line.
        const std::string quoted = std::regex_replace(match.str(0), std::regex("\\s+"), " ");
        report.faults.push_back(where(q) + ": the explanation names a choice by its place (\"" + quoted +
                                "\"), but the answers are shown shuffled; name the choice by what it says");
    }
}

// Compares the number in a "(Choose N)" of the stem with the question's key count.
void check_choose_count(const question& q, lint_report& report) {
    if (!is_choice(q)) {
        return;
    }
    static const std::regex choose("\\(\\s{0,8}choose\\s{1,8}([a-z]{1,12}|[0-9]{1,3})[^)]{0,40}\\)",
                                   std::regex::icase);
    static const std::map<std::string, int> numbers = {{"one", 1},  {"two", 2},  {"three", 3},
                                                       {"four", 4}, {"five", 5}, {"six", 6}};
    const std::string stem = plain_text(q.question, ' ');
    std::smatch match;
    if (!std::regex_search(stem, match, choose)) {
        return;
    }
    // A word neither in the table nor a number of one or two digits leaves asked at 0, so "(Choose
    // all that apply)" is reported unless the question has no key.
    const std::string word = lower(match.str(1));
    int asked = 0;
    if (const auto found = numbers.find(word); found != numbers.end()) {
        asked = found->second;
    } else if (word.find_first_not_of("0123456789") == std::string::npos && word.size() < 3) {
        asked = std::stoi(word);
    }
    const int keys = static_cast<int>(keys_of(q).size());
    if (asked != keys) {
        report.faults.push_back(where(q) + ": the stem says \"" + match.str(0) + "\" but the question has " +
                                std::to_string(keys) + (keys == 1 ? " key" : " keys"));
    }
}

// --- fill-in spellings --------------------------------------------------------

std::vector<std::string> words_of(const std::string& text) {
    // Splits on spaces and tabs only; the appended space flushes the last word, and runs of blanks
    // give no empty words.
    std::vector<std::string> words;
    std::string word;
    for (char c : text + " ") {
        if (c == ' ' || c == '\t') {
            if (!word.empty()) {
                words.push_back(word);
            }
            word.clear();
        } else {
            word += c;
        }
    }
    return words;
}

// "b" shortens some words of "a" to a prefix, as a device takes them.
bool abbreviates(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    // Equal lists and lists of different length never count; each word of b must be a non-empty
    // prefix of the word at the same place in a.
    if (a.size() != b.size() || a == b) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (b[i].empty() || a[i].compare(0, b[i].size(), b[i]) != 0) {
            return false;
        }
    }
    return true;
}

int prefix_of_mask(const std::string& text) {
    static const std::regex dotted("^(\\d{1,3})\\.(\\d{1,3})\\.(\\d{1,3})\\.(\\d{1,3})$");
    std::smatch m;
    if (!std::regex_match(text, m, dotted)) {
        return -1;
    }
    unsigned long value = 0;
    for (int i = 1; i <= 4; ++i) {
        const unsigned long octet = std::stoul(m.str(i));
        if (octet > 255) {
            return -1;
        }
        value = (value << 8) | octet;
    }
    // Zero has no leading ones and is rejected before counting.
    if (value == 0) {
        return -1;
    }
    int bits = 0;
    while (bits < 32 && (value & (0x80000000UL >> bits))) {
        ++bits;
    }
    // The 32 case is separate because shifting by 32 bits is not defined.
    const unsigned long expected = bits == 32 ? 0xFFFFFFFFUL : (0xFFFFFFFFUL << (32 - bits)) & 0xFFFFFFFFUL;
    return value == expected && bits >= 8 ? bits : -1;
}

// Only fill-in questions are checked; each warning names an accepted answer whose usual other
// spelling is not also accepted.
void check_fill_in_spellings(const question& q, lint_report& report) {
    if (!q.simulator.empty() || q.answer_style != "fill_in_the_blank") {
        return;
    }
    // Answers are compared lowercased and trimmed, and the set drops duplicates and sorts them, so
    // warnings come in alphabetical order.
    std::set<std::string> accepted;
    for (const auto& a : q.answers) {
        const std::string t = lower(trim_space(a));
        if (!t.empty()) {
            accepted.insert(t);
        }
    }
    const auto warn = [&](const std::string& text) { report.warnings.push_back(where(q) + ": " + text); };
    static const std::map<std::string, std::string> short_forms = {
        {"true", "t"}, {"false", "f"}, {"yes", "y"}, {"no", "n"}};
    // Device keywords and the short forms students type for them (a device takes any
    // unique prefix of a word).
    static const std::map<std::string, std::string> device_short_forms = {{"show", "sh"},
                                                                          {"running-config", "run"},
                                                                          {"startup-config", "start"},
                                                                          {"interface", "int"},
                                                                          {"configure", "conf"},
                                                                          {"terminal", "t"},
                                                                          {"brief", "br"},
                                                                          {"memory", "mem"},
                                                                          {"write", "wr"},
                                                                          {"version", "ver"},
                                                                          {"input", "in"}};
    // At most one device-command warning per question, however many answers or words lack short
    // forms.
    bool command_warned = false;
    const std::string stem = lower(plain_text(q.question, ' '));
    for (const auto& text : accepted) {
        if (const auto found = short_forms.find(text);
            found != short_forms.end() && !accepted.count(found->second)) {
            warn("accepts \"" + text + "\" but not \"" + found->second + "\"");
        }
        // "/24" is accepted but "24" is not: a slash followed only by digits.
        if (text.size() > 1 && text[0] == '/' &&
            text.find_first_not_of("0123456789", 1) == std::string::npos && !accepted.count(text.substr(1))) {
            warn("accepts the prefix \"" + text + "\" but not \"" + text.substr(1) + "\"");
        }
        // A stem that mentions "dotted" asks for the dotted form, so the prefix is not expected
        // there.
        if (const int bits = prefix_of_mask(text); bits > 0 && stem.find("dotted") == std::string::npos &&
                                                   !accepted.count("/" + std::to_string(bits))) {
            warn("accepts the mask \"" + text + "\" but not the prefix \"/" + std::to_string(bits) + "\"");
        }
        const std::vector<std::string> words = words_of(text);
        // Single-word answers are skipped; only multi-word commands are checked word by word.
        for (std::size_t i = 0; words.size() >= 2 && !command_warned && i < words.size(); ++i) {
            const auto found = device_short_forms.find(words[i]);
            // A word passes when it is no device keyword, or when another accepted answer shortens
            // the same command with this very word changed. With "show running-config" and "sh
            // run" both accepted, both words pass; with only the long form, "show" is reported
            // with "sh".
            const bool shortened =
                found == device_short_forms.end() ||
                std::any_of(accepted.begin(), accepted.end(), [&](const std::string& other) {
                    const std::vector<std::string> other_words = words_of(other);
                    return abbreviates(words, other_words) && other_words[i] != words[i];
                });
            if (!shortened) {
                warn("accepts the device command \"" + text + "\" but no short form of \"" + words[i] +
                     "\" such as \"" + found->second + "\"");
                command_warned = true;
            }
        }
    }
}

// --- the same question twice in one product --------------------------------------

// Words that say nothing of a question's subject.
const std::set<std::string>& stop_words() {
    // The set is built once from the space-separated list and shared by every call.
    static const std::set<std::string> words = [] {
        const std::string list =
            "a an the and or of to in on at by for with from as is are was were be been being it its this "
            "that these those which what who whom whose when where why how not no do does did can could "
            "should would will shall may might must has have had than then so such into onto over under "
            "about after before between through during each every any all both either neither other "
            "another same own only also more most less least very just one two three four five six your "
            "you their they them he she his her we our us i me my if else while because there here out up "
            "down off again further once following true false statement choose";
        const std::vector<std::string> split = words_of(list);
        return std::set<std::string>(split.begin(), split.end());
    }();
    return words;
}

// Content words, sorted, with adjacent pairs of them when `pairs`: a plural "s" is
// dropped so that "address" and "addresses" do not part.
std::vector<std::string> word_features(const std::string& text, bool pairs) {
    std::vector<std::string> words;
    std::string word;
    for (char c : lower(text) + " ") {
        // Only ASCII letters and digits form words, so hyphens and punctuation split them.
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
            word += c;
            continue;
        }
        if (word.size() >= 2 && !stop_words().count(word)) {
            // Words longer than three letters lose a final single "s": "routers" gives "router",
            // while "class" and "bus" stay.
            if (word.size() > 3 && word.back() == 's' && word[word.size() - 2] != 's') {
                word.pop_back();
            }
            words.push_back(word);
        }
        word.clear();
    }
    // Pairs are made from the words in text order before sorting, then the set sorts and
    // deduplicates everything, which common_count's set_intersection needs.
    std::set<std::string> features(words.begin(), words.end());
    for (std::size_t i = 1; pairs && i < words.size(); ++i) {
        features.insert(words[i - 1] + "_" + words[i]);
    }
    return {features.begin(), features.end()};
}

struct question_words {
    std::vector<std::string> stem_and_key; // words and pairs of the stem and the key
    std::vector<std::string> key;          // the key's words
};

// A fill-in question's key is its first accepted answer; a choice question's key is the text of
// all its keys joined.
question_words words_of_question(const question& q) {
    std::string key;
    if (q.answer_style == "fill_in_the_blank") {
        key = plain_text(q.answers.empty() ? std::string() : q.answers[0], ' ');
    } else {
        for (int k : keys_of(q)) {
            key += " " + plain_text(q.answers[static_cast<std::size_t>(k)], ' ');
        }
    }
    return {word_features(plain_text(q.question, ' ') + " " + key, true), word_features(key, false)};
}

std::size_t common_count(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    std::vector<std::string> common;
    std::set_intersection(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(common));
    return common.size();
}

// Jaccard index of two sorted feature lists: 4 common of 10 and 12 gives 4 / 18 = 0.22, above the
// 0.16 threshold; two empty lists give 0.
double jaccard(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    const std::size_t common = common_count(a, b);
    const std::size_t all = a.size() + b.size() - common;
    return all == 0 ? 0.0 : static_cast<double>(common) / static_cast<double>(all);
}

// The share of one question's key words that the other question's stem or key holds
// (the larger of the two ways).
double key_in_other(const question_words& a, const question_words& b) {
    // A key with 5 words, 3 of them in the other question's stem or key, gives 0.6, which just
    // reaches overlap_key_share.
    const auto share = [](const std::vector<std::string>& key, const std::vector<std::string>& other) {
        return key.empty() ? 0.0
                           : static_cast<double>(common_count(key, other)) / static_cast<double>(key.size());
    };
    return std::max(share(a.key, b.stem_and_key), share(b.key, a.stem_and_key));
}

void check_overlaps(const std::vector<std::vector<const source*>>& products, lint_report& report) {
    // Each ordered pair of sources is compared once even when several products list it.
    std::set<std::pair<const source*, const source*>> compared;
    // Features are cached by question address, so the sources must not change during the call.
    std::map<const question*, question_words> words;
    const auto words_of = [&](const question& q) -> const question_words& {
        auto found = words.find(&q);
        if (found == words.end()) {
            found = words.emplace(&q, words_of_question(q)).first;
        }
        return found->second;
    };
    for (const auto& product : products) {
        for (std::size_t i = 0; i < product.size(); ++i) {
            for (std::size_t j = i + 1; j < product.size(); ++j) {
                // Only questions of different sources are compared; a source repeated in a product
                // is skipped, and questions within one source are never paired.
                if (product[i] == product[j] || !compared.insert({product[i], product[j]}).second) {
                    continue;
                }
                for (const question& later : product[j]->questions) {
                    if (!later.simulator.empty()) {
                        continue; // a task to perform has no key to compare
                    }
                    for (const question& earlier : product[i]->questions) {
                        if (!earlier.simulator.empty()) {
                            continue;
                        }
                        const question_words& a = words_of(earlier);
                        const question_words& b = words_of(later);
                        const double similarity = jaccard(a.stem_and_key, b.stem_and_key);
                        if (similarity < overlap_threshold) {
                            continue;
                        }
                        // The costlier key-share test runs only after the similarity passes; both
                        // limits must hold for a fault.
                        const double key_share = key_in_other(a, b);
                        if (key_share < overlap_key_share) {
                            continue;
                        }
                        char figures[120];
                        std::snprintf(
                            figures, sizeof figures,
                            "similarity of stem and key %.2f, from %.2f on; %.0f%% of a key's words "
                            "in the other question, from %.0f%% on",
                            similarity, overlap_threshold, 100 * key_share, 100 * overlap_key_share);
                        // The fault is filed against the question from the later source in the
                        // product's order.
                        report.faults.push_back(where(later) + ": asks what " + where(earlier) +
                                                " already asks in the same product (" + figures +
                                                "); give it a different angle");
                    }
                }
            }
        }
    }
}

} // namespace

// Walks the text byte by byte: a tag "<...>" with at least one character inside is replaced by
// tag_gap; "<" without a closing ">", or "<>", is kept as text.
std::string plain_text(const std::string& html, char tag_gap) {
    std::string out;
    for (std::size_t i = 0; i < html.size(); ++i) {
        const char c = html[i];
        if (c == '<') {
            const std::size_t close = html.find('>', i + 1);
            if (close != std::string::npos && close > i + 1) {
                if (tag_gap) {
                    out += tag_gap;
                }
                i = close;
                continue;
            }
        }
        if (c == '&') {
            const std::size_t semicolon = html.find(';', i + 1);
            // The ";" must lie within ten bytes of the "&", so a stray ampersand does not swallow
            // a long stretch; an unknown reference is copied as written.
            if (semicolon != std::string::npos && semicolon - i <= 10) {
                if (const unsigned long code = referenced_character(html.substr(i + 1, semicolon - i - 1))) {
                    append_utf8(out, code);
                    i = semicolon;
                    continue;
                }
            }
        }
        out += c;
    }
    return trim_space(out);
}

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), one per code point.
std::size_t character_count(const std::string& utf8) {
    return static_cast<std::size_t>(std::count_if(
        utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// The per-question checks run source by source, each writing one share line; overlaps across
// product sources are checked once at the end.
lint_report lint_banks(const std::vector<const source*>& sources,
                       const std::vector<std::vector<const source*>>& products) {
    lint_report report;
    for (const source* src : sources) {
        std::size_t counted = 0;
        std::size_t longest = 0;
        for (const question& q : src->questions) {
            check_give_away_key(q, report, counted, longest);
            check_position_words(q, report);
            check_choose_count(q, report);
            check_fill_in_spellings(q, report);
        }
        // With no single-answer question the percent is written as 0.0 rather than dividing by
        // zero.
        char share[200];
        std::snprintf(
            share, sizeof share,
            "%s: the key is the unique longest option in %zu of %zu single-answer questions (%.1f%%)",
            src->name.c_str(), longest, counted, counted ? 100.0 * longest / counted : 0.0);
        report.shares.push_back(share);
    }
    check_overlaps(products, report);
    return report;
}

} // namespace bankc
