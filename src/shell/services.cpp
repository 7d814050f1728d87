/*
 * Implements the default services: boxes and a document opener that only write to the warning log,
 * the random source, and ending the program. services() builds one function-local static
 * service_set on its first call; its constructor installs the unattended boxes, the system clock
 * and the unattended opener, and install() swaps them later.
 */
#include "shell/services.h"

#include <QDebug>

#include <cstdio>
#include <cstdlib>

namespace zelto {

answer unattended_dialogs::message(const QString& text, buttons kind, const QString& title) {
    qWarning().noquote() << QStringLiteral("No screen for the message box \"%1\": %2").arg(title, text);
    switch (kind) {
    case buttons::ok:
        return answer::ok;
    case buttons::ok_cancel:
        return answer::cancel;
    case buttons::yes_no:
        return answer::no;
    }
    // Reached only for a value outside the enum.
    return answer::cancel;
}

std::optional<QString> unattended_dialogs::input(const QString& prompt, const QString& title,
                                                 const QString& /*default_text*/) {
    qWarning().noquote() << QStringLiteral("No screen for the input box \"%1\": %2").arg(title, prompt);
    return std::nullopt;
}

// A fresh distribution is made on each call, and the engine's state alone carries the sequence
// forward.
double random_source::next() {
    return std::uniform_real_distribution<double>(0.0, 1.0)(engine_);
}

void random_source::reseed_from_clock() {
    // With a fixed seed, every reseed restarts the same sequence, so tests get repeatable draws.
    if (fixed_seed_) {
        engine_.seed(*fixed_seed_);
        return;
    }
    // The clock's milliseconds are XORed with random_device so that two starts within the same
    // millisecond still differ.
    engine_.seed(static_cast<std::uint64_t>(QDateTime::currentMSecsSinceEpoch()) ^ std::random_device{}());
}

void random_source::fix_seed(unsigned seed) {
    fixed_seed_ = seed;
    engine_.seed(seed);
}

// The seed is not changed here; the engine goes on from its current state until the next
// reseed_from_clock.
void random_source::release_seed() {
    fixed_seed_.reset();
}

open_outcome unattended_opener::open(const QString& target, int /*show_mode*/) {
    qWarning().noquote() << QStringLiteral("No desktop to open %1").arg(target);
    return {open_outcome::kind::no_program, QString()};
}

service_set::service_set()
    : dialogs_(std::make_unique<unattended_dialogs>()), clock_(std::make_unique<system_clock>()),
      documents_(std::make_unique<unattended_opener>()) {}

// The handler runs first; a test handler that throws program_ended never reaches _Exit. Because
// _Exit skips atexit handlers and stream flushing, fflush(nullptr) first flushes every C output
// stream.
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
