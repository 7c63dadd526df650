/*
 * Builds each exception's text once, at construction, so that what() can hand out a pointer
 * without converting anything.
 */
#include "Exception.h"

#include <QFileInfo>

// utf8_ is made from message_, so message_ must stay declared first.
Exception::Exception(QString message)
    : message_(std::move(message))
    , utf8_(message_.toUtf8())
{
}

EAbort::EAbort()
    : Exception(QStringLiteral("Operation aborted"))
{
}

EAssertionFailed::EAssertionFailed(const char* condition, const char* file, int line)
    : Exception(QStringLiteral("Assertion failed: %1 (%2, line %3)")
                    .arg(QLatin1String(condition), QFileInfo(QString::fromUtf8(file)).fileName())
                    .arg(line))
    , file_(QFileInfo(QString::fromUtf8(file)).fileName())
    , line_(line)
{
}

void Abort()
{
    throw EAbort();
}
