// The spread order (see question_order.h): a depth-first search over the slots in order.
// At each slot it tries the categories furthest behind their share, in its quiz and in the
// whole bank together, and takes the first that keeps every count within its share; a
// dead end steps back. On real banks it almost never steps back.

#include "question_order.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>

namespace bankc {

bool within_share(long count, long n, long category_size, long total) {
    return std::labs(count * total - n * category_size) < total;
}

namespace {

constexpr int quizzes = 4;                  // Quiz A to D take every fourth slot
constexpr long search_step_limit = 1000000; // each step places or takes back one question

class spread_search {
  public:
    explicit spread_search(std::vector<long> sizes)
        : sizes_(std::move(sizes)), total_(0), used_(sizes_.size(), 0) {
        for (long s : sizes_) {
            total_ += s;
        }
        quiz_rows_ = total_ / quizzes;
        left_ = sizes_;
        for (auto& q : in_quiz_) {
            q.assign(sizes_.size(), 0);
        }
    }

    // The category of each slot, or nullopt.
    std::optional<std::vector<int>> run() {
        std::vector<int> chosen;
        std::vector<std::vector<int>> untried{candidates(0)};
        long steps = 0;
        while (static_cast<long>(chosen.size()) < total_) {
            if (++steps > search_step_limit) {
                return std::nullopt;
            }
            std::vector<int>& todo = untried.back();
            if (todo.empty()) {
                untried.pop_back();
                if (chosen.empty()) {
                    return std::nullopt;
                }
                take_back(static_cast<long>(chosen.size()) - 1, chosen.back());
                chosen.pop_back();
                continue;
            }
            const int c = todo.back();
            todo.pop_back();
            const long slot = static_cast<long>(chosen.size());
            place(slot, c);
            if (!keeps_shares(slot)) {
                take_back(slot, c);
                continue;
            }
            chosen.push_back(c);
            if (slot + 1 < total_) {
                untried.push_back(candidates(slot + 1));
            }
        }
        return chosen;
    }

  private:
    // slot counts from 0; its quiz is slot % 4 and it is that quiz's (slot / 4 + 1)-th question.
    bool in_a_quiz(long slot) const { return slot / quizzes < quiz_rows_; }

    void place(long slot, int c) {
        --left_[c];
        ++used_[c];
        ++in_quiz_[slot % quizzes][c];
    }
    void take_back(long slot, int c) {
        ++left_[c];
        --used_[c];
        --in_quiz_[slot % quizzes][c];
    }

    bool keeps_shares(long slot) const {
        const auto& quiz = in_quiz_[slot % quizzes];
        for (std::size_t c = 0; c < sizes_.size(); ++c) {
            if (!within_share(used_[c], slot + 1, sizes_[c], total_)) {
                return false;
            }
            if (in_a_quiz(slot) && !within_share(quiz[c], slot / quizzes + 1, sizes_[c], total_)) {
                return false;
            }
        }
        return true;
    }

    // The categories that still have questions, the best to try last (taken from the back):
    // furthest behind in quiz and bank together, then in the bank, then the lower number.
    std::vector<int> candidates(long slot) const {
        struct rated {
            long both, bank;
            int category;
        };
        std::vector<rated> list;
        for (std::size_t c = 0; c < sizes_.size(); ++c) {
            if (left_[c] == 0) {
                continue;
            }
            const long bank = (slot + 1) * sizes_[c] - used_[c] * total_;
            const long quiz =
                in_a_quiz(slot) ? (slot / quizzes + 1) * sizes_[c] - in_quiz_[slot % quizzes][c] * total_ : 0;
            list.push_back({quiz + bank, bank, static_cast<int>(c)});
        }
        std::sort(list.begin(), list.end(), [](const rated& a, const rated& b) {
            if (a.both != b.both) {
                return a.both < b.both;
            }
            if (a.bank != b.bank) {
                return a.bank < b.bank;
            }
            return a.category > b.category;
        });
        std::vector<int> out;
        for (const rated& r : list) {
            out.push_back(r.category);
        }
        return out;
    }

    std::vector<long> sizes_;
    long total_;
    long quiz_rows_ = 0;
    std::vector<long> left_, used_;
    std::array<std::vector<long>, quizzes> in_quiz_;
};

} // namespace

std::optional<std::vector<int>> spread_order(const std::vector<int>& categories) {
    // Categories numbered 0.. in order of first appearance, with their questions.
    std::map<int, int> number_of;
    std::vector<std::vector<int>> members;
    for (std::size_t i = 0; i < categories.size(); ++i) {
        const auto [it, added] = number_of.emplace(categories[i], static_cast<int>(members.size()));
        if (added) {
            members.emplace_back();
        }
        members[it->second].push_back(static_cast<int>(i));
    }
    std::vector<long> sizes;
    for (const auto& m : members) {
        sizes.push_back(static_cast<long>(m.size()));
    }
    const std::optional<std::vector<int>> slots = spread_search(std::move(sizes)).run();
    if (!slots) {
        return std::nullopt;
    }
    std::vector<int> order;
    std::vector<std::size_t> next(members.size(), 0);
    for (int c : *slots) {
        order.push_back(members[c][next[c]++]);
    }
    return order;
}

} // namespace bankc
