#pragma once

#include "Exception.h"

// Errors of the data file engine. Statement, transaction and write-back failures are EqrDBException;
// opening a file tells apart a wrong password, a file that is not ours and a file another process holds.
class EqrDBException : public Exception
{
public:
    using Exception::Exception;
};

// The file is missing, is not a database, is not one of ours, or cannot be opened for another reason.
class EqrDBInvalidFileFormat : public EqrDBException
{
public:
    EqrDBInvalidFileFormat();
    using EqrDBException::EqrDBException;
};

// The password does not match the file's password verifier.
class EqrDBInvalidPassword : public EqrDBException
{
public:
    EqrDBInvalidPassword();
    using EqrDBException::EqrDBException;
};

// Another process (or another connection) holds a lock on the file.
class EqrDBFileLocked : public EqrDBException
{
public:
    EqrDBFileLocked();
    using EqrDBException::EqrDBException;
};
