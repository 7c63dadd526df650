#include "DatabaseErrors.h"

// The engine's own texts; the connection of the persistence framework replaces them by the
// message-table texts of the current language.
EqrDBInvalidFileFormat::EqrDBInvalidFileFormat()
    : EqrDBException(QStringLiteral("Invalid file format."))
{
}

EqrDBInvalidPassword::EqrDBInvalidPassword()
    : EqrDBException(QStringLiteral("Invalid password."))
{
}

EqrDBFileLocked::EqrDBFileLocked()
    : EqrDBException(QStringLiteral("The file is in use by another program."))
{
}
