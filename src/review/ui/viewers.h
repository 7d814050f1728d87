#pragma once

#include <QString>
#include <QWidget>

class QPushButton;

namespace zelto {

class fitted_picture;
class html_view;

// A modeless viewer beside the question: its content above a centred "&Close"
// button, which hides the window. The content follows the window's size.
class viewer_window : public QWidget {
    Q_OBJECT
  public:
    viewer_window(const QString& name, QWidget* content, QSize design_size, QSize minimum_size,
                  QSize button_size);
    QPushButton* close_button() const { return command1_; }
    QWidget* content() const { return content_; }

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    QWidget* content_;
    QPushButton* command1_;
    int content_height_margin_;
    int content_width_margin_;
    int button_bottom_distance_;
};

// "Exhibit": a text exhibit in the HTML view text1.
class exhibit_window : public viewer_window {
    Q_OBJECT
  public:
    exhibit_window();
    html_view* text1() const { return text1_; }

  private:
    html_view* text1_ = nullptr;
};

// "Diagram": a picture in Image1.
class diagram_window : public viewer_window {
    Q_OBJECT
  public:
    diagram_window();
    fitted_picture* image1() const { return image1_; }

  private:
    fitted_picture* image1_ = nullptr;
};

} // namespace zelto
