/*
 * Polls a condition every 50 ms, asking it at least once even with a bound of zero.
 */
#include "WaitBounds.h"

#include <QDeadlineTimer>
#include <QThread>

namespace morvallin::test
{

bool Eventually(const std::function<bool()>& condition, std::chrono::milliseconds bound)
{
    const QDeadlineTimer deadline(bound);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(50);
    }
    return true;
}

} // namespace morvallin::test
