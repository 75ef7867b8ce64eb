#pragma once
// A `kill` from another terminal (SIGTERM) ends the program as closing its window does: the
// event loop stops and the program exits with 0, so a script or make that started it sees a
// clean stop instead of a death by signal.

// After the application object exists; once per run.
void StopNetjesBijSigterm();
