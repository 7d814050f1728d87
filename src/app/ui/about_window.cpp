#include "app/ui/about_window.h"

#include "build_config.h"
#include "content/records.h"
#include "quiz/quiz_state.h"
#include "shell/document_helpers.h"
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
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    product->setFont(big);
    layout->addWidget(product);
    auto* details = new QLabel(this);
    details->setObjectName(QStringLiteral("lblDetails"));
    details->setTextFormat(Qt::PlainText);
    details->setWordWrap(true);
    details->setText(
        QStringLiteral("Version %1\n\nExam: %2\nQuestion database release %3\nQuestions written by %4\n\n"
                       "Licensed to the student under the terms in EULA.txt.")
            .arg(QString::fromLatin1(build::version), test_info.test_title, test_info.release,
                 test_info.author_contact));
    layout->addWidget(details);
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    auto* licence = box->addButton(QStringLiteral("&Licence"), QDialogButtonBox::ActionRole);
    licence->setObjectName(QStringLiteral("cmdLicence"));
    connect(licence, &QPushButton::clicked, this, [this] {
        open_document(this, file_address(quiz_state.app_folder + QStringLiteral("EULA.txt")), show_maximized);
    });
    connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(box);
    setMinimumWidth(420);
}

void show_about_window(QWidget* owner) {
    forms::unload(forms::about);
    auto* about = new about_window(owner);
    about->setAttribute(Qt::WA_DeleteOnClose);
    forms::set(forms::about, about);
    about->exec();
}

} // namespace zelto
