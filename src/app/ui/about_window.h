#pragma once

#include <QDialog>

namespace zelto {

// The About window: the product, the exam, its release and the licence.
class about_window : public QDialog {
    Q_OBJECT
  public:
    explicit about_window(QWidget* parent = nullptr);
};

// Unloads any About window, then shows a new one modally.
void show_about_window(QWidget* owner);

} // namespace zelto
