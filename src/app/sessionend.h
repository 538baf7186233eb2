#pragma once
// How a run ends when it is not the user who ends it.
//
// The desktop session ending (logging out, shutting down) first lets each
// program ask about unsaved work: every record screen shown with unsaved
// changes asks as its own close does, and "Annulla" in any of them keeps the
// session. A request to stop (SIGTERM from the system's shutdown or `kill`,
// SIGINT from Ctrl+C in the terminal that started the program, SIGHUP when
// that terminal closes) ends the run as the main menu's "Esci" does: the
// event loop ends, the day's work goes into the end-of-run backup and the
// data folder is let go. A second request while that is under way stops the
// program at once. The display going away (the X server ending with a
// desktop session that has no session manager to ask first) ends the
// program through Qt, not through the event loop: the end-of-run backup is
// made as Qt reports the lost connection.

class QApplication;

namespace SessionEnd {

// Asks every shown record screen with unsaved changes whether to save them.
// False when the user chose "Annulla" in one of them (the others are not
// asked): the session should not end.
bool askOpenScreens();

// Answers the session manager's request to save before the session ends
// with askOpenScreens, and ends the run on SIGTERM, SIGINT and SIGHUP.
void install(QApplication& app);

// From now on, a lost connection to the display makes the end-of-run backup
// before Qt ends the program (for a run that holds the data folder).
void backUpIfTheDisplayGoes();
// The end-of-run backup has been made, or tried and reported, on the usual
// way out: a lost display afterwards has nothing left to do.
void endOfRunDone();

}  // namespace SessionEnd
