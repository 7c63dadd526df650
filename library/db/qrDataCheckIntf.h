#pragma once

#include <QString>

#include <functional>

// How code below the windows has a record checked in front of the user: the window that edits the
// record runs the check, and on a validation failure focuses the control of the failing column and
// shows the message. Implemented by the data checker of the user interface.
class IDataCheckRunner
{
public:
    virtual ~IDataCheckRunner() = default;
    // Runs check; a failure of the library's exception family is shown and answers false. Other
    // exceptions pass through.
    virtual bool Check(const std::function<void()>& check) = 0;
    // The same without showing anything: the failure's text goes to errorMessage (empty on success).
    virtual bool TryCheck(const std::function<void()>& check, QString& errorMessage) = 0;
    // Hands a pending edit of the focused control to its data set.
    virtual void CommitActiveControlEdit() = 0;
};
