#pragma once

#include <QDialog>

#include <functional>

class QFrame;
class QPushButton;

namespace zelto {

class html_view;

// The answer window "The Answer": the answer page, feedback mail, the web link,
// printing and the text exhibits of the question.
class answer_window : public QDialog {
    Q_OBJECT
  public:
    explicit answer_window(QWidget* parent = nullptr);

    // The load step: layout, centring, and Next held when the answer follows a Next.
    void load();

    // Wraps the body into the whole answer page, writes it and binds the exhibit links.
    void set_wow_explanation_html(const QString& body);

    // An exhibit link of the page: "1", "2" or "3" opens that exhibit of the question.
    void HTML_Click1(const QString& which);

    // The link "&Jump to WEB Link" opens; "" hides the button.
    void set_answer_web_link(const QString& link);
    QString answer_web_link() const { return answer_web_link_; }

    // Prints the page; a failure is reported with "Printing Error - 15DEC02.".
    void print_page();

    html_view* text1() const { return text1_; }

    // Escape and the title bar's close button act as "&Close".
    void reject() override;

  signals:
    // Whether the question window's Next may be pressed: false while the answer to a
    // Next is shown, true again at "&Close".
    void next_allowed(bool allowed);

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void send_feedback();
    void close_answer();

    html_view* text1_;
    QFrame* frame1_;
    QPushButton* command1_;
    QPushButton* webcmd_;
    QPushButton* command2_;
    QPushButton* cmdtutor_;
    QPushButton* closeb_;
    QString answer_web_link_;
    int browser_height_margin_ = 0;
    int browser_width_margin_ = 0;
    int frame_bottom_distance_ = 0;
};

// How the answer page is printed: by default after the platform's print dialog.
// Returns false when printing failed. Tests print into a file instead.
using answer_page_printer = std::function<bool(html_view&)>;
answer_page_printer& answer_printer();

} // namespace zelto
