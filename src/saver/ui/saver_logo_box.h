#pragma once

#include <QFrame>

class QLabel;

namespace zelto {

// "Picture1": the box with the product logo, "Showing Questions From:" and the
// exam's name that scrolls along the bottom of the study saver.
class saver_logo_box : public QFrame {
    Q_OBJECT
  public:
    explicit saver_logo_box(QWidget* parent = nullptr);

    void set_test_info(const QString& text);
    QString test_info() const;

  private:
    QLabel* logo_;
    QLabel* label1_;
    QLabel* test_info_;
};

} // namespace zelto
