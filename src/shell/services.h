#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <vector>

// The desktop services the program uses, each behind a small interface so that
// tests can put a scripted or recording double in place of the real one.
namespace zelto {

enum class buttons { ok, ok_cancel, yes_no };
enum class answer { ok, cancel, yes, no };

class dialog_service {
  public:
    virtual ~dialog_service() = default;
    // A message box; an empty title means the application's title.
    virtual answer message(const QString& text, buttons kind, const QString& title = QString()) = 0;
    // An input box; std::nullopt when cancelled.
    virtual std::optional<QString> input(const QString& prompt, const QString& title,
                                         const QString& default_text) = 0;
};

// Answers boxes from a script and records what was shown. The default until the
// program installs the real boxes, and what tests use.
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

class clock_service {
  public:
    virtual ~clock_service() = default;
    virtual QDateTime now() const = 0;
};

class system_clock : public clock_service {
  public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

class settable_clock : public clock_service {
  public:
    explicit settable_clock(QDateTime start) : now_(std::move(start)) {}
    QDateTime now() const override { return now_; }
    void set(QDateTime t) { now_ = std::move(t); }
    void advance_seconds(qint64 s) { now_ = now_.addSecs(s); }

  private:
    QDateTime now_;
};

// Uniform in [0, 1), reseeded from the clock; tests fix the seed.
class random_source {
  public:
    double next();
    void reseed_from_clock();
    void fix_seed(unsigned seed); // every later reseed uses this seed again
    void release_seed();

  private:
    std::mt19937_64 engine_{std::random_device{}()};
    std::optional<unsigned> fixed_seed_;
};

// Opens a document, folder, web or mail address with the desktop's program.
class document_opener {
  public:
    virtual ~document_opener() = default;
    // show_mode: 1 normal window, 3 maximised (a hint; the desktop decides).
    virtual void open(const QString& target, int show_mode) = 0;
};

class recording_opener : public document_opener {
  public:
    void open(const QString& target, int show_mode) override;
    QStringList targets;
    std::vector<int> modes;
};

class service_set {
  public:
    service_set();

    dialog_service& dialogs() { return *dialogs_; }
    clock_service& clock() { return *clock_; }
    random_source& random() { return random_; }
    document_opener& documents() { return *documents_; }

    void install(std::unique_ptr<dialog_service> d) { dialogs_ = std::move(d); }
    void install(std::unique_ptr<clock_service> c) { clock_ = std::move(c); }
    void install(std::unique_ptr<document_opener> o) { documents_ = std::move(o); }

    // Ends the program at once: nothing is unloaded or written. Tests replace it.
    [[noreturn]] void end_program(int code);
    std::function<void(int)> end_handler;

  private:
    std::unique_ptr<dialog_service> dialogs_;
    std::unique_ptr<clock_service> clock_;
    std::unique_ptr<document_opener> documents_;
    random_source random_;
};

service_set& services();

// Thrown by the test end handler so that a test can watch the program end.
struct program_ended {
    int code;
};

} // namespace zelto
