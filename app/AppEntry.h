#pragma once
// The library's native entry, as the engine's Android initialisation hook calls it once the Java
// side has loaded the library: it installs the crash handler for the signals a crash raises, then
// creates the application object and hands it to the one process-wide owner.
#include <memory>

namespace android {
class JNIEnv;
}  // namespace android

class GameApplication;

// The signals the native entry installs a handler for, in the order of installation: the crash
// handler for each, except the termination signal (15), which is no crash. The system refuses a
// handler for 9 (kill); that refusal, like any other, is ignored.
extern const int kCrashSignals[10];
extern const int kTerminationSignal;

// The native entry (the JNI environment is not read).
void clubsim_android_app_init(android::JNIEnv* env);

// The crash handler: logs the crash marker, then the marker with a report of at most six stack
// frames ("#%02x pc %08x  <module> (<symbol>+00)" per frame that names a symbol), and ends the
// process with the signal's default action, re-raised, so a crash never ends with status 0.
// It allocates nothing: the frames, the line buffer and the report live in fixed storage.
void signal_handler(int signal);
// The crash marker that starts both lines of the report.
extern const char kCrashMarker[];

// The handler of the termination signal: a request to stop, not a crash. The first signal is
// only recorded (terminationRequested), so that the game stops normally at its next frame,
// saving what waits to be saved and leaving as its own exit does; a second one, the game not
// having stopped, ends the process by the signal's default action. Nothing is reported.
void termination_handler(int signal);
// True once a termination signal has arrived.
bool terminationRequested();
// Forgets a request (tests, and a process that runs the game again).
void clearTerminationRequest();

// The application owner. Storing a new object deletes the one held before.
void setApplication(std::unique_ptr<GameApplication> application);
GameApplication* getApplication();
// Hands the stored object over to a host that runs it (the owner is then empty).
std::unique_ptr<GameApplication> takeApplication();
