// The floors of a program start, each a window of the start window's size, linked
// against Qt Widgets only, shown and painted once; each is timed, as the start window
// is, at the first paint of the window:
//
//   bench_bare_window          a bare window that draws nothing.
//                              Prints "bare_window_shown_ms <ms since process start>".
//   bench_bare_window --fair   the same window with one label in the start window's
//                              fonts (Arial, normal and bold) and one picture of the
//                              window's size, painted as the start window's is (it
//                              decodes no picture file: it draws its background).
//                              Prints "fair_window_shown_ms <ms>".
#include "e2e_clock.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace {

class first_paint : public QObject {
  public:
    first_paint(QWidget* window, const char* key) : window_(window), key_(key) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched == window_ && !seen_) {
            seen_ = true;
            const double shown = zelto::bench::ms_since_process_start();
            QTimer::singleShot(0, [this, shown] {
                std::printf("%s %.3f\n", key_, shown);
                QCoreApplication::quit();
            });
        }
        return false;
    }

  private:
    QWidget* window_;
    const char* key_;
    bool seen_ = false;
};

// One label with text in both of the start window's faces over a picture of the
// window's size.
void add_fair_content(QWidget& window) {
    QPixmap picture(window.size());
    QPainter p(&picture);
    QLinearGradient sky(0, 0, 0, picture.height());
    sky.setColorAt(0, QColor(46, 118, 171));
    sky.setColorAt(1, QColor(18, 52, 88));
    p.fillRect(picture.rect(), sky);
    p.end();
    auto* background = new QLabel(&window);
    background->setGeometry(window.rect());
    background->setPixmap(picture);

    auto* label = new QLabel(&window);
    label->setFont(QFont(QStringLiteral("Arial"), 12));
    label->setText(QStringLiteral("Practice Test for:<br><b style=\"font-size:18pt\">A practice exam</b>"));
    label->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    label->move(28, 70);
    label->adjustSize();
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const bool fair = QApplication::arguments().contains(QStringLiteral("--fair"));
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    window.resize(640, 440); // the start window's size
    if (fair) {
        add_fair_content(window);
    }
    first_paint watch(&window, fair ? "fair_window_shown_ms" : "bare_window_shown_ms");
    window.installEventFilter(&watch);
    window.show();
    QTimer::singleShot(30000, [] { QCoreApplication::exit(1); });
    return QApplication::exec();
}
