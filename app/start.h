#pragma once

// The application's entry: finds the data folder, opens the store, shows the window and makes
// the day's backup shortly after the first frame. Returns the process exit code.
int hourwellMain(int argc, char *argv[]);
