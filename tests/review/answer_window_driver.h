#pragma once

#include "review/ui/answer_window.h"
#include "shell/ui/forms.h"

#include <QDir>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace zelto::testing {

// Answers the modal answer window: once it is on screen, runs the check and then
// presses "&Close". Lives as long as the test's scope, so that a check never runs
// after the test that made it has ended. A window still open after 30 s is hidden
// so that no test hangs.
class answer_window_driver {
  public:
    explicit answer_window_driver(std::function<void(answer_window*)> check) : check_(std::move(check)) {
        elapsed_.start();
        QObject::connect(&poll_, &QTimer::timeout, [this] { poll(); });
        poll_.start(20);
    }
    bool answered() const { return answered_; }

  private:
    void poll() {
        auto* window = forms::get_as<answer_window>(forms::theanswer);
        const bool shown = window && window->isVisible() && window->isModal();
        if (!shown && elapsed_.elapsed() < 30000) {
            return;
        }
        poll_.stop();
        if (shown) {
            answered_ = true;
            check_(window);
            window->findChild<QPushButton*>(QStringLiteral("Closeb"))->click();
        } else if (window) {
            window->hide();
        }
    }

    std::function<void(answer_window*)> check_;
    QTimer poll_;
    QElapsedTimer elapsed_;
    bool answered_ = false;
};

// Saves a picture of a window when ZELTO_SCREENSHOTS names a folder.
inline void save_screenshot(QWidget* window, const QString& name) {
    const QString folder = qEnvironmentVariable("ZELTO_SCREENSHOTS");
    if (!folder.isEmpty()) {
        QTest::qWait(500); // the browser view draws its page a moment after loading it
        QDir().mkpath(folder);
        window->grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
    }
}

} // namespace zelto::testing
