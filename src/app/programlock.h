// One window per program directory. Two windows on one folder would share
// its working files (ROML.bin, ROMN, ROMN1, the encoder's Lumvo.PPM and
// Lumvo.mpg) and its list files: one window's extraction could hand the
// other a firmware built from the wrong image, and the last to close would
// drop the other's list. So the window holds a lock file in the folder while
// it is open, and a second window on the same folder is refused.
#pragma once

#include <QLockFile>
#include <QString>

namespace lumvo::app {

class ProgramDirectoryLock {
public:
    explicit ProgramDirectoryLock(const QString& programDirectory);

    // True when this process holds the folder (or the folder takes no lock
    // file at all, which leaves nothing to share safely either way).
    bool held() const { return held_; }
    // The message for the second window: that Lumvo already runs there, in
    // which process, and what to do. Empty while held.
    QString refusalText() const;

    // The lock file's name inside the program directory.
    static QString fileName();

private:
    QLockFile lock_;
    bool held_ = false;
    qint64 otherProcess_ = 0;
};

}  // namespace lumvo::app
