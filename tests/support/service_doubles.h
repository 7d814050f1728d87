#pragma once

#include "shell/services.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// Test doubles of the desktop services; a test installs the ones it needs
// (testing::workspace installs all three).
namespace zelto {

// Answers boxes from a script and records what was shown. Without a scripted answer
// a message box answers OK (Yes for Yes/No) and an input box its default text.
class scripted_dialogs : public dialog_service {
  public:
    struct shown_box {
        QString text;
        QString title;
        buttons kind;
    };
    answer message(const QString& text, buttons kind, const QString& title = QString()) override;
    std::optional<QString> input(const QString& prompt, const QString& title,
                                 const QString& default_text) override;

    void set_next_answer(answer a) { answers_.push_back(a); }
    void set_next_input(const QString& text) { inputs_.push_back({false, text}); }
    void set_next_input_cancelled() { inputs_.push_back({true, QString()}); }
    const std::vector<shown_box>& shown() const { return shown_; }
    QStringList shown_texts() const;
    void clear();

  private:
    std::vector<answer> answers_;
    struct scripted_input {
        bool cancelled;
        QString text;
    };
    std::vector<scripted_input> inputs_;
    std::vector<shown_box> shown_;
};

// Records the targets it is asked to open and opens nothing. Each request reports
// the result set in `result` (opened unless a test says otherwise).
class recording_opener : public document_opener {
  public:
    open_outcome open(const QString& target, int show_mode) override;
    QStringList targets;
    std::vector<int> modes;
    open_outcome::kind result = open_outcome::kind::opened;
};

// A clock that stands still until it is set or advanced.
class settable_clock : public clock_service {
  public:
    explicit settable_clock(QDateTime start) : now_(std::move(start)) {}
    QDateTime now() const override { return now_; }
    void set(QDateTime t) { now_ = std::move(t); }
    void advance_seconds(qint64 s) { now_ = now_.addSecs(s); }

  private:
    QDateTime now_;
};

} // namespace zelto
