// The dialog simulation player: started with "<part number>Q<file name>"; the
// simulation files and the result file lie in its own folder.
#include "companion_main.h"
#include "dlgsim_window.h"
#include "exercise_argument.h"

int main(int argc, char** argv) {
    return zelto::companion::run_companion(
        argc, argv, QStringLiteral("dlgsim"), [](const QStringList& arguments) {
            return std::unique_ptr<QWidget>(zelto::dlgsim::open_dlgsim(
                zelto::companion::first_argument(arguments), zelto::companion::program_folder()));
        });
}
