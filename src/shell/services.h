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
// tests can put a scripted or recording double in place of the real one. The clock
// and random source are the real ones from the start; the boxes and the opener need a
// screen, so the windows library supplies them (install_desktop_services) and until
// then every box and document is written to the warning log and answered safely.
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

// The boxes of a program that has no screen to ask on: each box is written to the
// warning log and answered with its safe default: OK for an OK box, Cancel for
// OK/Cancel, No for Yes/No, and an input box counts as cancelled. The default until
// the program installs the boxes on screen (install_desktop_services); tests install
// scripted boxes.
class unattended_dialogs : public dialog_service {
  public:
    answer message(const QString& text, buttons kind, const QString& title = QString()) override;
    std::optional<QString> input(const QString& prompt, const QString& title,
                                 const QString& default_text) override;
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

// What became of a request to open a document.
struct open_outcome {
    enum class kind { opened, no_program, no_file };
    kind result = kind::opened;
    // The file (a path) or address the desktop was asked to open, in the form a
    // student would give another program; empty: the target as it was asked for.
    QString location;
};

// Opens a document, folder, web or mail address with the desktop's program.
class document_opener {
  public:
    virtual ~document_opener() = default;
    // show_mode: 1 normal window, 3 maximised (a hint; the desktop decides).
    virtual open_outcome open(const QString& target, int show_mode) = 0;
};

// Opens nothing and writes the target to the warning log: the default until the
// program installs the desktop's opener.
class unattended_opener : public document_opener {
  public:
    open_outcome open(const QString& target, int show_mode) override;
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
