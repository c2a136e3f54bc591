#pragma once
// The system keyboard (input method) as the engine sees it: at most one text input is attached
// at a time; typed text and deletions go to it. Headless: the keyboard never shows, so every
// attach and detach is recorded for tests (log()), and text comes from tests and the host
// through InputQueue::textInput / deleteBackward (delivered in step 1 of the next frame) or
// from insertText / deleteBackward here (at once).
//
// Attaching a second client detaches the first (it is told, as by detach). A client that goes
// away must call forget() so that no pointer to it is kept; a text field does that when it
// leaves the stage or is destroyed. Main thread only; Runtime::resetAll() forgets everything.
#include <string>
#include <vector>

namespace engine {

class Node;

class InputMethodClient {
public:
    virtual ~InputMethodClient() = default;
    // The typed text (UTF-8) and the delete key.
    virtual void insertText(const std::string& utf8) = 0;
    virtual void deleteBackward() = 0;
    // The keyboard went to another client or was closed by detach(); the client updates its
    // own state (and raises its events).
    virtual void didDetachWithIME() = 0;
    // The node the client belongs to, for the record; may be null.
    virtual const Node* imeNode() const = 0;
};

class InputMethod {
public:
    struct Record {
        enum class What { Attach, Detach };
        What what;
        // The client's node name (empty without a node).
        std::string name;
        const Node* node;
    };

    static InputMethod& shared();

    // Opens the keyboard for the client; true when it is attached afterwards.
    bool attach(InputMethodClient* client);
    // Closes the keyboard when the client holds it (recorded; the client is told).
    void detach(InputMethodClient* client);
    // Drops the client without telling it (it is going away); recorded as a detach when it held
    // the keyboard.
    void forget(InputMethodClient* client);

    InputMethodClient* attached() const { return attached_; }
    bool isOpen() const { return attached_ != nullptr; }

    // To the attached client; nothing happens (no log line) when the keyboard is closed.
    void insertText(const std::string& utf8);
    void deleteBackward();

    const std::vector<Record>& log() const { return log_; }
    size_t attachCount() const;
    size_t detachCount() const;
    void clearLog() { log_.clear(); }

    void reset();

private:
    InputMethod() = default;
    void record(Record::What what, InputMethodClient* client);

    InputMethodClient* attached_ = nullptr;
    std::vector<Record> log_;
};

}  // namespace engine
