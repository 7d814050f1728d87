#pragma once

#include "saver/flash_cards.h"

#include <QWidget>

#include <array>
#include <optional>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace zelto {

class study_saver_panel;

// The window "Security" in one of its two modes.
enum class security_mode { study_saver, flash_cards };

// The study saver (a full-screen black show of questions and their answers) and the
// flash cards (one question at a time as plain text, then its answers) share this
// window.
class security_window : public QWidget {
    Q_OBJECT
  public:
    explicit security_window(security_mode mode, QWidget* parent = nullptr);
    ~security_window() override;

    // The load step of the mode: the show's set-up, or the deck and its first card.
    void load();

    // Flash cards: put the current card's question, or its answer, on the card.
    void show_quest();
    void show_answer();

    security_mode mode() const { return mode_; }
    study_saver_panel* saver_panel() const { return saver_panel_; }
    const flash_card_deck* deck() const { return deck_ ? &*deck_ : nullptr; }
    // The card's text as composed (line breaks CR LF).
    const QString& card_text() const { return card_text_; }

  signals:
    // Flash cards left with Exit: back to the start window.
    void start_window_requested();
    // The last flash card was answered: the set-up window is to be shown.
    void set_up_window_requested();
    // The show ended: the program ends.
    void exit_requested();

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void build_flash_card_controls();
    void load_study_saver();
    void load_flash_cards();
    void set_card_text(const QString& text);
    void cmd_main_click();
    void command3_click();
    void end_show(bool by_key);
    void hide_pointer();
    void show_pointer();

    security_mode mode_;
    study_saver_panel* saver_panel_;
    QPlainTextEdit* card_text_box_ = nullptr;
    QPushButton* question_answer_button_ = nullptr;
    QPushButton* exit_button_ = nullptr;
    QPushButton* next_card_button_ = nullptr;
    QLabel* title_label_ = nullptr;
    std::array<QWidget*, 4> lines_{};
    std::optional<flash_card_deck> deck_;
    QString card_text_;
    bool pointer_hidden_ = false;
    bool leaving_ = false;
};

} // namespace zelto
