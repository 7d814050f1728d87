#pragma once

#include "shell/services.h"

namespace zelto {

// Message and input boxes on screen: QMessageBox and QInputDialog, modal to the
// active window; a box without a title carries the application's title.
class qt_dialogs : public dialog_service {
  public:
    answer message(const QString& text, buttons kind, const QString& title = QString()) override;
    std::optional<QString> input(const QString& prompt, const QString& title,
                                 const QString& default_text) override;
};

// Opens documents and addresses through the desktop (QDesktopServices).
class desktop_opener : public document_opener {
  public:
    open_outcome open(const QString& target, int show_mode) override;
};

// Makes the boxes on screen and the desktop's opener the program's services, in
// place of the core library's unattended ones. The program calls it once, before
// its first window.
void install_desktop_services();

// The application's title: the caption of boxes that name none.
QString application_title();

} // namespace zelto
