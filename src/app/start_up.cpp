#include "app/start_up.h"

#include "saver/ui/security_window.h"
#include "shell/services.h"
#include "shell/startup_arguments.h"
#include "shell/ui/qt_dialogs.h"
#include "shell/ui/study_saver_link.h"

namespace zelto {

void prepare_run(const QStringList& arguments) {
    set_startup_argument(arguments.size() > 1 ? arguments.at(1) : QString());
    services().install(std::make_unique<qt_dialogs>());
    services().install(std::make_unique<desktop_opener>());
    study_saver_link() = open_study_saver;
}

} // namespace zelto
