#pragma once
// The library's native entry, as the engine's Android initialisation hook calls it once the Java
// side has loaded the library: it installs the crash handler for the signals a crash raises, then
// creates the application object and hands it to the one process-wide owner.
#include <memory>

namespace android {
class JNIEnv;
}  // namespace android

class GameApplication;

// The signals the crash handler is installed for, in the order of installation. The system
// refuses a handler for 9 (kill); that refusal, like any other, is ignored.
extern const int kCrashSignals[10];

// The native entry (the JNI environment is not read).
void clubsim_android_app_init(android::JNIEnv* env);

// The crash handler: logs the crash marker, then the marker with a report of at most six stack
// frames ("#%02x pc %08x  <module> (<symbol>+00)" per frame that names a symbol), and ends the
// process with the signal's default action, re-raised, so a crash never ends with status 0.
// It allocates nothing: the frames, the line buffer and the report live in fixed storage.
void signal_handler(int signal);
// The crash marker that starts both lines of the report.
extern const char kCrashMarker[];

// The application owner. Storing a new object deletes the one held before.
void setApplication(std::unique_ptr<GameApplication> application);
GameApplication* getApplication();
// Hands the stored object over to a host that runs it (the owner is then empty).
std::unique_ptr<GameApplication> takeApplication();
