// The Linux lab: started with the lab's name.
#include "companion_main.h"
#include "exercise_argument.h"
#include "linuxlab_window.h"

#include <QDir>

int main(int argc, char** argv) {
    return zelto::companion::run_companion(
        argc, argv, QStringLiteral("linuxlab"), [](const QStringList& arguments) {
            // The first command-line argument names the lab, and the process's current directory
            // becomes the working folder where the labs are placed.
            return zelto::linuxlab::open_linuxlab(zelto::companion::first_argument(arguments),
                                                  zelto::companion::program_folder(), QDir::currentPath());
        });
}
