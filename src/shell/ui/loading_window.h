#pragma once

#include <QWidget>

namespace zelto {

// "Please Wait," / "Loading ......": a borderless tool window shown while the exam loads.
class loading_window : public QWidget {
    Q_OBJECT
  public:
    explicit loading_window(QWidget* parent = nullptr);
};

} // namespace zelto
