#pragma once

#include "saver/saver_cycle.h"
#include "saver/saver_mouse.h"

#include <QFrame>
#include <QTimer>

#include <array>
#include <optional>

class QLabel;

namespace zelto {

class label_fade;
class saver_logo_box;

// "Frame1": the study saver's black full-screen panel with the question, its number,
// the six answers and the scrolling logo box, and the two timers that drive the
// show. Sizes follow the host area (the screen, or the window a screen saver gives).
class study_saver_panel : public QFrame {
    Q_OBJECT
  public:
    explicit study_saver_panel(QWidget* parent = nullptr);

    // The steps of the load in study-saver mode, in their order.
    void work_out_screen_class(QSize host_px);
    void read_configuration();
    void start_timers();
    void prepare_show_order();
    void question_setup(bool new_cycle);
    void lay_out(QSize host_px);

    void show_test_info(const QString& test_name);

    // One tick of "FadeTimer" and of "scrolllogo".
    void fade_timer_tick();
    void scroll_logo_tick();
    // Completes a running fade at once (its last colour step).
    void finish_fades();

    int screen_class() const { return screen_class_; }
    const saver_settings& settings() const { return settings_; }
    const saver_cycle* cycle() const { return cycle_ ? &*cycle_ : nullptr; }
    twip_point last_mouse() const { return last_mouse_; }

  signals:
    // A key on the logo box, or a mouse move over the panel: the show is over.
    void end_requested(bool by_key);

  protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void place_question();
    void answer_layout();
    void show_answers();
    void mark_correct();
    void start_fade_in();
    void start_fade_out();
    int screen_width_twips() const;

    QLabel* question_number_label_;
    QLabel* question_label_;
    std::array<QLabel*, 7> answer_labels_{}; // 1..6
    saver_logo_box* logo_box_;
    QTimer* fade_timer_;
    QTimer* scroll_timer_;
    label_fade* fade_;

    QSize host_px_;
    int screen_class_ = 0;
    saver_settings settings_;
    std::optional<saver_cycle> cycle_;
    int shown_answers_ = 0;
    int logo_left_ = 0; // twips
    twip_point last_mouse_;
};

} // namespace zelto
