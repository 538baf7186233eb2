#pragma once
// One program at a time on a data folder. The desktop program holds the
// folder's lock for its whole run, and so does every norvalis-cli command
// that writes into the folder, for as long as it runs; commands that only read
// take no lock.
//
// The lock is the system's own lock on the open lock file, not the file
// itself: the system lets it go the moment its holder ends, however it ends
// (a crash, a kill, a power cut), so a lock file left behind never keeps the
// next program out. What the file says only names the holder for a program
// that is turned away.

#include <QString>

class DataFolderLock {
public:
    enum class State {
        Held,         // this program has the folder
        InUse,        // another running program has it
        Unavailable,  // the lock file cannot be made (a folder without write permission)
    };

    static constexpr const char* FileName = "Norvalis.lock";

    // Tries once, without waiting, to take the lock of `folder` (by default
    // the data folder). It is released when the object goes. Two locks of one
    // folder exclude each other even within one program.
    explicit DataFolderLock(const QString& folder = {});
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    State state() const { return m_state; }
    bool held() const { return m_state == State::Held; }
    // Why the lock is not held, as one line for the user; empty when it is.
    const QString& refusal() const { return m_refusal; }

private:
    QString m_path;
    int m_fd = -1;  // open, and locked, while the lock is held
    State m_state = State::Unavailable;
    QString m_refusal;
};
