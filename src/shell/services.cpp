#include "shell/services.h"

#include <cstdio>
#include <cstdlib>

namespace zelto {

answer scripted_dialogs::message(const QString& text, buttons kind, const QString& title) {
    shown_.push_back({text, title, kind});
    if (!answers_.empty()) {
        const answer a = answers_.front();
        answers_.erase(answers_.begin());
        return a;
    }
    return kind == buttons::yes_no ? answer::yes : answer::ok;
}

std::optional<QString> scripted_dialogs::input(const QString& prompt, const QString& title,
                                               const QString& default_text) {
    shown_.push_back({prompt, title, buttons::ok_cancel});
    if (!inputs_.empty()) {
        const scripted_input next = inputs_.front();
        inputs_.erase(inputs_.begin());
        if (next.cancelled) {
            return std::nullopt;
        }
        return next.text;
    }
    return default_text;
}

QStringList scripted_dialogs::shown_texts() const {
    QStringList texts;
    for (const auto& box : shown_) {
        texts << box.text;
    }
    return texts;
}

void scripted_dialogs::clear() {
    answers_.clear();
    inputs_.clear();
    shown_.clear();
}

double random_source::next() {
    return std::uniform_real_distribution<double>(0.0, 1.0)(engine_);
}

void random_source::reseed_from_clock() {
    if (fixed_seed_) {
        engine_.seed(*fixed_seed_);
        return;
    }
    engine_.seed(static_cast<std::uint64_t>(QDateTime::currentMSecsSinceEpoch()) ^ std::random_device{}());
}

void random_source::fix_seed(unsigned seed) {
    fixed_seed_ = seed;
    engine_.seed(seed);
}

void random_source::release_seed() {
    fixed_seed_.reset();
}

void recording_opener::open(const QString& target, int show_mode) {
    targets << target;
    modes.push_back(show_mode);
}

service_set::service_set()
    : dialogs_(std::make_unique<scripted_dialogs>()), clock_(std::make_unique<system_clock>()),
      documents_(std::make_unique<recording_opener>()) {}

void service_set::end_program(int code) {
    if (end_handler) {
        end_handler(code);
    }
    std::fflush(nullptr);
    std::_Exit(code);
}

service_set& services() {
    static service_set instance;
    return instance;
}

} // namespace zelto
