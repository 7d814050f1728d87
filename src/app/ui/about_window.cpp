/*
 * Builds the About dialog from code: a large product title, a plain-text block of version and exam
 * facts, and an OK / Licence button row. The version comes from the build settings. The exam
 * title, release and author come from test_info when the dialog is built, so the dialog shows
 * whatever that record holds at that moment. The Licence button opens EULA.txt from the program
 * folder.
 */
#include "app/ui/about_window.h"

#include "build_config.h"
#include "content/records.h"
#include "shell/document_helpers.h"
#include "shell/program_folders.h"
#include "shell/ui/forms.h"
#include "shell/ui/qt_dialogs.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zelto {

about_window::about_window(QWidget* parent) : QDialog(parent) {
    setObjectName(forms::about);
    setWindowTitle(QStringLiteral("About ") + application_title());
    auto* layout = new QVBoxLayout(this);
    auto* product = new QLabel(application_title(), this);
    product->setObjectName(QStringLiteral("lblProduct"));
    QFont big = product->font();
    // The title uses the label's own font, made six points larger and bold, so it scales with the
    // system font instead of using a fixed size.
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    product->setFont(big);
    layout->addWidget(product);
    auto* details = new QLabel(this);
    details->setObjectName(QStringLiteral("lblDetails"));
    // Plain text keeps any markup characters in the exam fields from being drawn as rich text.
    details->setTextFormat(Qt::PlainText);
    details->setWordWrap(true);
    details->setText(
        QStringLiteral("Version %1\n\nExam: %2\nQuestion database release %3\nQuestions written by %4\n\n"
                       "Licensed to the student under the terms in EULA.txt.")
            .arg(QString::fromLatin1(build::version), test_info.test_title, test_info.release,
                 test_info.author_contact));
    layout->addWidget(details);
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    // An ActionRole button neither accepts nor rejects the dialog, so opening the licence leaves
    // About open.
    auto* licence = box->addButton(QStringLiteral("&Licence"), QDialogButtonBox::ActionRole);
    licence->setObjectName(QStringLiteral("cmdLicence"));
    connect(licence, &QPushButton::clicked, this, [this] {
        open_document(this, file_address(program_folders.app_folder + QStringLiteral("EULA.txt")),
                      show_maximized);
    });
    // Only OK closes the dialog, through accepted.
    connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(box);
    setMinimumWidth(420);
}

} // namespace zelto
