// The floor of a program start: a bare Qt window, linked against Qt Widgets only,
// shown and painted once. Prints "bare_window_shown_ms <ms since process start>".
#include "e2e_clock.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace {

class first_paint : public QObject {
  public:
    explicit first_paint(QWidget* window) : window_(window) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched == window_ && !seen_) {
            seen_ = true;
            const double shown = zelto::bench::ms_since_process_start();
            QTimer::singleShot(0, [shown] {
                std::printf("bare_window_shown_ms %.3f\n", shown);
                QCoreApplication::quit();
            });
        }
        return false;
    }

  private:
    QWidget* window_;
    bool seen_ = false;
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    window.resize(640, 440); // the start window's size
    first_paint watch(&window);
    window.installEventFilter(&watch);
    window.show();
    QTimer::singleShot(30000, [] { QCoreApplication::exit(1); });
    return QApplication::exec();
}
