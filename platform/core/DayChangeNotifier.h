#pragma once

#include <QDate>
#include <QObject>
#include <QTimer>

// Tells when the date of the clock in use moves on while the program runs: at midnight, or when the
// clock is set to another day. The system clock's date is looked at once a minute, a settable clock's
// whenever it is set; an installed clock only gives the day to compare with.
class DayChangeNotifier : public QObject
{
    Q_OBJECT

public:
    // The single instance, made on first use on the user-interface thread and owned by the application.
    static DayChangeNotifier& Instance();
    // The instance when one was made; nullptr before.
    static DayChangeNotifier* Existing();

    // Compares the clock's date with the one last seen and tells DayChanged when it differs.
    void Check();
    // Takes the clock's date as the one last seen, without a signal.
    void Rebase();

signals:
    void DayChanged(QDate previous, QDate today);

private:
    DayChangeNotifier();

    QDate day_;
    QTimer timer_;
};
