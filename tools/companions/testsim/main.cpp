// The device simulator: started with the lab's name (which may be missing).
#include "companion_main.h"
#include "exercise_argument.h"
#include "testsim_window.h"

#include <QDir>

int main(int argc, char** argv) {
    return zelto::companion::run_companion(
        argc, argv, QStringLiteral("testsim"), [](const QStringList& arguments) {
            return std::unique_ptr<QWidget>(
                zelto::testsim::open_testsim(zelto::companion::first_argument(arguments),
                                             zelto::companion::program_folder(), QDir::currentPath()));
        });
}
