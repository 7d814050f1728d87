#pragma once

#include <QDialog>

namespace zelto {

// The About window: the product, the exam, its release and the licence.
class about_window : public QDialog {
    Q_OBJECT
  public:
    explicit about_window(QWidget* parent = nullptr);
};

} // namespace zelto
