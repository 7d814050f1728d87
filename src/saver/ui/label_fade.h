#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <functional>

namespace zelto {

// A colour fade of the study saver as a short animation: the steps of a ramp are
// applied as fast as the screen repaints, over a fixed time, so that the program
// keeps answering keys and the mouse while it runs. The first step is applied at
// once; finish() jumps to the last.
class label_fade : public QObject {
    Q_OBJECT
  public:
    explicit label_fade(QObject* parent = nullptr);

    void start(int steps, int duration_ms, std::function<void(int)> apply_step);
    void finish();
    bool running() const { return frame_timer_.isActive(); }

  private:
    void frame();
    void apply(int step);

    QTimer frame_timer_;
    QElapsedTimer clock_;
    std::function<void(int)> apply_step_;
    int steps_ = 0;
    int duration_ms_ = 1;
    int applied_ = -1;
};

} // namespace zelto
