#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

namespace zelto {

// A picture shown as large as fits, centred, keeping its proportions. Scalable
// pictures (SVG) are drawn anew for every size; others are never enlarged.
class fitted_picture : public QWidget {
    Q_OBJECT
  public:
    explicit fitted_picture(QWidget* parent = nullptr);

    // Shows the picture file; false when it cannot be read (the area then names it).
    bool show_file(const QString& path);
    QString file() const { return file_; }
    // The picture as last drawn for the current size (a drawn SVG in device pixels).
    QImage picture() const { return picture_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void render();

    QString file_;
    bool scalable_ = false;
    QImage original_;
    QImage picture_;
};

} // namespace zelto
