/*
 * The dialog seam is installed before Event_Open, and a failed start ends with exit code 1.
 */
#include "shell/Dialogs.h"
#include "shell/ui/App.h"
#include "shell/ui/QtDialogs.h"

int main(int argc, char** argv) {
    App app(argc, argv);
    QtDialogs dialogs;
    Dialogs::setSeam(&dialogs);
    if (!app.Event_Open()) return 1;
    const int rc = app.exec();
    Dialogs::setSeam(nullptr);
    return rc;
}
