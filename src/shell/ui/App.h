#pragma once

// The application object: start-up, and the end of the run whichever way it is asked for.

#include "shell/Startup.h"

#include <QApplication>
#include <QTranslator>

class App : public QApplication {
    Q_OBJECT
  public:
    App(int& argc, char** argv);

    static App* instance();

    // Start-up. False when the program must end at once.
    [[nodiscard]] bool Event_Open();
    // What the start-up hands over to the rest of the program: the submenus, the update check
    // and the start window.
    static Startup::Hooks startupHooks();

    // Ends the run: closes the working windows (each may refuse), closes the database,
    // offers the backup copy once, then quits. False when a window refused.
    [[nodiscard]] static bool quitProgram();
    // The start window's "Ende" and "Sicherungskopie + Ende": no question at the end.
    static void quitWithoutQuestion(bool backupFirst);

    // Puts everything process-wide back to its start: the open windows are deleted (without
    // their close handling) and forgotten, and the openers table, the dialog seam and the
    // dialogs' handlers, the menu services, the pictures, the clock, the notifier's
    // connections, the year-group guard, the shared state, the print state and the database
    // layer's current action are reset.
    // The program folder and the menu bar factory stay. Tests call it between runs.
    static void resetProcessState();

  private:
    QTranslator qtTexts_;
};
