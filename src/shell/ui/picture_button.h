#pragma once

#include <QAbstractButton>
#include <QPixmap>

namespace zelto {

// A button drawn from pictures: the normal one, the pressed one (shown while the
// pointer is over it) and the disabled-picture slot, which the start window uses to
// keep the normal picture for the hover effect.
class picture_button : public QAbstractButton {
    Q_OBJECT
  public:
    picture_button(const QString& caption, QWidget* parent = nullptr);

    QPixmap normal_picture() const { return normal_; }
    QPixmap pressed_picture() const { return pressed_; }
    QPixmap disabled_picture() const { return disabled_; }
    void set_normal_picture(const QPixmap& p);
    void set_disabled_picture(const QPixmap& p) { disabled_ = p; }
    QPixmap shown_picture() const { return shown_; }

    // Hover effect: the pressed picture while the pointer is over the button; the
    // picture of the disabled-picture slot when the pointer moves over the background.
    void show_hover_picture();
    void restore_from_disabled_slot();

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent*) override;
    void enterEvent(QEnterEvent*) override;

  private:
    QPixmap normal_, pressed_, disabled_, shown_;
};

// Draws a caption button picture (pressed: darker, sunken).
QPixmap draw_button_picture(const QString& caption, bool pressed, QSize size);

} // namespace zelto
